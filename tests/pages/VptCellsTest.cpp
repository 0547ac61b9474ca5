/*
 * Checks how the virtual parameter table page turns a program's table into cell texts, counts
 * entries and label records from a program image, and names controllers. The rig loads programs
 * into the simulated bank and selectProgram puts them into a channel's edit buffer. getCellText
 * then reads one row and column from that buffer, and rowOf gathers a whole row for one
 * comparison. Counts are also read straight from images altered byte by byte, including cut and
 * empty ones.
 */
#include <gtest/gtest.h>

#include "core/MidiCntrState.h"
#include "pages/VptCells.h"
#include "pages/VptProgramRig.h"

// What the virtual parameter table page shows of a channel's program, cell by
// cell, read from programs that went into the edit buffers as the editor puts
// them there.
namespace
{
    using Row = std::array<juce::String, vptColumnCount>;

    // Each brace is sub-system, id, value, controller, the order programWithEntries fills them in.
    // The five entries each hit a different cell case, and only the layer count differs between
    // calls, so the two programs differ only in layout.
    juce::MemoryBlock mixedProgram (int layers)
    {
        TestProgram program;
        program.layers = layers;
        program.labels = { { 71, "Cutoff" }, { 72, "Resonance" } };
        program.table = {
            { 1, 71, 64, 127 },      // controller 127: named by the id
            { 4, 83, 0xFF, 69 },     // value -1
            { 12, -5, 0, 5 },        // negative id, a controller without a control
            { 13, 10, 127, 0xFF },   // unknown sub-system, no controller
            { 0xFF, 72, 3, 83 },     // sub-system -1
        };
        return programObject (program);
    }

    // Three entries and one label, one entry short of four, so every count this program yields is
    // zero.
    TestProgram threeEntries()
    {
        TestProgram program;
        program.labels = { { 1, "Only" } };
        program.table = { { 1, 1, 5, 7 }, { 1, 2, 5, 7 }, { 1, 3, 5, 7 } };
        return program;
    }

    // A row or channel with nothing to show gives empty strings in every column.
    Row rowOf (MidiCntrState& controller, int channel, int row)
    {
        Row texts;

        for (int column = 0; column < vptColumnCount; ++column)
            texts[(size_t) column] = getCellText (&controller, channel, row, column);

        return texts;
    }
}

TEST (VptCells, EachColumnShowsItsEntryByteAsThePageNamesIt)
{
    VptProgramRig rig ({ { 11, mixedProgram (1) }, { 12, mixedProgram (32) } });

    // Columns are id, label, sub-system, control name, controller number, value and a seventh that
    // stays empty here. A value byte of 0xFF shows as ---, an unknown sub-system shows empty, and
    // the sixth row lies past the five entries.
    const Row expected[] = {
        { "71", "Cutoff",    "Synth",          "KNOB 1",        "# 127", "64",  "" },
        { "83", "",          "Prg Insert",     "SWITCH 4",      "# 69",  "---", "" },
        { "-5", "",          "Layer Insert 8", "CONTROLLER #5", "# 5",   "0",   "" },
        { "10", "",          "",               "NONE",          "# -1",  "127", "" },
        { "72", "Resonance", "",               "SWITCH 4",      "# 83",  "3",   "" },
        { "",   "",          "",               "",              "",      "",    "" },
    };

    // One layer, and 32 layers whose labels lie at 10425.
    for (const int program : { 11, 12 })
    {
        // Program 11 goes to channel 5 and program 12 to channel 6, so each case reads its own
        // edit buffer.
        const int channel = program - 6;
        rig.select (program, channel);

        for (int row = 0; row < (int) std::size (expected); ++row)
            EXPECT_EQ (rowOf (*rig.controller, channel, row), expected[row]) << "program " << program << ", row " << row;

        // Column 7 and row -1 lie outside the grid and give empty text.
        EXPECT_EQ (getCellText (rig.controller.get(), channel, 0, 7), "") << "no eighth column";
        EXPECT_EQ (getCellText (rig.controller.get(), channel, -1, 0), "") << "no row before the first";
    }
}

TEST (VptCells, ATableOfFewerThanFourEntriesOrNoProgramShowsNothing)
{
    auto noTable = threeEntries();
    noTable.table.clear();
    VptProgramRig rig ({ { 11, programObject (threeEntries()) }, { 12, programObject (noTable) } });
    rig.select (11, 0);
    rig.select (12, 1);

    for (const int channel : { 0, 1 })
    {
        EXPECT_EQ (vptCountsOfChannel (*rig.controller, channel).entryCount, 0) << channel;

        for (int row = 0; row < 39; ++row)
            EXPECT_EQ (rowOf (*rig.controller, channel, row), Row {}) << channel << ", row " << row;
    }

    // A channel without an edit buffer and a null controller both give empty text.
    EXPECT_EQ (getCellText (rig.controller.get(), 16, 0, 0), "") << "a channel without an edit buffer";
    EXPECT_EQ (getCellText (nullptr, 0, 0, 0), "");
}

TEST (VptCells, CountsComeFromTheImageByTheProgramsLayout)
{
    struct Case { const char* what; juce::MemoryBlock image; VptCounts counts; };

    auto fourLabels = threeEntries();
    fourLabels.labels = { { 1, "A" }, { 2, "B" }, { 3, "C" }, { 4, "D" } };
    auto noLabels = threeEntries();
    noLabels.labels.clear();
    noLabels.table.push_back ({ 1, 4, 5, 7 });

    auto negativeLayers = mixedProgram (1);
    // The case name marks byte 60 as the layer count; 0xFF there makes it negative, which gives
    // zero counts.
    negativeLayers[60] = (char) 0xFF;

    // A count word beyond the signed range reads as the negative number it spells.
    auto hugeCount = mixedProgram (1);
    // Setting this byte to 0x80 turns the entry count 5 into 0x8005, which as a signed word is
    // -32768 + 5 = -32763.
    const int countAt = 250 + 318 + 4 + (8 + 6) + (8 + 9) + 2;
    hugeCount[countAt] = (char) 0x80;

    const Case cases[] = {
        { "five entries, two labels",        mixedProgram (1),  { 5, 2 } },
        { "32 layers",                       mixedProgram (32), { 5, 2 } },
        { "three entries, one short label",  programObject (threeEntries()), { 0, 0 } },
        { "four short labels",               programObject (fourLabels), { 0, 4 } },
        { "no labels",                       programObject (noLabels), { 4, 0 } },
        { "a negative layer count",          negativeLayers, { 0, 0 } },
        { "a count word over 32767",         hugeCount, { -32768 + 5, 2 } },
        { "an empty image",                  juce::MemoryBlock(), { 0, 0 } },
        { "an image cut inside the header",  juce::MemoryBlock (mixedProgram (1).getData(), 61), { 0, 0 } },
    };

    for (auto& c : cases)
    {
        // vptCountsOf reads from the bytes alone, with no controller or edit buffer involved.
        const auto counts = vptCountsOf (ObjectBytes::of (c.image));
        EXPECT_EQ (counts.entryCount, c.counts.entryCount) << c.what;
        EXPECT_EQ (counts.recordCount, c.counts.recordCount) << c.what;
    }
}

TEST (VptCells, ControllerNamesFollowTheInstrumentsControls)
{
    const std::pair<int, const char*> cases[] = {
        { -1, "NONE" }, { -128, "NONE" }, { 0, "CONTROLLER #0" }, { 1, "MOD WHEEL" }, { 2, "BREATH" },
        { 3, "KNOB 8" }, { 4, "CC PEDAL 2" }, { 5, "CONTROLLER #5" }, { 9, "KNOB 9" }, { 11, "CC PEDAL 1" },
        { 12, "SLIDER 1" }, { 13, "SLIDER 2" }, { 14, "KNOB 5" }, { 17, "KNOB 6" }, { 18, "KNOB 7" },
        { 21, "CONTROLLER #21" }, { 22, "SLIDER 3" }, { 28, "SLIDER 9" }, { 29, "VARIATION" },
        { 64, "SW.PEDAL 1a" }, { 65, "CONTROLLER #65" }, { 66, "SW.PEDAL 2a" }, { 67, "SW.PEDAL 2b" },
        { 69, "SWITCH 4" }, { 71, "KNOB 1" }, { 72, "KNOB 3" }, { 73, "KNOB 2" }, { 79, "KNOB 4" },
        { 80, "SWITCH 1" }, { 81, "SWITCH 2" }, { 82, "SWITCH 3" }, { 83, "SWITCH 4" }, { 85, "SWITCH 5" },
        { 86, "SWITCH 6" }, { 87, "SWITCH 7" }, { 88, "CONTROLLER #88" }, { 89, "SWITCH 8" }, { 90, "SWITCH 9" },
        { 127, "CONTROLLER #127" }, { 128, "Description" }, { 129, "CC# 129" },
    };

    // -1 and -128 name NONE, numbers without a control fall back to CONTROLLER #n and 129 to CC#
    // 129; several numbers share a name, as 69 and 83 both name SWITCH 4.
    for (auto [controller, name] : cases)
        EXPECT_EQ (vptControllerName (controller), name) << controller;
}
