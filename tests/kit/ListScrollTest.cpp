/*
 * Checks ListScroll, which scrolls a list of rows under one of three rules and writes the top row,
 * thumb position and last remembered request back into the caller's variables. Each test builds a
 * View, wraps it in Scrolled, and calls one ListScroll method on a fresh object bound to the
 * view's fields, then compares the whole view. The later tests turn strip pixels into positions
 * and positions into thumb tops, and classify presses and wheel turns.
 */
#include <gtest/gtest.h>

#include "kit/ListScroll.h"

namespace
{
    using Rules = ListScroll::Rules;
    using Press = ListScroll::StripPress;

    // Under this rule a request is taken only when its clamped value differs from the thumb's
    // position.
    constexpr Rules positionRule { false, false };   // the parameter table
    // Under this rule the raw request is compared with the last one remembered, and stored even
    // when it lies out of range.
    constexpr Rules requestRule { true, false };     // the arrangement lists
    // Under this rule the thumb and the remembered value follow the top row when rows are dragged.
    constexpr Rules thumbFollows { false, true };    // the object lists

    // What a list keeps: the top row, the thumb's position, the last remembered scroll.
    struct View
    {
        int top = 0, position = 0, last = 0;
        bool operator== (const View& other) const { return top == other.top && position == other.position && last == other.last; }
    };

    std::ostream& operator<< (std::ostream& out, const View& v)
    {
        return out << "{ top " << v.top << ", position " << v.position << ", last " << v.last << " }";
    }

    struct Scrolled
    {
        // The ListScroll built by scroll() refers to view's fields, so its writes land in view.
        Scrolled (Rules rules, int rows, int visible, View start) : view (start), rules (rules), rows (rows), visible (visible) {}

        ListScroll scroll() { return { rules, rows, visible, view.top, view.position, view.last }; }

        View view;
        Rules rules;
        int rows, visible;
    };
}

// 20 rows of which 14 fit put the last top row at 6.
TEST (ListScroll, AScrollIsLimitedToTheRowsAndTakenOnlyWhenItsRuleSeesAChange)
{
    struct Case { const char* what; Rules rules; int rows, visible; View start; int requested; bool taken; View end; };

    // "rows dragged away stay": −1 clamps to 0, equal to the position, so the request is refused
    // and the top stays at 3; requestRule compares −1 with last 0 and moves everything. With 0
    // rows visible of 5, the position may reach 5 but the top stops at the last row, 4.
    const Case cases[] = {
        { "a step down",                         positionRule, 20, 14, { 0, 0, 0 }, 1,  true,  { 1, 1, 1 } },
        { "past the end: refused",               positionRule, 20, 14, { 6, 6, 6 }, 7,  false, { 6, 6, 6 } },
        { "the first step back moves",           positionRule, 20, 14, { 6, 6, 6 }, 5,  true,  { 5, 5, 5 } },
        { "above the top: refused",              positionRule, 20, 14, { 0, 0, 0 }, -1, false, { 0, 0, 0 } },
        { "far past the end: to the end",        positionRule, 20, 14, { 0, 0, 0 }, 90, true,  { 6, 6, 6 } },
        { "rows dragged away stay",              positionRule, 20, 14, { 3, 0, 0 }, -1, false, { 3, 0, 0 } },
        { "remembered request past the end",     requestRule,  20, 14, { 6, 6, 6 }, 7,  true,  { 6, 6, 7 } },
        { "the same request again",              requestRule,  20, 14, { 6, 6, 7 }, 7,  false, { 6, 6, 7 } },
        { "back from past the end",              requestRule,  20, 14, { 6, 6, 7 }, 5,  true,  { 5, 5, 5 } },
        { "rows dragged away come back",         requestRule,  20, 14, { 3, 0, 0 }, -1, true,  { 0, 0, -1 } },
        { "every row fits: nothing moves",       positionRule, 3, 10,  { 0, 0, 0 }, 5,  false, { 0, 0, 0 } },
        { "every row fits, request remembered",  requestRule,  3, 10,  { 0, 0, 0 }, 5,  true,  { 0, 0, 5 } },
        { "no row fits: the top stays a row",    positionRule, 5, 0,   { 0, 0, 0 }, 9,  true,  { 4, 5, 5 } },
    };

    for (const auto& c : cases)
    {
        Scrolled list (c.rules, c.rows, c.visible, c.start);
        EXPECT_EQ (list.scroll().scrollTo (c.requested), c.taken) << c.what;
        EXPECT_EQ (list.view, c.end) << c.what;
    }

    Scrolled stepped (positionRule, 20, 14, { 2, 2, 2 });
    EXPECT_TRUE (stepped.scroll().scrollBy (-1));
    // From position 2, a step of −1 asks for 1; the top is not used.
    EXPECT_EQ (stepped.view, (View { 1, 1, 1 })) << "a step goes from the thumb's position";
}

TEST (ListScroll, RowsDraggedPastAnEdgeMoveOneRowAndTakeTheThumbOnlyWhereItFollows)
{
    struct Case { const char* what; Rules rules; View start; int y; bool changed; View end; };
    // 14 visible rows of 34 px make 476 px, so only y below 0 or above 476 is past an edge.
    constexpr int height = 476;

    // A drag moves the top by one row within 0..6; the last case changes no top but still returns
    // true, because the thumb catches up to 6.
    const Case cases[] = {
        { "below",                     positionRule, { 2, 0, 0 }, 500,  true,  { 3, 0, 0 } },
        { "below, at the last top",    positionRule, { 6, 0, 0 }, 500,  false, { 6, 0, 0 } },
        { "above",                     positionRule, { 2, 0, 0 }, -3,   true,  { 1, 0, 0 } },
        { "above, at the top",         positionRule, { 0, 4, 4 }, -3,   false, { 0, 4, 4 } },
        { "inside",                    positionRule, { 2, 0, 0 }, 300,  false, { 2, 0, 0 } },
        { "on the bottom edge",        positionRule, { 2, 0, 0 }, 476,  false, { 2, 0, 0 } },
        { "below, thumb follows",      thumbFollows, { 2, 2, 2 }, 500,  true,  { 3, 3, 3 } },
        { "above, thumb follows",      thumbFollows, { 2, 2, 2 }, -1,   true,  { 1, 1, 1 } },
        { "at the end, thumb catches up", thumbFollows, { 6, 4, 4 }, 500, true, { 6, 6, 6 } },
    };

    for (const auto& c : cases)
    {
        Scrolled list (c.rules, 20, 14, c.start);
        EXPECT_EQ (list.scroll().dragRowsPastEdge (c.y, height), c.changed) << c.what;
        EXPECT_EQ (list.view, c.end) << c.what;
    }

    Scrolled shown (thumbFollows, 20, 14, {});
    shown.scroll().showFromRow (19);
    // Row 19 shown at the bottom puts 19 − 14 + 1 = 6 on top.
    EXPECT_EQ (shown.view, (View { 6, 6, 6 })) << "the last row shown puts the last top row on top";
}

// 20 rows of 34 px with 10 shown: a 43-px thumb travels 297 px over top rows 0..10.
TEST (ListScroll, TheThumbTravelsItsTrackOverEveryTopRow)
{
    int top = 0, position = 0, last = 0;
    ListScroll scroll (positionRule, 20, 10, top, position, last);

    // Offsets from 23 map across the 297 px of travel: 148 px gives 148 × 10 / 297 = 4.98, taken
    // as 4, and anything past the end stays at 10.
    const std::pair<int, int> heldAt[] = { { 0, 0 }, { 23, 0 }, { 23 + 148, 4 }, { 23 + 297, 10 }, { 2000, 10 } };

    for (const auto& [y, asked] : heldAt)
        EXPECT_EQ (scroll.positionForThumbAt (y, 34, 43), std::optional<int> (asked)) << y;

    ListScroll noTrack (positionRule, 30, 1, top, position, last);
    // One 34-px row is shorter than the 43-px thumb.
    EXPECT_EQ (noTrack.positionForThumbAt (30, 34, 43), std::nullopt) << "one row shown leaves the thumb no track";

    // Position 5 gives 5 × 297 / 10 = 148.5, taken as 148.
    for (const auto& [atPosition, thumbTop] : { std::pair { 0, 0 }, { 5, 148 }, { 10, 297 } })
    {
        position = atPosition;
        EXPECT_EQ (scroll.thumbTop (340, 43), std::optional<int> (thumbTop)) << atPosition;
    }

    EXPECT_EQ (scroll.thumbTop (40, 43), std::optional<int> (0)) << "a strip shorter than its thumb keeps it on top";

    ListScroll allFit (positionRule, 10, 10, top, position, last);
    EXPECT_EQ (allFit.thumbTop (340, 43), std::nullopt) << "no thumb when every row fits";
}

TEST (ListScroll, APressOnTheStripIsOnTheThumbBesideItOrOnItsEdge)
{
    const std::tuple<int, Press, int> cases[] = {
        { 120, Press::onThumb, 0 }, { 101, Press::onThumb, 0 }, { 142, Press::onThumb, 0 },
        { 100, Press::onEdge, 0 },  { 143, Press::onEdge, 0 },
        { 99, Press::above, -1 },   { 0, Press::above, -1 },
        { 144, Press::below, 1 },   { 476, Press::below, 1 },
    };

    for (const auto& [y, press, step] : cases)
    {
        // With the thumb at 100 and 43 px tall, it covers 100..143: pixels 101..142 are on it, 100
        // and 143 on its edge, and the rest above or below.
        EXPECT_EQ (ListScroll::stripPressAt (y, 100, 43), press) << y;
        // Presses on or at the edge of the thumb step 0; above steps −1 and below +1.
        EXPECT_EQ (ListScroll::stepOf (press), step) << y;
    }

    EXPECT_EQ (ListScroll::wheelStep (1.0f), -1) << "turned away from the user: up the list";
    // Any negative delta, however small, steps one row down the list.
    EXPECT_EQ (ListScroll::wheelStep (-0.25f), 1);
    EXPECT_EQ (ListScroll::wheelStep (0.0f), 0);
}
