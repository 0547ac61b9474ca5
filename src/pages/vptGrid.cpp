/*
 * Draws a multi-column list with its own scroll bar and turns mouse presses, wheel and drags into
 * scrolling or queued codes. Listeners are told by change message and read the codes from
 * eventQueue. Scroll state lives in topRow, scrollPosition and lastScrollPosition. Each operation
 * builds a ListScroll from them plus the current row counts. Row texts are read afresh through
 * readVptRows on every paint. thumbTop is recorded while painting, and later presses on the bar
 * are tested against it.
 */
#include "pages/vptGrid.h"
#include "kit/BuiltInPicture.h"

#include "BinaryData.h"
#include "kit/KitFont.h"
#include "kit/ListScroll.h"
#include "pages/VptCells.h"

namespace
{
    // The running sums give column x 0, 45, 385, 485, 645, 705 and 765. With the last width 0 and
    // the margin 10, tableWidth becomes 775.
    constexpr int initialWidths[] = { 45, 340, 100, 160, 60, 60, 0 };
    constexpr int centredColumns[] = { 0, 2, 4, 5 };
    constexpr int tableMargin = 10;
    // Rows dragged past an edge leave the thumb where it was.
    constexpr ListScroll::Rules scrollRules { false, false };
    constexpr int textInset = 7;

    // drawImage uses the current colour's opacity. The background is drawn at this alpha, and the
    // veil redraws the same picture faintly over everything.
    const juce::Colour backgroundOpacity (0xe6000000);
    const juce::Colour veilOpacity (0x40000000);
    const juce::Colour lineColour (0xffffffff);
    const juce::Colour trackFill (0x50323030);
    const juce::Colour trackOutline (0x5a4b4f57);

    // A bar colour with zero alpha means no bar fill is drawn.
    bool isDrawn (juce::Colour colour) { return colour.getAlpha() != 0; }
}

vptGrid::vptGrid (MidiCntrState* owningController)
    : controller (owningController),
      backgroundPicture (builtInPicture (BinaryData::list_background_png, BinaryData::list_background_pngSize)),
      thumbPicture (builtInPicture (BinaryData::scroll_thumb_png, BinaryData::scroll_thumb_pngSize))
{
    int x = 0;

    for (const int w : initialWidths)
    {
        columnWidths.add (w);
        columnJustification.add (left);
        columnX.add (x);
        x += w;
    }

    tableWidth = columnX.getLast() + columnWidths.getLast() + tableMargin;

    for (const int column : centredColumns)
        columnJustification.set (column, centred);

    setWantsKeyboardFocus (true);
}

int vptGrid::visibleRows() const noexcept
{
    // Guards against a zero row height. For example, a height of 300 with rows of 20 gives 15.
    return rowHeight > 0 ? height / rowHeight : 0;
}

ListScroll vptGrid::scroll() noexcept
{
    return { scrollRules, rowCount, visibleRows(), topRow, scrollPosition, lastScrollPosition };
}

void vptGrid::queue (int code)
{
    // The code is queued as is, with no other fields packed around it.
    eventQueue.add ((juce::uint64) code);
    sendChangeMessage();
}

//==============================================================================
void vptGrid::mouseDown (const juce::MouseEvent& e)
{
    // Both flags are cleared so a drag follows only the kind of press just made.
    rowPressed = thumbPressed = false;

    if (isShowing())
        grabKeyboardFocus();

    selectedColumn = 0;
    pressPoint = e.getPosition();

    // Edges belong to no column: a press on one leaves the first.
    for (int column = 0; column < columnCount; ++column)
        if (e.x > columnX[column] && e.x < columnX[column] + columnWidths[column])
            selectedColumn = column;

    // A press exactly on x 0 or on tableWidth reaches neither handler.
    if (e.x > 0 && e.x < tableWidth)
        pressInTable (e);
    else if (e.x > tableWidth)
        pressOnScrollBar (e.y);
}

void vptGrid::pressInTable (const juce::MouseEvent& e)
{
    rowPressed = true;
    // With y 65, rowHeight 20 and topRow 10, the row is 13. The clamp keeps it within the rows,
    // and an empty list gives 0.
    const int rowUnderPointer = (rowHeight > 0 ? e.y / rowHeight : 0) + topRow;
    selectedRow = juce::jmax (0, juce::jmin (rowUnderPointer, rowCount - 1));

    const auto counts = vptCountsOfChannel (*controller, channel);
    // Columns 4 and 5 are selectable on any entry row; column 1 is selectable only on rows below
    // recordCount.
    const bool editableColumn = selectedColumn == 4 || selectedColumn == 5
                             || (selectedColumn == 1 && selectedRow < counts.recordCount);

    if (selectedRow < counts.entryCount && editableColumn)
        queue (rowSelected);

    repaint();

    // Queued after any rowSelected, so listeners see the selection first.
    if (e.mods.isRightButtonDown() || e.mods.isCtrlDown())
        queue (contextPress);
}

void vptGrid::pressOnScrollBar (int y)
{
    const auto press = ListScroll::stripPressAt (y, thumbTop, thumbHeight);
    thumbPressed = press == ListScroll::StripPress::onThumb;

    // A step is applied at once and then repeated by the timer until mouseUp.
    if (const int step = ListScroll::stepOf (press))
    {
        repeatStep = step;
        scrollBy (repeatStep);
        startTimer (ListScroll::repeatMilliseconds);
    }
}

void vptGrid::mouseDoubleClick (const juce::MouseEvent&)
{
    queue (doubleClicked);
}

//==============================================================================
void vptGrid::scrollBy (int step)
{
    // Repaints only when the scroll reports a change.
    if (scroll().scrollBy (step))
        repaint();
}

void vptGrid::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (const int step = ListScroll::wheelStep (wheel.deltaY))
        scrollBy (step);
}

void vptGrid::timerCallback()
{
    // Repeats the step stored by the last bar press.
    scrollBy (repeatStep);
}

void vptGrid::mouseUp (const juce::MouseEvent&)
{
    stopTimer();
}

void vptGrid::mouseDrag (const juce::MouseEvent& e)
{
    if (thumbPressed)
        dragThumb (e.y);
    else if (rowPressed)
        dragRowsPastEdge (e.y);
}

// A grid hardly taller than the thumb gives it no track to travel: the rows stay.
void vptGrid::dragThumb (int y)
{
    if (const auto position = scroll().positionForThumbAt (y, rowHeight, thumbHeight))
        if (scroll().scrollTo (*position))
            repaint();
}

void vptGrid::dragRowsPastEdge (int y)
{
    if (scroll().dragRowsPastEdge (y, height))
        repaint();
}

void vptGrid::resized()
{
    // Cached for paint and for the scroll calculations.
    width = getWidth();
    height = getHeight();
}

//==============================================================================
void vptGrid::paint (juce::Graphics& g)
{
    g.setColour (backgroundOpacity);
    g.drawImage (backgroundPicture, getLocalBounds().toFloat());

    g.setColour (lineColour);

    for (const int x : columnX)
        g.fillRect (x, 0, 1, height);

    // Lines are drawn for every row index, not just visible rows, and end at the last column's x.
    for (int i = 0; i < rowCount; ++i)
        g.fillRect (0, i * rowHeight, columnX[columnCount - 1], 1);

    paintRows (g);
    paintScrollBar (g);

    g.setColour (veilOpacity);
    g.drawImage (backgroundPicture, getLocalBounds().toFloat());
}

void vptGrid::paintRows (juce::Graphics& g)
{
    const int visible = juce::jmin (rowCount, visibleRows());

    // The texts are copied under the edit buffer's lock and drawn after it is released.
    const auto rows = readVptRows (*controller, channel, topRow, visible);
    g.setFont (arialFont ((float) fontHeight, true));

    for (int i = 0; i < visible; ++i)
    {
        const int y = i * rowHeight;
        const bool selected = topRow + i == selectedRow;

        if (selected)
        {
            g.setColour (selectionColour);
            // The fill reaches 2 pixels past the row's height.
            g.fillRect (0, y, tableWidth, rowHeight + 2);
        }

        g.setColour (selected ? selectedTextColour : textColour);

        for (int column = 0; column < juce::jmin (columnCount, vptColumnCount); ++column)
        {
            const auto& text = rows.texts[(size_t) i][(size_t) column];
            const int justification = columnJustification[column];

            // Left text starts textInset pixels inside its column; centred text uses the whole
            // column.
            if (justification == left)
                g.drawText (text, columnX[column] + textInset, y, columnWidths[column], rowHeight,
                            juce::Justification::centredLeft, true);
            else if (justification == centred)
                g.drawText (text, columnX[column], y, columnWidths[column], rowHeight,
                            juce::Justification::centred, true);
        }
    }
}

void vptGrid::paintScrollBar (juce::Graphics& g)
{
    const int visible = juce::jmin (rowCount, visibleRows());

    // The track starts just right of the table, offset by an eighteenth of the bar width plus one,
    // and is 12 pixels narrower than the bar.
    const juce::Rectangle<float> track ((float) (tableWidth + scrollBarWidth / 18 + 1), 0.0f,
                                        (float) (scrollBarWidth - 12), (float) height);
    g.setColour (trackFill);
    g.fillRoundedRectangle (track, 3.0f);
    g.setColour (trackOutline);
    g.drawRoundedRectangle (track, 3.0f, 2.1f);

    if (isDrawn (barColour))
    {
        g.setColour (barColour);
        g.fillRect (tableWidth, 0, scrollBarWidth - 2, visible * rowHeight);
    }

    // A bar no taller than its thumb shows no thumb.
    const auto top = scroll().thumbTop (height, thumbHeight);

    if (top.has_value() && height > thumbHeight)
    {
        // Kept for pressOnScrollBar, which tests presses against the thumb as last drawn.
        thumbTop = *top;
        g.setColour (juce::Colours::black);
        g.drawImage (thumbPicture, tableWidth + scrollBarWidth / 18, thumbTop, scrollBarWidth, thumbHeight,
                     0, 0, scrollBarWidth, thumbHeight);
    }
}
