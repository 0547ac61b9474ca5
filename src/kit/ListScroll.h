#pragma once

#include <optional>

// The scroll rules the scrolling lists share (the object lists, the arrangement
// lists and the virtual parameter table): which row shows on top and where the
// thumb of the strip stands, over rowCount rows of which visibleRows fit. The
// list keeps the numbers; this reads and writes them through references, so
// each list keeps its own fields. Plain arithmetic, no pixels but the strip's.
class ListScroll
{
public:
    // Where the lists differ on purpose.
    struct Rules
    {
        // A scroll is taken when its request differs from the last request
        // taken, not when the position it leads to differs from the last one:
        // a step refused at an end still brings rows dragged away back under
        // the thumb.
        bool remembersRequest = false;

        // Rows dragged past an edge take the thumb along; otherwise the thumb
        // stays where it was.
        bool thumbFollowsRowDrag = false;
    };

    // A press on the strip, seen from the thumb.
    enum class StripPress { onThumb, above, below, onEdge };

    static constexpr int repeatMilliseconds = 200;   // a held press on the strip steps again
    static constexpr int thumbGrabOffset = 20;       // how far below its top the thumb is held

    ListScroll (Rules rules, int rowCount, int visibleRows, int& topRow, int& position, int& lastPosition) noexcept;

    // The last row that can be the top one; below 0 when every row fits.
    int maxTop() const noexcept { return rowCount - visibleRows; }

    // The row limited to 0 .. maxTop, and to the rows there are.
    int limitTop (int row) const noexcept;

    // Moves the thumb to the requested row, limited to 0 .. maxTop, and the
    // rows with it unless the rules find nothing changed. True when taken.
    bool scrollTo (int requested) noexcept;
    bool scrollBy (int step) noexcept { return scrollTo (position + step); }

    // Puts the row on top (limited) with the thumb beside it.
    void showFromRow (int row) noexcept;

    // A drag of a row press to y: past the bottom (height) one row further
    // down, above the top one row up. True when the view changed.
    bool dragRowsPastEdge (int y, int height) noexcept;

    // The position a thumb held at y asks for, over a track as tall as the
    // rows shown less the thumb; nothing when there is no track.
    std::optional<int> positionForThumbAt (int y, int rowHeight, int thumbHeight) const noexcept;

    // Where the thumb's top stands on a strip of this height: nothing when
    // every row fits, the top of the strip when the strip has no track.
    std::optional<int> thumbTop (int stripHeight, int thumbHeight) const noexcept;

    // The thumb's own edges are neither on it nor beside it.
    static StripPress stripPressAt (int y, int thumbTop, int thumbHeight) noexcept;

    // The step of a press beside the thumb and of its repeats: -1 above, 1 below, 0 else.
    static int stepOf (StripPress press) noexcept;

    // One row a wheel event: down the list when the wheel turns towards the user.
    static int wheelStep (float deltaY) noexcept;

private:
    Rules rules;
    int rowCount, visibleRows;
    int& topRow;
    int& position;
    int& lastPosition;
};
