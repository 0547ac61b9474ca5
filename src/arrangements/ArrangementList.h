#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "kit/ListScroll.h"

// The scrolling list of arrangements shared by the bank page and the library
// page: one row per entry with its one-based number and name, drawn on a dark
// background, a scroll strip with its thumb on the right. The user picks an
// entry by pressing its row, and scrolls by dragging the thumb, by pressing
// above or below it (repeating every 200 ms while held), with the wheel, or by
// dragging a row press past the list's top or bottom edge.
//
// What the rows hold is the derived list's: it names each entry. The list
// reports to its page by queuing a KitEventWord in `events` (7 an entry was
// picked; then 91 or 88 for a context press inside a column or beside them)
// and sending a change message; the page empties the queue.
class ArrangementList : public juce::Component,
                        public juce::Timer,
                        public juce::ChangeListener,
                        public juce::ChangeBroadcaster
{
public:
    ArrangementList();

    // The name the row of an entry shows.
    virtual juce::String rowName (int entry) const = 0;

    // The picture of one row: a rounded box, the number and the entry's name.
    juce::Image paintRows (int row, bool selected) const;

    // Scrolls so that the row v (limited to the rows there are) is on top;
    // the strip press, its repeat, the wheel and the thumb all scroll through here.
    void setScroll (int v);

    // Puts the row on top, limited to the rows there are, with the thumb beside it.
    void showFromRow (int row);

    // Queues the word of a code with the selected entry and wakes the page.
    void postEvent (int code);

    int visibleRows() const noexcept { return rowHeight > 0 ? listHeight / rowHeight : 0; }
    int maxTop() const noexcept      { return rowCount - visibleRows(); }

    // Not every row fits: the strip is drawn and takes presses and the wheel.
    bool scrolls() const noexcept    { return rowHeight > 0 && rowCount > getHeight() / rowHeight; }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override { return false; }
    void resized() override;
    void timerCallback() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override {}

    static constexpr int repeatMilliseconds = ListScroll::repeatMilliseconds;
    static constexpr int stripMargin = 30;     // the strip takes presses right of listWidth - 30

    juce::Array<juce::uint64> events;
    int listKind = 0, listChannel = 0;          // index, type and channel of the words
    juce::Colour backgroundColour { 0xff373535 };
    int rowHeight = 34;
    int rowCount = 0;
    int selectedRow = -1;
    int columnCount = 2;
    juce::Array<int> columnWidths { 50, 180, 0, 0 };
    juce::Array<int> rowIndex;                  // the entry each row shows
    int selectedEntry = -1;
    int topRow = 0;
    int listWidth = 242;
    int scrollPos = 0, lastScrollPos = 0;
    int repeatStep = -1;                        // what a held press on the strip repeats: -1 up, 1 down
    int pressX = 0, pressY = 0;
    int thumbHeight = 43, thumbWidth = 36;
    int listHeight = 0;
    juce::Colour numberColour { 0xffaaaaaa }, nameColour { 0xffcccccc };
    juce::Colour selectedNumberColour { 0xffeeeeee }, selectedNameColour { 0xffffffff };
    int thumbY = 0;
    int numberFontHeight = 14, nameFontHeight = 15;
    bool pressedInRows = false, draggingThumb = false;
    juce::Image thumbImage;

private:
    ListScroll scroll() noexcept;
    void pressInRows (const juce::MouseEvent&);
    void pressInStrip (int y);
    void dragThumb (int y);
    void dragRowsPastEdge (int y);
    bool holdsColumn (int x) const;
    void paintStrip (juce::Graphics&);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ArrangementList)
};
