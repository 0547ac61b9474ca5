#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "kit/ListScroll.h"

class MidiCntrState;

// The scrolling table of the virtual parameter table page: 39 rows of seven
// columns over the program in one channel's edit buffer, read afresh on every
// paint. Presses select a row and column; the owner learns of them through
// plain codes in eventQueue, each followed by a change message: 6 a row with
// an entry picked in a column that could be edited (4 or 5, or 1 for a row
// that has a control label), 13 a double click, 91 a right or control-held
// press. The strip right of the table scrolls by its thumb, by presses above
// or below it (repeating every 200 ms while held) and by the wheel; dragging
// rows past an edge moves them too. Message thread only; the edit buffer is
// read under its lock.
class vptGrid : public juce::Component,
                public juce::Timer,
                public juce::ChangeListener,
                public juce::ChangeBroadcaster
{
public:
    explicit vptGrid (MidiCntrState* controller);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override { return false; }
    void resized() override;
    void timerCallback() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override {}

    // The rows that fit the grid's height; topRow runs from 0 to rowCount less these.
    int visibleRows() const noexcept;

    static constexpr int rowSelected = 6, doubleClicked = 13, contextPress = 91;
    static constexpr int centred = 36, left = 1;

    MidiCntrState* const controller;
    juce::Array<int> columnWidths, columnX, columnJustification;
    int selectedRow = -1, selectedColumn = 0;
    int rowCount = 39, columnCount = 7;
    juce::Array<juce::uint64> eventQueue;
    int channel = 0;
    int topRow = 0;
    int tableWidth = 0;
    int scrollPosition = 0, lastScrollPosition = 0;
    int repeatStep = 0;        // what a held press on the bar repeats: -1 up, 1 down
    juce::Point<int> pressPoint;
    int thumbHeight = 43, scrollBarWidth = 36;
    int width = 0, height = 0;
    juce::Colour barColour { 0x00000000 }, selectionColour { 0x22606060 };
    juce::Colour textColour { 0xffaaaaaa }, selectedTextColour { 0xffffffff };
    int rowHeight = 36;
    int thumbTop = 0;
    int fontHeight = 15;
    bool rowPressed = false, thumbPressed = false;
    juce::Image backgroundPicture, thumbPicture;

private:
    ListScroll scroll() noexcept;
    void queue (int code);
    void pressInTable (const juce::MouseEvent&);
    void pressOnScrollBar (int y);
    void scrollBy (int step);
    void dragThumb (int y);
    void dragRowsPastEdge (int y);
    void paintRows (juce::Graphics&);
    void paintScrollBar (juce::Graphics&);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (vptGrid)
};
