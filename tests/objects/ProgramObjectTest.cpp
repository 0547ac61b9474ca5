/*
 * Pins the program object layout read by ProgramObject and by the two classes built on it. It
 * checks where the label section and the virtual parameter table lie, and how big the table is. It
 * covers how the program bank reads names and table offsets per slot. It also covers how the
 * program edit buffer starts out and how it looks up a table entry's name across its four label
 * lists.
 */
#include <gtest/gtest.h>

#include "objects/ObjProgramBankClass.h"
#include "objects/ObjProgramEditClass.h"
#include "objects/ObjectTypeCode.h"
#include "objects/ProgramObject.h"
#include "objects/BankImageFixture.h"
#include "objects/ProgramFixture.h"

namespace
{
    // A program with its layers, control labels and a virtual parameter table
    // of the given number of entries.
    juce::MemoryBlock programWith (int layers, const std::vector<TestLabel>& labels, int tableEntries,
                                   const juce::String& name = "Test Program")
    {
        TestProgram program;
        program.name = name;
        program.layers = layers;
        program.labels = labels;

        // Each entry is subsystem 1, its own index as id, and 0xFF for value and controller, so
        // only the entry count shapes the table size under test.
        for (int i = 0; i < tableEntries; ++i)
            program.table.push_back ({ 1, i, 0xFF, 0xFF });

        return programObject (program);
    }
}

TEST (ProgramObject, LabelSectionFollowsTheLayersButThirtyTwoLayersStartOneByteEarly)
{
    struct Case { int layers; int expected; };
    // The offset is 250 plus 318 per layer, except at 32 layers: 250 + 318 × 32 would be 10426,
    // yet 10425 is expected, and 33 layers go back to the plain formula.
    const Case cases[] = { { 0, 250 }, { 1, 568 }, { 2, 886 }, { 31, 10108 }, { 32, 10425 }, { 33, 10744 } };

    for (auto& c : cases)
    {
        // Only byte 60, the layer count, is set; the rest of the 64-byte block stays zero.
        juce::MemoryBlock object (64, true);
        object[60] = (char) c.layers;
        EXPECT_EQ (ProgramObject::labelSectionOffset (ObjectBytes::of (object)), c.expected) << c.layers;
    }

    // An object ending before byte 60 has no layer count and is treated like zero layers.
    juce::MemoryBlock tooShort (60, true);
    EXPECT_EQ (ProgramObject::labelSectionOffset (ObjectBytes::of (tooShort)), 250);
}

TEST (ProgramObject, TableOffsetAndSizeFollowTheLabels)
{
    const std::vector<TestLabel> labels { { 128, "Warm pad" }, { 74, "Cutoff" }, { 71, "Resonance" } };

    for (const int layers : { 1, 31, 32 })
    {
        const auto object = programWith (layers, labels, 36);
        const int labelSection = layers == 32 ? 10425 : 250 + 318 * layers;
        // The table follows the 4-byte label head and 8 bytes plus the name for each label: Warm
        // pad has 8 characters, Cutoff 6 and Resonance 9.
        const int expectedTable = labelSection + 4 + (8 + 8) + (8 + 6) + (8 + 9);

        EXPECT_EQ (ProgramObject::virtualTableOffset (ObjectBytes::of (object)), expectedTable) << layers;
        // 36 entries of 4 bytes plus the 4-byte table head give 148, whatever the layer count.
        EXPECT_EQ (ProgramObject::virtualTableSize (ObjectBytes::of (object)), 148) << layers;
    }

    const auto noLabels = programWith (2, {}, 0);
    EXPECT_EQ (ProgramObject::virtualTableOffset (ObjectBytes::of (noLabels)), 886 + 4);
    EXPECT_EQ (ProgramObject::virtualTableSize (ObjectBytes::of (noLabels)), 4);
}

TEST (ProgramBank, NamesAndTableOffsetsOfSlotsHoldingPrograms)
{
    ObjProgramBankClass bank;
    auto highByteName = programWith (1, { { 74, "Cutoff" } }, 2);
    // Bytes 5 and 6 of the name, P and r, become 0x80 and 0.
    highByteName[5] = (char) 0x80;
    highByteName[6] = 0;

    loadObjects (bank.bankStore, ObjectTypeCode::program, 5,
                 { { 1, programWith (2, { { 74, "Cutoff" } }, 4, "Bright Keys") },
                   { 2, programWith (1, {}, 1, juce::String()) },
                   { 3, highByteName },
                   { 5, programWith (1, {}, 1) } }, 4);

    // Names come back padded with spaces to 20 characters; an empty name gives 20 spaces, while a
    // slot holding no program gives an empty string.
    EXPECT_EQ (bank.programName (1), "Bright Keys         ");
    EXPECT_EQ (bank.programName (2), juce::String::repeatedString (" ", 20));
    // Both altered bytes are left out rather than shown, so the rest shifts left and the name
    // shrinks to 18 characters: 10 letters and 8 spaces.
    EXPECT_EQ (bank.programName (3), "Test ogram        ");
    EXPECT_EQ (bank.programName (4), "");
    // programLayerInfo gives the table offset: 886 for two layers, plus the 4-byte head, plus 8 +
    // 6 for Cutoff.
    EXPECT_EQ (bank.programLayerInfo (1), 886 + 4 + 8 + 6);
    // Empty and out-of-range slots give 254, the table offset of an object with zero layers and no
    // labels (250 + 4).
    EXPECT_EQ (bank.programLayerInfo (4), 254);
    EXPECT_EQ (bank.programLayerInfo (0), 254);
    EXPECT_EQ (bank.programLayerInfo (99), 254);

    // The last indexed slot reads up to its close marker.
    EXPECT_EQ (bank.programName (5), "Test Program        ");
}

TEST (ProgramEditBuffer, SectionSizeOfItsImage)
{
    ObjProgramEditClass buffer;
    // An empty image still reports the 4-byte table head; otherwise the size is 4 plus 4 per entry
    // whatever the labels or layers, so 5 entries give 4 + 4 × 5 = 24.
    EXPECT_EQ (buffer.sectionSize(), 4);

    buffer.image = programWith (3, { { 128, "Text" }, { 1, "Mod" } }, 36);
    EXPECT_EQ (buffer.sectionSize(), 148);

    buffer.image = programWith (32, {}, 5);
    EXPECT_EQ (buffer.sectionSize(), 24);
}

TEST (ProgramEditBuffer, StartsWithThirtyNineEmptyRowsInEveryColumn)
{
    const ObjProgramEditClass buffer;
    const auto& table = *buffer.entryTable;

    for (auto* list : { &table.auxOneLabels, &table.auxTwoLabels, &table.insertLabels, &table.programLabels })
    {
        EXPECT_EQ (list->ids.size(), 39);
        EXPECT_EQ (list->values.size(), 39);
        EXPECT_EQ (list->names.size(), 39);
    }

    for (auto* column : { &table.vptIds, &table.vptControllers, &table.vptSubSystems, &table.vptValues })
        EXPECT_EQ (column->size(), 39);

    // No list or table column counts any row yet, although each already holds 39.
    EXPECT_EQ (table.vptCount + table.programCount + table.insertCount + table.auxOneCount + table.auxTwoCount, 0);
    EXPECT_TRUE (buffer.image.isEmpty());
    EXPECT_TRUE (buffer.subObjects.isEmpty());
}

TEST (ProgramEditBuffer, NameForEntrySearchesProgramThenInsertThenAuxLabels)
{
    ObjProgramEditClass buffer;
    auto& table = *buffer.entryTable;

    // fill writes rows from 0 and sets the list's count to the number written.
    const auto fill = [] (ControlLabelList& list, int& count, std::initializer_list<std::pair<int, const char*>> rows)
    {
        count = 0;
        for (auto& [id, name] : rows)
        {
            list.ids.set (count, id);
            list.names.set (count, name);
            ++count;
        }
    };

    fill (table.programLabels, table.programCount, { { 74, "Cutoff" }, { 91, "Program Reverb" } });
    fill (table.insertLabels, table.insertCount, { { 91, "Insert Reverb" }, { 17, "Drive" }, { 5, "Hidden" } });
    fill (table.auxOneLabels, table.auxOneCount, { { 17, "Aux Drive" }, { 93, "Chorus Mix" } });
    fill (table.auxTwoLabels, table.auxTwoCount, { { 93, "Aux Two Chorus" }, { 20, "Low Gain" } });
    table.insertCount = 2;   // row 2 ("Hidden") is not valid

    // Expected names per table row: the program list names 91 before the insert list does, insert
    // names 17 before aux one, and aux one names 93 before aux two; only aux two names 20, while 5
    // sits beyond insertCount and 64 is in no list, so both give empty names.
    const std::pair<int, const char*> rows[] =
    {
        { 74, "Cutoff" }, { 91, "Program Reverb" }, { 17, "Drive" }, { 93, "Chorus Mix" }, { 20, "Low Gain" },
        { 5, "" }, { 64, "" },
    };

    for (int row = 0; row < (int) std::size (rows); ++row)
        table.vptIds.set (row, rows[row].first);

    // With vptCount 0, row 0 gives no name even though its id 74 is labelled.
    table.vptCount = 0;
    EXPECT_EQ (buffer.nameForEntry (0), "");

    table.vptCount = (int) std::size (rows);

    for (int row = 0; row < (int) std::size (rows); ++row)
        EXPECT_EQ (buffer.nameForEntry (row), rows[row].second) << row;

    // A row past the column reads id 0, which no list names here.
    EXPECT_EQ (buffer.nameForEntry (500), "");
}
