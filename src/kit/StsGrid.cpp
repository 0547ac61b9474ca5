/*
 * Shows a scrolling list of ids from a BankStore, one row each with its formatted id, slot name
 * and category, plus a scroll strip with a thumb on the right. Rows come from fill (through
 * gridRows) or setRows. Presses, moveSelection and selectId change the selection and post
 * KitEventWords into events, each followed by a change message. Scrolling by press, drag, wheel or
 * timer goes through a ListScroll built by scroll() from the grid's topRow, scrollPos and
 * lastScrollPos. Painting composes everything in an offscreen image.
 */
#include "kit/StsGrid.h"
#include "kit/BuiltInPicture.h"
#include "kit/KitEvents.h"
#include "kit/KitFont.h"
#include "kit/ListScroll.h"
#include "objects/BankStore.h"

#include "BinaryData.h"

namespace
{
    constexpr int stripMargin = 30;          // the strip begins this far left of the list's width

    // Every way of scrolling keeps the thumb's position, the scroll position,
    // in step with the first row shown, so the thumb always tells where the view is.
    constexpr ListScroll::Rules scrollRules { false, true };

    const juce::Colour separatorColour (0xff555555);
    const juce::Colour backgroundOpacity (0xe6000000);
    const juce::Colour veilOpacity (0x33000000);
    const juce::Colour stripFill (0x50323030);
    const juce::Colour stripOutline (0x5a4b4f57);

    bool isDrawn (juce::Colour colour) { return colour.getARGB() != 0; }
}

StsGrid::StsGrid (const BankStore* listedStore)
    : store (listedStore),
      backImage (builtInPicture (BinaryData::list_background_png, BinaryData::list_background_pngSize)),
      thumbImage (builtInPicture (BinaryData::scroll_thumb_png, BinaryData::scroll_thumb_pngSize))
{
    setOpaque (true);
    setWantsKeyboardFocus (true);
}

//==============================================================================
void StsGrid::fill (int mode, int arg)
{
    fillMode = mode;
    fillArg = arg;
    resetRows (gridRows (store, mode, arg));
}

void StsGrid::setRows (const juce::Array<int>& ids)
{
    resetRows (ids);
}

void StsGrid::resetRows (juce::Array<int> ids)
{
    rows = std::move (ids);
    rowCount = rows.size();
    // New rows drop the selection and return to the top, so no row index from the old list
    // survives.
    selectedRow = -1;
    topRow = scrollPos = lastScrollPos = 0;
    repaint();
}

void StsGrid::setColumns (const juce::Array<int>& widths)
{
    selectedRow = -1;
    topRow = scrollPos = lastScrollPos = 0;
    // Changing columns also resets selection and scroll but keeps the rows. hitColumnCount bounds
    // the columns that columnAt examines.
    columnWidths = widths;
    hitColumnCount = widths.size();
}

bool StsGrid::selectId (int id, bool send)
{
    bool found = false;

    // The loop does not stop at a match. If the id is listed twice, the last row wins and event 14
    // is posted for each match, while 7 is posted once, only when send is true.
    for (int i = 0; i < rowCount; ++i)
    {
        if (rows[i] != id)
            continue;

        found = true;
        selectedRow = i;
        selectedId = id;
        showFromRow (i);
        postEvent (14);
    }

    if (found && send)
        postEvent (7);

    return found;
}

void StsGrid::moveSelection (int delta)
{
    const int target = selectedRow + delta;

    if (rowCount > 0 && juce::isPositiveAndBelow (target, rowCount))
    {
        selectedRow = target;
        selectedId = rows[target];
        showFromRow (target);
        postEvent (14);
    }

    // Event 7 is posted even when the target is out of range and the selection stays where it was.
    postEvent (7);
}

void StsGrid::postEvent (int code)
{
    // The word carries objectType as both index and type, and the selected id as its value.
    // ChangeBroadcaster merges pending change messages into one, so events keeps every word posted
    // before that message is delivered.
    events.add (KitEventWord::make (code, objectType, objectType, channel, selectedId));
    sendChangeMessage();
}

juce::String StsGrid::formatId (int rowIndex) const
{
    return formatObjectId (rowIdAt (rowIndex));
}

int StsGrid::visibleRows() const noexcept
{
    return rowHeight > 0 ? getHeight() / rowHeight : 0;
}

//==============================================================================
ListScroll StsGrid::scroll() noexcept
{
    return { scrollRules, rowCount, visibleRows(), topRow, scrollPos, lastScrollPos };
}

void StsGrid::showFromRow (int row)
{
    scroll().showFromRow (row);
    repaint();
}

void StsGrid::scrollBy (int step)
{
    if (scroll().scrollBy (step))
        repaint();
}

//==============================================================================
void StsGrid::mouseDown (const juce::MouseEvent& e)
{
    pressInRowArea = pressOnThumb = false;

    if (isShowing())
        grabKeyboardFocus();

    const int stripStart = listWidth - stripMargin;

    // With listWidth 300, x from 1 to 269 hits the rows. x above 270 hits the strip, but only when
    // the rows overflow the height; x 0 and x 270 do nothing.
    if (e.x > 0 && e.x < stripStart)
        pressInRows (e);
    else if (e.x > stripStart && rowCount * rowHeight > getHeight())
        pressInStrip (e.y);
}

void StsGrid::pressInRows (const juce::MouseEvent& e)
{
    pressInRowArea = true;
    const int rowUnderPointer = (rowHeight > 0 ? e.y / rowHeight : 0) + topRow;
    // With no rows this gives -1, and the method returns with nothing selected.
    selectedRow = juce::jmin (juce::jmax (0, rowUnderPointer), rowCount - 1);

    if (rowCount == 0)
        return;

    selectedId = rows[selectedRow];
    repaint();
    postEvent (7);

    // After selecting, a right or Ctrl press also posts 88 on column 2 and 91 elsewhere.
    if (e.mods.isRightButtonDown() || e.mods.isCtrlDown())
        postEvent (columnAt (e.x) == 2 ? 88 : 91);
}

// The first examined column whose inside holds x; none counts as the first.
int StsGrid::columnAt (int x) const
{
    int start = 0;

    for (int column = 0; column < hitColumnCount; ++column)
    {
        const int width = columnWidths[column];

        // Borders are exclusive. With widths 40, 200 and 60, x 250 is column 2, while x 240 lies
        // on a border and counts as 0.
        if (x > start && x < start + width)
            return column;

        start += width;
    }

    return 0;
}

void StsGrid::pressInStrip (int y)
{
    const auto press = ListScroll::stripPressAt (y, thumbY, thumbHeight);
    pressOnThumb = press == ListScroll::StripPress::onThumb;
    repeatStep = ListScroll::stepOf (press);

    // A zero step neither scrolls nor starts the timer. Otherwise the list moves once now, and
    // timerCallback repeats the same step until mouseUp stops it.
    if (repeatStep == 0)
        return;

    scrollBy (repeatStep);
    startTimer (ListScroll::repeatMilliseconds);
}

void StsGrid::mouseDrag (const juce::MouseEvent& e)
{
    if (pressOnThumb)
        dragThumb (e.y);
    else if (pressInRowArea)
        dragRowsPastEdge (e.y);
}

// A track with no length to travel (a grid hardly taller than the thumb) does
// not move the list.
void StsGrid::dragThumb (int y)
{
    if (const auto position = scroll().positionForThumbAt (y, rowHeight, thumbHeight))
        if (scroll().scrollTo (*position))
            repaint();
}

void StsGrid::dragRowsPastEdge (int y)
{
    if (scroll().dragRowsPastEdge (y, getHeight()))
        repaint();
}

void StsGrid::mouseUp (const juce::MouseEvent&)
{
    stopTimer();
}

void StsGrid::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    scrollBy (ListScroll::wheelStep (wheel.deltaY));
}

void StsGrid::timerCallback()
{
    scrollBy (repeatStep);
}

void StsGrid::resized()
{
    // A zero-size grid gets a null image, and paint then draws nothing.
    offscreen = (getWidth() > 0 && getHeight() > 0) ? juce::Image (juce::Image::ARGB, getWidth(), getHeight(), true)
                                                    : juce::Image();
}

//==============================================================================
void StsGrid::paint (juce::Graphics& g)
{
    if (offscreen.isNull() || g.getClipBounds().isEmpty())
        return;

    const auto& background = backgroundAtSize();

    {
        // The inner scope ends the drawing into offscreen before it is copied to the screen. The
        // background goes down at 0xe6 opacity over black, and again at 0x33 after rows and strip
        // as a veil over both.
        juce::Graphics image (offscreen);
        image.fillAll (juce::Colours::black);
        image.setColour (backgroundOpacity);
        image.drawImageAt (background, 0, 0);

        paintRows (image);
        paintStrip (image);

        image.setColour (veilOpacity);
        image.drawImageAt (background, 0, 0);
    }

    g.drawImageAt (offscreen, 0, 0);
}

// The background is drawn twice a frame; stretching it once per size (or per
// picture) keeps each frame to plain copies.
const juce::Image& StsGrid::backgroundAtSize()
{
    // juce::Image compares by shared pixel data, so assigning a new picture to backImage, or any
    // resize, stretches it again.
    if (stretchedFrom != backImage || stretchedBackground.getBounds() != getLocalBounds())
    {
        stretchedFrom = backImage;
        stretchedBackground = juce::Image (juce::Image::ARGB, getWidth(), getHeight(), true);
        juce::Graphics g (stretchedBackground);
        g.drawImage (backImage, 0, 0, getWidth(), getHeight(), 0, 0, backImage.getWidth(), backImage.getHeight());
    }

    return stretchedBackground;
}

void StsGrid::paintRows (juce::Graphics& g)
{
    const int shown = juce::jmin (visibleRows(), rowCount);
    // juce::Array::operator[] gives 0 for a missing index, so with fewer than three columns the
    // missing ones count as zero width.
    const int rowsWidth = columnWidths[0] + columnWidths[1] + columnWidths[2] + 4;
    const int nameX = columnWidths[0] + 6;

    for (int i = 0; i < shown; ++i)
    {
        const int row = topRow + i;
        const int id = rowIdAt (row);
        const int y = i * rowHeight;
        // Id, name and category share this baseline, idFontSize + 3 below the row's top.
        const int baseline = y + idFontSize + 3;
        const bool selected = row == selectedRow;

        g.setColour (separatorColour);
        g.drawRect (0, y, rowsWidth, 1, 1);

        // The selected fill runs 3 pixels into the next row, which that row then paints over.
        // Other rows stop one pixel short of the next row.
        if (selected && isDrawn (selectedRowColour))
        {
            g.setColour (selectedRowColour);
            g.fillRect (0, y, rowsWidth, rowHeight + 3);
        }
        else if (! selected && isDrawn (rowColour))
        {
            g.setColour (rowColour);
            g.fillRect (0, y, rowsWidth, rowHeight - 1);
        }

        g.setColour (selected ? selectedIdColour : idColour);
        g.setFont (arialFont ((float) idFontSize, selected));
        g.drawSingleLineText (formatId (row), 7, baseline);

        g.setColour (selected ? selectedNameColour : nameColour);
        g.setFont (arialFont ((float) nameFontSize, selected));
        g.drawSingleLineText (store != nullptr ? store->slotName (id) : juce::String(), nameX, baseline);

        g.setColour (selected ? selectedCategoryColour : categoryColour);
        g.setFont (arialFont ((float) categoryFontSize, selected));
        g.drawText (store != nullptr ? store->programCategory (id) : juce::String(),
                    juce::Rectangle<int> (0, y + idFontSize - 3, listWidth - 8, 20),
                    juce::Justification::bottomRight, true);
    }
}

void StsGrid::paintStrip (juce::Graphics& g)
{
    const int stripX = listWidth + thumbWidth / 18;
    const juce::Rectangle<float> strip ((float) (stripX + 1), 0.0f, (float) (thumbWidth - 12), (float) getHeight());

    g.setColour (stripFill);
    g.fillRoundedRectangle (strip, 3.0f);
    g.setColour (stripOutline);
    g.drawRoundedRectangle (strip, 3.0f, 2.1f);

    if (isDrawn (rowColour))
    {
        g.setColour (rowColour);
        // rowColour also tints the strip down to the last whole visible row.
        g.fillRect (listWidth, 0, thumbWidth - 2, visibleRows() * rowHeight);
    }

    if (const auto top = scroll().thumbTop (getHeight(), thumbHeight))
    {
        // The painted thumb position is kept in thumbY, and the next strip press is tested against
        // it.
        thumbY = *top;
        g.setOpacity (1.0f);
        g.drawImageAt (thumbImage, stripX, thumbY);
    }
}
