/*
 * Draws one channel's program slot over a built-in picture, either as a row with number and
 * two-line name or as a strip with the category centred. A press only sets a sunken look. The
 * release queues a kit event word for the slot's channel and then broadcasts a change, so the
 * owner finds the request in eventQueue.
 */
#include "performance/NameSlot.h"
#include "kit/BuiltInPicture.h"

#include "BinaryData.h"
#include "kit/KitEvents.h"

namespace
{
    constexpr int openChooserCode = 12;
    constexpr int programPageType = 11;
    constexpr int longestOneLineName = 9;
    constexpr int earliestSplit = 5;

    // The texts end a little inside the slot's right edge, so that a name too
    // long for it ends in an ellipsis there rather than being cut mid-letter.
    constexpr int textLeft = 6, textRightMargin = 3;
    constexpr int textWidth = NameSlot::rowWidth - textLeft - textRightMargin;
}

NameSlot::NameSlot (int slotMode, int slotChannel)
{
    setOpaque (true);
    mode = slotMode;
    // The slot shows a name before any program has been sent to it.
    fitText ("Standard Grand");
    stripPicture = builtInPicture (BinaryData::name_slot_strip_png, BinaryData::name_slot_strip_pngSize);
    rowPicture = builtInPicture (BinaryData::name_slot_row_png, BinaryData::name_slot_row_pngSize);
    channel = slotChannel;
}

void NameSlot::fitText (const juce::String& name)
{
    const int firstSpace = name.indexOfChar (' ');

    if (name.length() <= longestOneLineName || firstSpace < 0)
    {
        nameLine1 = name;
        nameLine2 = {};
        return;
    }

    int split = firstSpace;
    // Example: "Jazz Organ Lead " has its first space at 4, below 5, so it splits at 10: "Jazz
    // Organ" over "Lead". With no later space the first one is kept.
    if (firstSpace < earliestSplit)
        if (const int nextSpace = name.indexOfChar (firstSpace + 1, ' '); nextSpace >= 0)
            split = nextSpace;

    nameLine1 = name.substring (0, split);
    nameLine2 = name.substring (split + 1, name.length() - 1);
}

void NameSlot::mouseDown (const juce::MouseEvent&)
{
    pressed = true;
    repaint();
}

void NameSlot::mouseUp (const juce::MouseEvent&)
{
    pressed = false;
    repaint();
    // The word is queued before the broadcast because a change message carries only its sender.
    eventQueue.add (KitEventWord::make (openChooserCode, 0, programPageType, channel, 0));
    sendChangeMessage();
}

void NameSlot::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::black);

    // Any mode other than rowMode is painted as a strip.
    if (mode == rowMode)
        paintRow (g);
    else
        paintStrip (g);
}

void NameSlot::paintRow (juce::Graphics& g)
{
    g.drawImage (rowPicture, 0, 0, rowWidth, rowHeight, 0, 0, rowPicture.getWidth(), rowPicture.getHeight());

    if (pressed)
    {
        // Dark top and left edges with lighter bottom and right edges make the pressed slot look
        // sunk in.
        const auto w = (float) getWidth(), h = (float) getHeight();
        g.setColour (juce::Colours::black);
        g.drawLine (0.0f, 0.0f, w - 1.0f, 0.0f, 1.0f);
        g.drawLine (0.0f, 0.0f, 0.0f, h, 1.0f);
        g.setColour (juce::Colour (0xff777777));
        g.drawLine (0.0f, h - 1.0f, w, h - 1.0f, 1.0f);
        g.drawLine (w - 1.0f, 0.0f, w - 1.0f, h - 1.0f, 1.0f);
    }

    g.setColour (numberColour);
    g.setFont (juce::Font ("Arial", 10.0f, juce::Font::plain));
    // All three texts share textWidth, 58 - 6 - 3 = 49 pixels.
    g.drawText (numberText, textLeft, 1, textWidth, 14, juce::Justification::centredLeft, true);

    g.setColour (nameColour);
    g.setFont (juce::Font ("Arial", 11.0f, juce::Font::plain));
    g.drawText (nameLine1, textLeft, 16, textWidth, 13, juce::Justification::centredLeft, true);
    g.drawText (nameLine2, textLeft, 27, textWidth, 13, juce::Justification::centredLeft, true);
}

void NameSlot::paintStrip (juce::Graphics& g)
{
    g.drawImage (stripPicture, 0, 0, rowWidth, stripHeight, 0, 0, stripPicture.getWidth(), stripPicture.getHeight());

    g.setColour (categoryColour);
    g.setFont (juce::Font ("Arial", 10.0f, juce::Font::plain));
    // The category spans the slot's full width, unlike the row texts.
    g.drawText (categoryText, 0, 1, rowWidth, 16, juce::Justification::centred, true);
}
