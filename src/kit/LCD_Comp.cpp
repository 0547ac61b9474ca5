/*
 * Paints and drives the imitation screen. The constructor picks the kind's picture and size;
 * setContents and setNumber store what to show and repaint; paint chooses the small or the full
 * layout. While entryActive is set, both layouts show the entry text in place of the number, and
 * storing a number clears it. Presses record the area hit, count presses and context presses, and
 * broadcast a change. A release does the same with the released code, so listeners read these
 * fields instead of receiving them.
 */
#include "kit/LCD_Comp.h"
#include "kit/BuiltInPicture.h"
#include "kit/KitFont.h"

#include "BinaryData.h"

namespace
{
    // The small kind ignores the size it is given and always takes these dimensions.
    constexpr int smallWidth = 216;
    constexpr int smallHeight = 48;

    const juce::Colour numberColour (0xffe0e0e0);
    const juce::Colour nameColour (0xffeeeeee);
    const juce::Colour edgeColour (0xff1d1d1d);
    const juce::Colour bandFill (0xe51f1c26);
    const juce::Colour bandOutline (0x991f1c26);
    const juce::Colour amber (0xffd0a304);

    void text (juce::Graphics& g, const juce::String& s, int x, int y, int w, int h,
               juce::Justification justification = juce::Justification::centredLeft)
    {
        g.drawText (s, x, y, w, h, justification, true);
    }
}

LCD_Comp::LCD_Comp (int kind, int w, int h)
    : type (kind),
      width (kind == LcdScreen::small ? smallWidth : w),
      height (kind == LcdScreen::small ? smallHeight : h)
{
    if (type == LcdScreen::small)
    {
        smallScreen = builtInPicture (BinaryData::lcd_small_screen_png, BinaryData::lcd_small_screen_pngSize);
    }
    else
    {
        // Integer centring of the screen in the component; screenX and screenY offset every draw
        // in the full layout.
        screenX = (width - LcdScreen::screenWidth) / 2;
        screenY = (height - LcdScreen::screenHeight) / 2;
        sheet = builtInPicture (BinaryData::lcd_sheet_png, BinaryData::lcd_sheet_pngSize);
    }

    setSize (width, height);
}

void LCD_Comp::setContents (int newNumber, int newCategory, int newSubType, const juce::String& name,
                            const juce::String& second, const juce::String& third, const juce::String& fourth)
{
    category = newCategory;
    subType = newSubType;
    line1 = name;
    line2 = second;
    line3 = third;
    line4 = fourth;
    storeNumber (newNumber);
}

void LCD_Comp::setNumber (int newNumber)
{
    storeNumber (newNumber);
}

void LCD_Comp::storeNumber (int newNumber)
{
    entryActive = false;
    entryNumber = 0;
    number = newNumber;
    // Zero or a negative number shows no text, so the number field stays blank.
    numberText = number >= 1 ? juce::String (number) : juce::String();
    repaint();
}

void LCD_Comp::mouseDown (const juce::MouseEvent& e)
{
    repaint();
    // Both fields take the area; a later release overwrites only lastArea.
    lastArea = pressArea = LcdScreen::areaAt (e.x, e.y);
    ++pressCount;

    // A press with the right button, or with control held, counts as a context press.
    if (e.mods.isRightButtonDown() || e.mods.isCtrlDown())
        ++contextPressCount;

    // Change messages arrive asynchronously, so by the time a listener looks a release may already
    // have replaced lastArea; pressArea and pressCount still hold the press.
    sendChangeMessage();
}

void LCD_Comp::mouseUp (const juce::MouseEvent&)
{
    lastArea = LcdScreen::released;
    sendChangeMessage();
}

//==============================================================================
void LCD_Comp::paint (juce::Graphics& g)
{
    if (type == LcdScreen::small)
        paintSmall (g);
    else
        paintScreen (g);
}

void LCD_Comp::paintSmall (juce::Graphics& g)
{
    g.fillAll (juce::Colours::white);
    g.drawImage (smallScreen, 0, 0, smallWidth, smallHeight, 0, 0, smallScreen.getWidth(), smallScreen.getHeight());

    g.setColour (numberColour);
    // The number is drawn bold while an entry is being typed.
    g.setFont (arialFont (14.0f, entryActive));
    text (g, entryOrNumber(), 10, 3, 130, 14);

    g.setFont (arialFont (12.0f, false));
    text (g, line2, 62, 3, 108, 13);
    text (g, line3, 180, 2, 130, 14);
    text (g, line4, 0, 30, 200, 14, juce::Justification::centredRight);

    g.setColour (nameColour);
    g.setFont (arialFont (17.0f, true));
    text (g, line1, 10, 32, 200, 12);

    g.setColour (edgeColour);
    g.drawLine (0.0f, (float) height, (float) width, (float) height);
    g.drawLine ((float) width, 0.0f, (float) width, (float) height);
}

// The program, setup and FX chain screens: the picture, the dark band with the
// name over it, the number, and the amber lines above and below.
void LCD_Comp::paintScreen (juce::Graphics& g)
{
    if (type != LcdScreen::fxChain)
        g.fillAll (juce::Colours::black);

    const bool isProgram = type == LcdScreen::program;
    // Only the program kind chooses its cell from category and sub-type; the setup and FX chain
    // screens always use cell (0, 1).
    paintPictureCell (g, isProgram ? LcdScreen::pictureCell (category, subType) : juce::Point<int> (0, 1));

    g.setColour (bandFill);
    // The fill covers 24 rows from screenY + 27, and the outline covers 26 rows from screenY + 26,
    // one row beyond the fill above and below.
    g.fillRect (screenX, screenY + 27, LcdScreen::screenWidth, 24);
    g.setColour (bandOutline);
    g.drawRect (screenX, screenY + 26, LcdScreen::screenWidth, 26, 1);

    if (isProgram)
    {
        g.setColour (amber);
        g.setFont (arialFont (12.0f, false));
        text (g, lcdCategoryLine (category, subType), screenX + 4, screenY + 104, 108, 13);
        // line3 sits 14 px above the screen's top; the category line and line4 share the row at
        // screenY + 104, one from the left and one right-aligned.
        text (g, line3, screenX + 4, screenY - 14, 130, 14);
        text (g, line4, screenX, screenY + 104, 204, 14, juce::Justification::centredRight);
    }
    else if (type == LcdScreen::fxChain)
    {
        // Which channel's slot the chain is for, dark on the screen above the band.
        g.setColour (bandFill);
        g.setFont (arialFont (12.0f, true));
        text (g, line3, screenX + 6, screenY + 7, 200, 14);
    }

    // Name and number are drawn last, over the band, on the same row.
    g.setFont (arialFont (17.0f, true));
    g.setColour (nameColour);
    text (g, line1, screenX + 50, screenY + 32, 200, 12);
    g.setColour (numberColour);
    text (g, entryOrNumber(), screenX + 4, screenY + 32, 130, 12);
}

// Only the part of the cell that lies on the sheet is drawn, where it would
// stand in the whole cell.
void LCD_Comp::paintPictureCell (juce::Graphics& g, juce::Point<int> cell)
{
    // The part is offset by how far its corner lies from the cell's corner. So cell (2, 1), if cut
    // by the sheet's edge, still draws where the uncut cell would have begun: at screenX, screenY.
    const auto part = LcdScreen::cellOnSheet (cell, sheet.getWidth(), sheet.getHeight());

    // A cell lying wholly off the sheet, such as one from an unknown category, draws nothing.
    if (part.isEmpty())
        return;

    const int dx = screenX + part.getX() - cell.x * LcdScreen::screenWidth;
    const int dy = screenY + part.getY() - cell.y * LcdScreen::screenHeight;
    // Opacity 1 regardless of the colour last set, so the picture draws opaque.
    g.setOpacity (1.0f);
    g.drawImage (sheet, dx, dy, part.getWidth(), part.getHeight(),
                 part.getX(), part.getY(), part.getWidth(), part.getHeight());
}
