/*
 * Carries out the scroll rules on the list's own numbers, which it reads and writes through
 * references. scrollTo and showFromRow set the thumb position and the top row together.
 * dragRowsPastEdge moves the rows one step at a time. The thumb helpers turn pixels into positions
 * and back. lastPosition is what scrollTo compares against, and showFromRow sets all three fields
 * alike.
 */
#include "kit/ListScroll.h"

#include <algorithm>

ListScroll::ListScroll (Rules listRules, int rows, int visible, int& top, int& thumbPosition, int& last) noexcept
    : rules (listRules), rowCount (rows), visibleRows (visible), topRow (top), position (thumbPosition),
      lastPosition (last)
{
}

int ListScroll::limitTop (int row) const noexcept
{
    // Example: with 10 rows and 4 visible, maxTop is 6, so row 9 becomes 6 and row -2 becomes 0.
    // When every row fits, maxTop is negative and the outer max makes the result 0.
    return std::max (0, std::min ({ row, rowCount - 1, maxTop() }));
}

// The position is limited before anything is compared, so the thumb never
// stands beyond its strip and the first step back from an end moves the view.
bool ListScroll::scrollTo (int requested) noexcept
{
    position = std::max (0, std::min (requested, maxTop()));
    // With remembersRequest, a request of 8 at maxTop 6 is remembered as 8. A later request of 6
    // then differs from it and is taken, bringing rows dragged away back under the thumb.
    const int remembered = rules.remembersRequest ? requested : position;

    if (remembered == lastPosition)
        return false;

    lastPosition = remembered;
    topRow = limitTop (position);
    return true;
}

void ListScroll::showFromRow (int row) noexcept
{
    topRow = limitTop (row);
    // All three fields agree afterwards, so a following scrollTo of the same row is refused.
    position = lastPosition = topRow;
}

bool ListScroll::dragRowsPastEdge (int y, int height) noexcept
{
    int row = topRow;

    if (y > height)
        row = topRow + 1;
    else if (y < 0 && topRow > 0)
        row = std::min (topRow, rowCount) - 1;
    else
        return false;

    const int before = topRow, positionBefore = position;

    if (rules.thumbFollowsRowDrag)
        showFromRow (row);
    else
        topRow = limitTop (row);

    // Both fields are compared, so a thumb that moved without the rows still counts as a change.
    return topRow != before || position != positionBefore;
}

std::optional<int> ListScroll::positionForThumbAt (int y, int rowHeight, int thumbHeight) const noexcept
{
    const int travel = visibleRows * rowHeight - thumbHeight;

    if (travel <= 0)
        return std::nullopt;

    // Example: maxTop 6 over a 120-pixel travel gives 0.05 rows per pixel. A 30-pixel thumb held
    // at y 80 has travelled 80 - 30 + 20 = 70 pixels and asks for position 3.
    const float rowsPerPixel = (float) maxTop() / (float) travel;
    int travelled = std::max (0, y - thumbHeight + thumbGrabOffset);

    // Past the track's end the count goes one pixel beyond it, so truncation cannot fall short of
    // maxTop: 121 * 0.05 gives 6.
    if (travelled > travel)
        travelled = travel + 1;

    return (int) ((float) travelled * rowsPerPixel);
}

std::optional<int> ListScroll::thumbTop (int stripHeight, int thumbHeight) const noexcept
{
    if (maxTop() <= 0)
        return std::nullopt;

    const int travel = stripHeight - thumbHeight;

    if (travel <= 0)
        return 0;

    const float rowsPerPixel = (float) maxTop() / (float) travel;
    // This is the inverse of positionForThumbAt: position 3 at 0.05 rows per pixel puts the
    // thumb's top at 60.
    return (int) ((float) position / rowsPerPixel);
}

ListScroll::StripPress ListScroll::stripPressAt (int y, int thumbTop, int thumbHeight) noexcept
{
    // The comparisons are strict, so y exactly on the thumb's top or bottom edge falls through to
    // onEdge.
    if (y > thumbTop && y < thumbTop + thumbHeight)
        return StripPress::onThumb;

    if (y < thumbTop)
        return StripPress::above;

    if (y > thumbTop + thumbHeight)
        return StripPress::below;

    return StripPress::onEdge;
}

int ListScroll::stepOf (StripPress press) noexcept
{
    return press == StripPress::above ? -1 : press == StripPress::below ? 1 : 0;
}

int ListScroll::wheelStep (float deltaY) noexcept
{
    return deltaY > 0.0f ? -1 : deltaY < 0.0f ? 1 : 0;
}
