#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "kit/GridRows.h"
#include "kit/ListScroll.h"

class BankStore;

// The scrolling list of one store's objects on the selector pages, the program
// browser, the setup page and the write dialog: each row shows the four-digit
// ID, the name and, for programs, the category. One row is selected. The strip
// on the right scrolls by its thumb, by presses above or below it (repeating
// every 200 ms while held) and by the wheel; dragging rows past an edge scrolls
// too. The grid reports to its owner by appending a word to `events` and
// sending a change message: 7 a row was chosen, 14 a row was shown selected,
// 88 and 91 a context press on the third column or elsewhere.
class StsGrid : public juce::Component,
                public juce::Timer,
                public juce::ChangeBroadcaster
{
public:
    explicit StsGrid (const BankStore* store);

    // Lists the store's slots by GridFillMode; drops the selection, scrolls to the top.
    void fill (int mode, int arg);

    // Lists the given IDs; drops the selection, scrolls to the top.
    void setRows (const juce::Array<int>& ids);

    // Column widths from x 0, side by side; the mouse examines all of them.
    void setColumns (const juce::Array<int>& widths);

    // Selects the row holding the ID (the last such row) and scrolls it into
    // view: code 14 for each row holding it, then 7 when send is set. False
    // when no row holds it: nothing is selected or sent.
    bool selectId (int id, bool send);

    // Moves the selection by delta rows when that row exists (code 14); then
    // always code 7 with the selected ID.
    void moveSelection (int delta);

    void postEvent (int code);

    // The ID of the row, four digits at least; "0000" outside the rows.
    juce::String formatId (int rowIndex) const;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override { return false; }
    void resized() override;
    void timerCallback() override;

    int visibleRows() const noexcept;

    const BankStore* const store;
    juce::Array<juce::uint64> events;
    int fillMode = gridNothing, fillArg = 0;
    int channel = 0;
    int objectType = 0;
    int listWidth = 242;

    juce::Array<int> rows;
    int rowCount = 0;
    int selectedRow = -1;
    int selectedId = 1;
    int topRow = 0;
    int scrollPos = 0, lastScrollPos = 0;
    int repeatStep = 0;         // what a held press on the strip repeats: -1 up, 1 down

    juce::Array<int> columnWidths;
    int hitColumnCount = 2;
    int rowHeight = 34;
    int idFontSize = 14, nameFontSize = 15, categoryFontSize = 11;
    juce::Colour rowColour { 0x00000000 }, selectedRowColour { 0x22606060 };
    juce::Colour idColour { 0xffaaaaaa }, nameColour { 0xffcccccc }, categoryColour { 0xffbbbbbb };
    juce::Colour selectedIdColour { 0xffeeeeee }, selectedNameColour { 0xffffffff }, selectedCategoryColour { 0xffffffff };

    int thumbWidth = 36, thumbHeight = 43;
    int thumbY = 0;
    juce::Rectangle<int> homeBounds;
    juce::Image backImage, thumbImage, offscreen;

private:
    int rowIdAt (int rowIndex) const noexcept { return rows[rowIndex]; }   // 0 outside the rows

    void resetRows (juce::Array<int> ids);
    ListScroll scroll() noexcept;
    void scrollBy (int step);
    void showFromRow (int row);
    int columnAt (int x) const;
    void pressInRows (const juce::MouseEvent&);
    void pressInStrip (int y);
    void dragThumb (int y);
    void dragRowsPastEdge (int y);
    const juce::Image& backgroundAtSize();
    void paintRows (juce::Graphics&);
    void paintStrip (juce::Graphics&);

    bool pressInRowArea = false, pressOnThumb = false;
    juce::Image stretchedFrom, stretchedBackground;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StsGrid)
};
