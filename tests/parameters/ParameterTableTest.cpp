/*
 * Tests for the parameter table held by MidiCntrState: parallel columns indexed by row, where each
 * row describes one control. They check the row count of every column and the start values of
 * sample rows. They also check that reads past the end give zero or empty text and that writes
 * past the end are dropped. Finally they check the controllers panel's row binding, and that a
 * write changes only the instance that made it. Each test gets a fresh temporary home and
 * controller from the fixture.
 */
#include <gtest/gtest.h>

#include "core/MidiCntrState.h"
#include "parameters/ParamTypes.h"
#include "support/ScopedTempHome.h"

namespace
{
    class ParameterTableTest : public ::testing::Test
    {
    protected:
        // Declared before controller, so it is constructed first and destroyed last; the
        // controller is built and torn down while the temporary home exists.
        ScopedTempHome home;
        MidiCntrState controller;
    };

    struct RowCase
    {
        // Each field is the expected content of the column of the same name at table index row.
        int row, indexInGroup, kind, number, group, channel, min, max, value, format;
        const char* nameCode;
    };
}

TEST_F (ParameterTableTest, HoldsEveryRowInEveryColumn)
{
    // 2314 rows are 256 strip rows (16 channels of 16), then 16 × 128 controller rows from 256 to
    // 2303, then 10 global rows from 2304 to 2313.
    EXPECT_EQ (controller.paramValue.size(), 2314);

    // A braced list needs one pointer type, so only these columns share it; paramValue and
    // paramNameCode are checked on their own.
    for (auto* column : { &controller.paramIndexInGroup, &controller.paramKind, &controller.paramNumber,
                          &controller.paramGroup, &controller.paramChannel, &controller.paramMin,
                          &controller.paramMax, &controller.paramFormat })
        EXPECT_EQ (column->size(), 2314);

    EXPECT_EQ (controller.paramNameCode.size(), 2314);
}

TEST_F (ParameterTableTest, RowsDescribeTheirControls)
{
    // The strip rows (group 15) hold what factory program 1, selected on every
    // channel at start, gives them; the other rows their initial values.
    const RowCase cases[] =
    {
        { 0,    0,   12, 84,  15, 0,  0,   8192, 4072, 2200, "216" }, // channel 1 Insert FX chain
        { 1,    1,   1,  83,  15, 0,  0,   1,    1, 778,  "201" },
        { 4,    4,   1,  86,  15, 0,  0,   100,  32, 782,  "204" },
        { 7,    7,   1,  87,  15, 0,  0,   120,  40, 118,  "207" },
        { 25,   9,   1,  58,  15, 1,  -64, 64,   0,  107,  "209" },   // channel 2 Pan
        { 42,   10,  1,  55,  15, 2,  -96, 24,   0,  108,  "210" },
        { 43,   11,  2,  0,   15, 2,  1,   8191, 1, 2100, "211" },    // channel 3 Program
        { 60,   12,  0,  0,   15, 3,  0,   1,    0, 778,  "212" },
        { 254,  14,  20, 0,   15, 15, 0,   31,   0, 744,  "215" },
        { 255,  15,  21, 0,   15, 15, 0,   127,  1, 2102, "217" },    // channel 16 Program No.
        { 256,  0,   18, 0,   17, 0,  0,   127,  0, 0,    "" },       // channel 1 controller 0
        { 330,  74,  18, 74,  17, 0,  0,   127,  0, 0,    "" },
        { 2303, 127, 18, 127, 17, 15, 0,   127,  0, 0,    "" },
        { 2304, 0,   3,  84,  19, 0,  1,   127,  1, 2800, "410" },
        { 2305, 1,   5,  84,  19, 0,  1,   2,    1, 400,  "400" },
        { 2306, 2,   6,  84,  19, 0,  1,   2048, 1, 2200, "402" },
        { 2307, 3,   8,  84,  19, 0,  0,   1,    0, 778,  "403" },
        { 2308, 4,   10, 84,  19, 0,  0,   255,  0, 0,    "404" },
        { 2309, 5,   7,  84,  19, 0,  1,   2048, 1, 2200, "405" },
        { 2310, 6,   9,  84,  19, 0,  0,   1,    0, 778,  "406" },
        { 2311, 7,   11, 84,  19, 0,  0,   255,  0, 0,    "407" },
        { 2312, 8,   22, 84,  19, 0,  0,   31,   1, 744,  "409" },
        { 2313, 9,   23, 84,  19, 0,  0,   127,  1, 2800, "408" },
    };

    // Traced layout: row 25 is 16 + 9, so channel index 1 at index 9 in its group. Row 330 is 256
    // + 74, so channel index 0 controller 74, whose number column repeats the controller number.
    for (auto& c : cases)
    {
        SCOPED_TRACE ("row " + std::to_string (c.row));
        EXPECT_EQ (controller.paramIndexInGroup[c.row], c.indexInGroup);
        EXPECT_EQ (controller.paramKind[c.row], c.kind);
        EXPECT_EQ (controller.paramNumber[c.row], c.number);
        EXPECT_EQ (controller.paramGroup[c.row], c.group);
        EXPECT_EQ (controller.paramChannel[c.row], c.channel);
        EXPECT_EQ (controller.paramMin[c.row], c.min);
        EXPECT_EQ (controller.paramMax[c.row], c.max);
        EXPECT_EQ (controller.paramValue[c.row], c.value);
        EXPECT_EQ (controller.paramFormat[c.row], c.format);
        EXPECT_EQ (controller.paramNameCode[c.row], c.nameCode);
    }
}

TEST_F (ParameterTableTest, ReadsPastTheEndGiveZero)
{
    // 2314 is the first row past the end; 5000 lies far past it.
    for (int row : { 2314, 5000 })
    {
        EXPECT_EQ (controller.paramKind[row], 0);
        EXPECT_EQ (controller.paramMax[row], 0);
        EXPECT_EQ (controller.paramValue[row], 0);
        EXPECT_EQ (controller.paramNameCode[row], "");
    }

    // A write past the end leaves nothing behind: the read still gives 0.
    controller.paramValue.set (2314, 9);
    EXPECT_EQ (controller.paramValue[2314], 0);
}

TEST_F (ParameterTableTest, TheControllersPanelBindsItsControllerRows)
{
    // The panel's 27 controls in panel order. Each binds to row 256 + controller number, which is
    // that controller's row for channel index 0.
    const int controllers[27] = { 12, 13, 22, 23, 24, 25, 26, 27, 28, 71, 73, 72, 79, 14, 17, 18, 3, 9,
                                  80, 81, 82, 83, 85, 86, 87, 89, 90 };

    for (int i = 0; i < 27; ++i)
        EXPECT_EQ (controller.panelControlRows[i], 256 + controllers[i]) << i;
}

// The instances of a process start from one table; what one of them writes
// into a row (a program naming a controller, a value) stays its own.
TEST_F (ParameterTableTest, WritesStayInTheInstanceThatMadeThem)
{
    // Built before any write, so it shows what another live instance keeps while this one changes
    // rows.
    MidiCntrState other;
    const int controllerRow = 256 + 74, stripRow = 0;
    const auto otherName = other.paramNameCode[controllerRow];
    const auto otherValue = other.paramValue[controllerRow];

    controller.paramNameCode.set (controllerRow, "Cutoff");
    controller.paramNameCode.set (stripRow, "299");
    controller.paramNameCode.set (controllerRow + 1, "Resonance");
    // Writing the same row twice keeps the last text.
    controller.paramNameCode.set (controllerRow, "Brightness");
    // A name written past the end is dropped and adds no row, as the checks of row 2314 and of the
    // size show.
    controller.paramNameCode.set (2314, "past the end");
    controller.paramValue.set (controllerRow, otherValue + 1);

    EXPECT_EQ (controller.paramNameCode[controllerRow], "Brightness");
    EXPECT_EQ (controller.paramNameCode[controllerRow + 1], "Resonance");
    EXPECT_EQ (controller.paramNameCode[stripRow], "299");
    EXPECT_EQ (controller.paramNameCode[2314], "");
    EXPECT_EQ (controller.paramNameCode.size(), 2314);
    EXPECT_EQ (controller.paramValue[controllerRow], otherValue + 1);

    EXPECT_EQ (other.paramNameCode[controllerRow], otherName);
    EXPECT_EQ (other.paramNameCode[stripRow], "216");
    EXPECT_EQ (other.paramValue[controllerRow], otherValue);

    // Built after all the writes, so it shows that none of them reached the table new instances
    // start from.
    MidiCntrState later;
    EXPECT_EQ (later.paramNameCode[stripRow], "216");
    EXPECT_EQ (later.paramNameCode[controllerRow + 1], other.paramNameCode[controllerRow + 1]);
}
