/*
 * Implements the arrangement list's presses, drags, wheel and painting. No scroll state is kept
 * outside the list: each scroll step builds a fresh ListScroll from the list's own row count,
 * visible rows, top row and scroll positions. mouseDown sorts a press by x into the rows or the
 * strip and records which one it was, and mouseDrag follows that choice until the next press. A
 * held strip press repeats through the timer until mouseUp. paint renders each visible row as its
 * own image, then the strip, and stores the thumb's top in thumbY for the next strip press to
 * test.
 */
#include "arrangements/ArrangementList.h"
#include "kit/BuiltInPicture.h"

#include "BinaryData.h"
#include "kit/KitEvents.h"
#include "kit/KitFont.h"
#include "kit/ListScroll.h"

namespace
{
    // A step refused at an end still brings rows dragged away back under the
    // thumb, which stays where it was while rows are dragged.
    constexpr ListScroll::Rules scrollRules { true, false };
    constexpr int rowBoxInset = 4, rowCorner = 4;
    constexpr int numberX = 7, nameX = 44;

    const juce::Colour rowColour (0xff3b3b43), selectedRowColour (0xff7b7f95);
    const juce::Colour stripFill (0x50323030), stripOutline (0x5a4b4f57);
}

ArrangementList::ArrangementList()
    : thumbImage (builtInPicture (BinaryData::scroll_thumb_png, BinaryData::scroll_thumb_pngSize))
{
    // paint fills the whole bounds with the background first, so nothing behind the list needs
    // painting.
    setOpaque (true);
}

void ArrangementList::postEvent (int code)
{
    events.add (KitEventWord::make (code, listKind, listKind, listChannel, selectedEntry));
    sendChangeMessage();
}

ListScroll ArrangementList::scroll() noexcept
{
    // Built anew on every call from the current fields, so a step always starts from what the list
    // shows now.
    return { scrollRules, rowCount, visibleRows(), topRow, scrollPos, lastScrollPos };
}

void ArrangementList::setScroll (int v)
{
    // Repaints only when scrollTo reports that the position changed.
    if (scroll().scrollTo (v))
        repaint();
}

void ArrangementList::showFromRow (int row)
{
    scroll().showFromRow (row);
    repaint();
}

//==============================================================================
void ArrangementList::mouseDown (const juce::MouseEvent& e)
{
    // Cleared first, so that a drag after a press in neither region moves nothing.
    pressedInRows = draggingThumb = false;

    if (isShowing())
        grabKeyboardFocus();

    pressX = e.x;
    pressY = e.y;

    // The bounds are strict, so x of 0 or exactly listWidth - stripMargin lands in neither region.
    // With listWidth 242, rows take x 1 to 211 and the strip takes x 213 and up, and the strip
    // only when the list scrolls.
    if (e.x > 0 && e.x < listWidth - stripMargin)
        pressInRows (e);
    else if (e.x > listWidth - stripMargin && scrolls())
        pressInStrip (e.y);
}

void ArrangementList::pressInRows (const juce::MouseEvent& e)
{
    pressedInRows = true;
    // For example, y 75 with rowHeight 34 gives row 2, and with topRow 5 that is row 7. With no
    // rows the clamp gives jmin (0, -1) = -1, so nothing is selected and no 7 is posted.
    const int rowUnderPointer = (rowHeight > 0 ? e.y / rowHeight : 0) + topRow;
    selectedRow = juce::jmin (juce::jmax (0, rowUnderPointer), rowCount - 1);

    if (rowCount > 0)
    {
        selectedEntry = rowIndex[selectedRow];
        repaint();
        postEvent (7);
    }

    repaint();

    // A context press posts after any selection word, even in an empty list.
    if (e.mods.isRightButtonDown() || e.mods.isCtrlDown())
        postEvent (holdsColumn (e.x) ? 91 : 88);
}

// Whether x lies strictly inside one of the columns laid side by side from 0.
bool ArrangementList::holdsColumn (int x) const
{
    // With widths 50 and 180, x 1 to 49 and 51 to 229 hold a column, and the border x 50 does not.
    // Only the first columnCount widths are checked.
    int start = 0;

    for (int column = 0; column < columnCount; ++column)
    {
        const int width = columnWidths[column];

        if (x > start && x < start + width)
            return true;

        start += width;
    }

    return false;
}

void ArrangementList::pressInStrip (int y)
{
    // The press is judged against thumbY as the last paint left it.
    const auto press = ListScroll::stripPressAt (y, thumbY, thumbHeight);
    draggingThumb = press == ListScroll::StripPress::onThumb;

    // A press that moves one step scrolls at once, and the timer repeats that step until mouseUp.
    if (const int step = ListScroll::stepOf (press))
    {
        repeatStep = step;
        setScroll (scrollPos + repeatStep);
        startTimer (repeatMilliseconds);
    }
}

void ArrangementList::mouseDrag (const juce::MouseEvent& e)
{
    // Which drag applies was settled by mouseDown.
    if (draggingThumb)
        dragThumb (e.y);
    else if (pressedInRows)
        dragRowsPastEdge (e.y);
}

// The thumb follows the pointer over the track; a list hardly taller than the
// thumb has no track and does not move.
void ArrangementList::dragThumb (int y)
{
    if (const auto position = scroll().positionForThumbAt (y, rowHeight, thumbHeight))
        setScroll (*position);
}

// One row further per drag event; the selection and the thumb stay.
void ArrangementList::dragRowsPastEdge (int y)
{
    if (scroll().dragRowsPastEdge (y, listHeight))
        repaint();
}

void ArrangementList::mouseUp (const juce::MouseEvent&)
{
    // Ends any strip repeat; this does nothing when no repeat runs.
    stopTimer();
}

void ArrangementList::timerCallback()
{
    setScroll (scrollPos + repeatStep);
}

void ArrangementList::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (! scrolls())
        return;

    setScroll (scrollPos + ListScroll::wheelStep (wheel.deltaY));
}

void ArrangementList::resized()
{
    // visibleRows and the strip's height both follow this value.
    listHeight = getHeight();
}

//==============================================================================
void ArrangementList::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);

    // The range check skips rows past the end when topRow leaves fewer rows than fit below it.
    const int shown = juce::jmin (visibleRows(), rowCount);

    for (int i = 0; i < shown; ++i)
    {
        const int row = topRow + i;

        if (row >= 0 && row < rowCount)
            g.drawImageAt (paintRows (row, row == selectedRow), 0, i * rowHeight);
    }

    if (scrolls())
        paintStrip (g);
}

void ArrangementList::paintStrip (juce::Graphics& g)
{
    // With listWidth 242 and thumbWidth 36, the strip starts at x 244 and is 24 wide.
    const int stripX = listWidth + thumbWidth / 18;
    const juce::Rectangle<float> strip ((float) (stripX + 1), 0.0f, (float) (thumbWidth - 12), (float) listHeight);
    g.setColour (stripFill);
    g.fillRoundedRectangle (strip, 3.0f);
    g.setColour (stripOutline);
    g.drawRoundedRectangle (strip, 3.0f, 2.1f);

    // When thumbTop yields no value, thumbY keeps its last position.
    if (const auto top = scroll().thumbTop (listHeight, thumbHeight))
    {
        thumbY = *top;
        g.setOpacity (1.0f);
        g.drawImageAt (thumbImage, stripX, thumbY);
    }
}

juce::Image ArrangementList::paintRows (int row, bool selected) const
{
    // At least 1 by 1, so a picture can be made even before the list has a width or a row height.
    juce::Image picture (juce::Image::ARGB, juce::jmax (1, listWidth - 4), juce::jmax (1, rowHeight), true);
    juce::Graphics g (picture);
    g.fillAll (backgroundColour);

    const juce::Rectangle<float> box (0.0f, (float) rowBoxInset, (float) (listWidth - 4), (float) (rowHeight - 2 * rowBoxInset));
    g.setColour (selected ? selectedRowColour : rowColour);
    g.fillRoundedRectangle (box, (float) rowCorner);
    g.setColour (juce::Colours::black);
    g.drawRoundedRectangle (box, (float) rowCorner, 2.0f);

    g.setColour (selected ? selectedNumberColour : numberColour);
    g.setFont (arialFont ((float) numberFontHeight, selected));
    // Numbers shown start at 1, and the name's baseline sits 4 pixels below the number's.
    g.drawSingleLineText (juce::String (row + 1), numberX, numberFontHeight + 4);

    g.setColour (selected ? selectedNameColour : nameColour);
    g.setFont (arialFont ((float) nameFontHeight, selected));
    g.drawSingleLineText (rowName (rowIndex[row]), nameX, numberFontHeight + 8);

    return picture;
}
