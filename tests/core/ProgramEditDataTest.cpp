/*
 * Tests how a channel's edit data is derived from a program and its FX chains: the entry table's
 * label lists and counts, the four controller lists kept per channel, and the controller rows'
 * names and values. putProgram writes an image straight into a channel's edit buffer, and
 * storeChain fills chain bank slots. The tests then call applyChannelProgramParameters with a
 * channel and three chain slots, or selectProgram with a program slot and a channel, and read the
 * results back from MidiCntrState. ChannelSelection gathers every derived field of one channel so
 * that two derivations can be compared as a whole.
 */
#include <gtest/gtest.h>

#include "parameters/ParamTypes.h"
#include "objects/FxChainFixture.h"
#include "objects/ProgramFixture.h"
#include "support/ProcessorRig.h"

namespace
{
    // Chain slots from here on are filled only by storeChain in these tests; firstFreeChainSlot +
    // 4 is never stored and serves as an empty slot.
    constexpr int firstFreeChainSlot = 5000;   // the factory bank leaves it empty

    // Only replaces the image, under the buffer's editLock, and derives nothing. Tests call
    // applyChannelProgramParameters afterwards to build the table, lists and rows from it.
    void putProgram (MidiCntrState& controller, int channel, const TestProgram& program)
    {
        auto& buffer = *controller.objects.editBuffers[channel];
        const juce::ScopedLock guard (buffer.editLock);
        buffer.image = programObject (program);
    }

    // Overwrites one slot of the FX chain bank store, so a later apply that names this slot number
    // reads this chain.
    void storeChain (MidiCntrState& controller, int slot, const TestChain& chain)
    {
        controller.objects.fxChains->bankStore.replaceSlot (slot, fxChainObject (chain), nullptr, 0);
    }

    // Block 0 holds sub-system 1, block 1 sub-system 4, block 2 sub-system 2, block 3 sub-system 3.
    std::vector<int> controllersOf (const MidiCntrState& controller, int block, int channel)
    {
        // counts holds one byte per channel for this block, and lists holds a 128-byte row per
        // channel.
        const auto* counts = static_cast<const juce::uint8*> (controller.programCcCounts[block].getData());
        const auto* lists = static_cast<const juce::uint8*> (controller.programCcLists[block].getData());
        // Returns the first counts[channel] bytes of the channel's row. For example, channel 2
        // with a count of 2 gives the bytes at offsets 256 and 257.
        return { lists + channel * 128, lists + channel * 128 + counts[channel] };
    }

    std::vector<std::pair<int, juce::String>> labelsOf (const ControlLabelList& list, int count)
    {
        std::vector<std::pair<int, juce::String>> labels;
        // count comes from the caller, either a list's own count or a fixed number that checks
        // only the leading rows.
        for (int k = 0; k < count; ++k)
            labels.push_back ({ list.ids[k], list.names[k] });
        return labels;
    }

    using Labels = std::vector<std::pair<int, juce::String>>;

    template <typename Column>
    auto rowsOf (const Column& column)
    {
        // std::decay_t drops the const and reference from the element type, so the copy is a plain
        // vector that compares by value.
        return std::vector<std::decay_t<decltype (*column.begin())>> (column.begin(), column.end());
    }

    // Everything that selecting a program leaves for one channel: its program
    // number, edit buffer and entry table, its strip rows, its controller
    // lists and the names and values of its controller rows.
    struct ChannelSelection
    {
        int program = 0;
        juce::MemoryBlock image;
        std::vector<std::vector<int>> numberColumns;
        std::vector<std::vector<juce::String>> nameColumns;
        std::vector<int> counts, strip, controllerValues;
        std::vector<std::vector<int>> controllerLists;
        std::vector<juce::String> controllerNames;

        auto tied() const
        {
            // Every field is tied, so operator== compares all of them. A field left out here would
            // silently stop being compared.
            return std::tie (program, image, numberColumns, nameColumns, counts, strip, controllerValues,
                             controllerLists, controllerNames);
        }

        bool operator== (const ChannelSelection& other) const { return tied() == other.tied(); }
    };

    ChannelSelection selectionOf (const MidiCntrState& controller, int channel)
    {
        const auto& buffer = *controller.objects.editBuffers[channel];
        const auto& table = *buffer.entryTable;
        ChannelSelection selection;
        selection.program = controller.channelProgram[channel];
        selection.image = buffer.image;

        // Each label list adds two number columns (ids, then values) and one name column, in the
        // order aux one, aux two, insert, program.
        for (auto* list : { &table.auxOneLabels, &table.auxTwoLabels, &table.insertLabels, &table.programLabels })
        {
            selection.numberColumns.insert (selection.numberColumns.end(), { rowsOf (list->ids), rowsOf (list->values) });
            selection.nameColumns.push_back (rowsOf (list->names));
        }

        selection.numberColumns.insert (selection.numberColumns.end(),
                                        { rowsOf (table.vptIds), rowsOf (table.vptControllers),
                                          rowsOf (table.vptSubSystems), rowsOf (table.vptValues) });
        // The order matters to callers: index 4 is the entry table's own count (vptCount).
        selection.counts = { table.auxOneCount, table.auxTwoCount, table.insertCount, table.programCount, table.vptCount };

        for (int control = 0; control < ParamRowNumber::stripRowsPerChannel; ++control)
            selection.strip.push_back (controller.paramValue[ParamRowNumber::strip (channel, control)]);

        // The blocks follow the sub-system order given above controllersOf, not the sub-system
        // numbers.
        for (int block = 0; block < 4; ++block)
            selection.controllerLists.push_back (controllersOf (controller, block, channel));

        for (int number = 0; number < ParamRowNumber::controllersPerChannel; ++number)
        {
            selection.controllerNames.push_back (controller.paramNameCode[ParamRowNumber::controller (channel, number)]);
            selection.controllerValues.push_back (controller.paramValue[ParamRowNumber::controller (channel, number)]);
        }

        return selection;
    }

    // A fresh ControllerRig is built for each test. rig is declared before controller, so it
    // exists when the reference is bound.
    struct ProgramEditDataTest : ::testing::Test
    {
        std::vector<std::vector<int>> allControllerLists() const
        {
            std::vector<std::vector<int>> lists;
            // The result holds 64 lists in channel-major order, so channel c's block b sits at
            // index c * 4 + b.
            for (int channel = 0; channel < 16; ++channel)
                for (int block = 0; block < 4; ++block)
                    lists.push_back (controllersOf (controller, block, channel));
            return lists;
        }

        ProgramEntryTable& tableOf (int channel) { return *controller.objects.editBuffers[channel]->entryTable; }

        ControllerRig rig;
        MidiCntrState& controller = *rig.controller;
    };
}

TEST_F (ProgramEditDataTest, EachControllerGoesToTheGroupOfTheFirstEntryThatAssignsIt)
{
    TestProgram program;
    // Each table entry reads as sub-system, label id, value and controller. For example, the first
    // entry puts controller 20 in block 1 (sub-system 4), named by label 1 with value 10.
    program.labels = { { 1, "Cutoff" }, { 2, "Drive" }, { 3, "Attack" }, { 4, "Echo Mix" }, { 5, "Pan Depth" } };
    program.table =
    {
        { 4, 1, 10, 20 },    // Prg Insert
        { 1, 2, 11, 21 },    // Synth
        { 4, 3, 255, 22 },   // no value
        { 0, 1, 1, 23 },     // Global: no group
        { 1, 2, 2, 0 },      // bank select never
        { 2, 2, 3, 32 },
        { 1, 4, 4, 20 },     // 20 is taken
        { 5, 4, 5, 24 },     // a layer insert: no group
        { 2, 4, 6, 255 },    // no controller
        { 3, 5, 12, 25 },    // Aux 2
        { 2, 4, 13, 26 },    // Aux 1
    };

    auto before = allControllerLists();
    // Only channel 2's buffer changes, and zero is passed for all three chain slots.
    putProgram (controller, 2, program);
    controller.applyChannelProgramParameters (2, 0, 0, 0);

    // Block 0 (sub-system 1) gets only 21. The later sub-system 1 entry for 20 is dropped because
    // an earlier entry already took 20, and controller 0 is never assigned.
    EXPECT_EQ (controllersOf (controller, 0, 2), std::vector<int> { 21 });
    // Controllers keep the order of their entries.
    EXPECT_EQ (controllersOf (controller, 1, 2), (std::vector<int> { 20, 22 }));
    EXPECT_EQ (controllersOf (controller, 2, 2), std::vector<int> { 26 });
    EXPECT_EQ (controllersOf (controller, 3, 2), std::vector<int> { 25 });

    struct Row { int controllerNumber; juce::String name; int value; };
    // A value byte of 255 is expected as -1. Rows that no grouped entry assigns (23, 24, 32 and 0)
    // are expected empty with value 0.
    const Row rows[] = { { 20, "Cutoff", 10 }, { 21, "Drive", 11 }, { 22, "Attack", -1 }, { 25, "Pan Depth", 12 },
                         { 26, "Echo Mix", 13 }, { 23, "", 0 }, { 24, "", 0 }, { 32, "", 0 }, { 0, "", 0 } };

    for (auto& row : rows)
    {
        const int number = ParamRowNumber::controller (2, row.controllerNumber);
        EXPECT_EQ (controller.paramNameCode[number], row.name) << row.controllerNumber;
        EXPECT_EQ (controller.paramValue[number], row.value) << row.controllerNumber;
    }

    // The other channels keep theirs.
    auto after = allControllerLists();
    // Channel 2's four blocks are overwritten with their old contents, so the comparison checks
    // only the other fifteen channels.
    for (int block = 0; block < 4; ++block)
        after[(size_t) (2 * 4 + block)] = before[(size_t) (2 * 4 + block)];

    EXPECT_EQ (after, before);
}

TEST_F (ProgramEditDataTest, ATableOfFewerThanFourEntriesAssignsNoController)
{
    TestProgram first;
    first.labels = { { 1, "Cutoff" } };
    // The 30 entries cycle through sub-systems 1 to 4 and assign controllers 40 to 69.
    for (int i = 0; i < 30; ++i)
        first.table.push_back ({ 1 + i % 4, 1, i, 40 + i });

    TestProgram threeEntries;
    threeEntries.table = { { 1, 1, 0, 80 }, { 1, 2, 0, 81 }, { 1, 3, 0, 82 } };   // a 12-byte section
    TestProgram fourEntries;
    fourEntries.table = { { 3, 1, 0, 90 }, { 3, 2, 0, 91 }, { 3, 3, 0, 92 }, { 3, 4, 0, 93 } };

    auto& programs = controller.objects.programBank->bankStore;
    programs.replaceSlot (8000, programObject (first), nullptr, 0);
    programs.replaceSlot (8001, programObject (threeEntries), nullptr, 0);

    // Selecting the first program derives all 30 entries, which gives the later counts of zero
    // something to change.
    controller.selectProgram (8000, 5);
    ASSERT_EQ (tableOf (5).vptCount, 30);

    // The controller rows are not written again from the first program's
    // table, nor left as the first program (or a host) set them: the program
    // assigns none of them, so each is as the table was built.
    for (int i = 0; i < 30; ++i)
    {
        // These rows are changed after the first selection, so the checks below show that the
        // three-entry program resets them instead of leaving them.
        controller.paramNameCode.set (ParamRowNumber::controller (5, 40 + i), "Set since");
        controller.paramValue.set (ParamRowNumber::controller (5, 40 + i), 99);
    }

    // Three entries are below the four needed, so the table ends with no entries at all.
    controller.selectProgram (8001, 5);

    EXPECT_EQ (tableOf (5).vptCount, 0);
    EXPECT_EQ (controller.objects.editBuffers[5]->nameForEntry (0), "");
    for (int block = 0; block < 4; ++block)
        EXPECT_TRUE (controllersOf (controller, block, 5).empty()) << block;

    for (int i = 0; i < 30; ++i)
    {
        EXPECT_EQ (controller.paramNameCode[ParamRowNumber::controller (5, 40 + i)], "") << i;
        EXPECT_EQ (controller.paramValue[ParamRowNumber::controller (5, 40 + i)], 0) << i;
    }

    // This goes through the apply path rather than selection: four entries are enough to assign
    // controllers.
    putProgram (controller, 5, fourEntries);
    controller.applyChannelProgramParameters (5, 0, 0, 0);

    for (int block = 0; block < 3; ++block)
        EXPECT_TRUE (controllersOf (controller, block, 5).empty()) << block;

    // All four entries are sub-system 3, which block 3 holds, so only block 3 fills, in entry
    // order.
    EXPECT_EQ (controllersOf (controller, 3, 5), (std::vector<int> { 90, 91, 92, 93 }));
    EXPECT_EQ (tableOf (5).vptSubSystems[3], 3);
}

TEST_F (ProgramEditDataTest, ProgramLabelsAreReadWhenTheProgramHasSome)
{
    TestProgram labelled;
    labelled.labels = { { 74, "Cutoff", 5 }, { 128, "A warm pad", 0x0080 }, { 71, "Resonance" } };
    labelled.layers = 32;

    // The 36 extra labels plus the three above give the expected count of 39.
    for (int i = 0; i < 36; ++i)
        labelled.labels.push_back ({ i, "L" + juce::String (i), i });

    putProgram (controller, 0, labelled);
    controller.applyChannelProgramParameters (0, 0, 0, 0);

    const auto& labels = tableOf (0).programLabels;
    EXPECT_EQ (tableOf (0).programCount, 39);
    EXPECT_EQ (labels.ids[0], 74);
    EXPECT_EQ (labels.values[0], 5);
    EXPECT_EQ (labels.names[0], "Cutoff");
    // The second label, given 0x0080, and the third, given no value, are both expected to read -1.
    EXPECT_EQ (labels.values[1], -1);
    EXPECT_EQ (labels.values[2], -1);
    // Row 38 is the last of the 39 rows and holds the final extra label.
    EXPECT_EQ (labels.names[38], "L35");

    // A program without labels has none: the previous program's no longer name its entries.
    TestProgram unlabelled;
    // This program has a table but no label section, so programCount falls to 0 and entry 0 loses
    // its name.
    unlabelled.table = { { 1, 74, 0, 74 }, { 1, 71, 0, 71 }, { 1, 3, 0, 3 }, { 1, 4, 0, 4 } };
    putProgram (controller, 0, unlabelled);
    controller.applyChannelProgramParameters (0, 0, 0, 0);
    EXPECT_EQ (tableOf (0).programCount, 0);
    EXPECT_EQ (controller.objects.editBuffers[0]->nameForEntry (0), "");

    // Fewer labels: the names of the rows behind them are emptied, their ids stay.
    TestProgram twoLabels;
    twoLabels.labels = { { 7, "Volume" }, { 10, "Pan" } };
    putProgram (controller, 0, twoLabels);
    controller.applyChannelProgramParameters (0, 0, 0, 0);
    // labels still refers to the same entry table, so it shows the rows as rewritten by the latest
    // apply.
    EXPECT_EQ (labelsOf (labels, 2), (Labels { { 7, "Volume" }, { 10, "Pan" } }));

    // Every row from 2 to 38, left over from the 39-label program, must have an empty name.
    for (int row = 2; row <= 38; ++row)
        EXPECT_TRUE (labels.names[row].isEmpty()) << row;

    // Row 2's id is kept from the labelled program, whose third label had id 71.
    EXPECT_EQ (labels.ids[2], 71);
}

// A section of fewer than 20 bytes holds no label that is read: the list is empty.
TEST_F (ProgramEditDataTest, LabelSectionsShorterThanTwentyBytesAreNotRead)
{
    TestProgram longLabel;
    longLabel.labels = { { 7, "Channel Volume" } };
    TestProgram shortLabel;
    shortLabel.labels = { { 10, "Pan" } };
    TestChain shortChain;
    shortChain.effects = { { 4 } };
    shortChain.labels = { { 91, "Mix" } };
    TestChain longChain = shortChain;
    longChain.labels = { { 91, "Reverb Mix" } };
    storeChain (controller, firstFreeChainSlot, shortChain);
    storeChain (controller, firstFreeChainSlot + 1, longChain);

    putProgram (controller, 6, longLabel);
    // The long chain label gives an insert count of 1 first, so the zero expected at the end is a
    // change and not the starting state.
    controller.applyChannelProgramParameters (6, firstFreeChainSlot + 1, 0, 0);
    ASSERT_EQ (tableOf (6).insertCount, 1);
    putProgram (controller, 6, shortLabel);
    // Both the short program label and the short chain label fall under the section limit, so
    // neither list is read.
    controller.applyChannelProgramParameters (6, firstFreeChainSlot, 0, 0);

    EXPECT_EQ (tableOf (6).programCount, 0);
    EXPECT_EQ (tableOf (6).insertCount, 0);
}

// The section's size follows the count's low byte; a count word that claims
// more labels ends at the last one the section holds.
TEST_F (ProgramEditDataTest, ALabelCountBeyondTheSectionEndsAtItsLastLabel)
{
    TestProgram program;
    program.labels = { { 7, "Volume" }, { 10, "Pan" } };
    auto image = programObject (program);
    // The count becomes 0x0102, with a low byte of 2 that still matches the two labels the section
    // holds.
    image[250 + 318 + 2] = 1;    // count 0x0102

    {
        auto& buffer = *controller.objects.editBuffers[4];
        const juce::ScopedLock guard (buffer.editLock);
        buffer.image = image;
    }

    controller.applyChannelProgramParameters (4, 0, 0, 0);
    // The read stops after the two labels present and does not go on to the count word's full
    // value.
    EXPECT_EQ (tableOf (4).programCount, 2);
    EXPECT_EQ (labelsOf (tableOf (4).programLabels, 2), (Labels { { 7, "Volume" }, { 10, "Pan" } }));
}

TEST_F (ProgramEditDataTest, ChainLabelsFollowTheThreeChainsAndNameWhatTheProgramDoesNot)
{
    TestChain insert;
    insert.effects = { { 300, 6 } };
    insert.labels = { { 17, "Drive" }, { 74, "Tone" } };
    TestChain auxOne;
    auxOne.effects = { { 4, 8 }, { 150, 2 } };
    auxOne.labels = { { 91, "Reverb Mix" } };
    TestChain unlabelled;
    unlabelled.effects = { { 200, 4 } };

    storeChain (controller, firstFreeChainSlot, insert);
    storeChain (controller, firstFreeChainSlot + 1, auxOne);
    storeChain (controller, firstFreeChainSlot + 2, unlabelled);

    TestProgram program;
    program.labels = { { 74, "Filter Cutoff" } };
    // Entry 0 (label 17) has no program label, entry 1 (label 74) has one, entry 2 (label 91)
    // exists only in the aux one chain, and entry 3 (label 5) exists nowhere.
    program.table = { { 4, 17, 0, 17 }, { 4, 74, 0, 74 }, { 2, 91, 0, 91 }, { 1, 5, 0, 5 } };
    putProgram (controller, 1, program);
    // The arguments are the insert, aux one and aux two chain slots, in that order.
    controller.applyChannelProgramParameters (1, firstFreeChainSlot, firstFreeChainSlot + 1, firstFreeChainSlot + 2);

    const auto& table = tableOf (1);
    EXPECT_EQ (labelsOf (table.insertLabels, table.insertCount), (Labels { { 17, "Drive" }, { 74, "Tone" } }));
    EXPECT_EQ (labelsOf (table.auxOneLabels, table.auxOneCount), (Labels { { 91, "Reverb Mix" } }));
    EXPECT_EQ (table.auxTwoCount, 0) << "a chain without labels names nothing";

    const auto& buffer = *controller.objects.editBuffers[1];
    // Entry 0 is named by the insert chain's label 17, because the program has no label 17.
    EXPECT_EQ (buffer.nameForEntry (0), "Drive");
    // Entry 1 uses the program's label 74, not the insert chain's "Tone", so program labels take
    // precedence.
    EXPECT_EQ (buffer.nameForEntry (1), "Filter Cutoff");
    EXPECT_EQ (buffer.nameForEntry (2), "Reverb Mix");
    EXPECT_EQ (buffer.nameForEntry (3), "");
    // A chain label also names the controller row that its entry assigns, here controller 91.
    EXPECT_EQ (controller.paramNameCode[ParamRowNumber::controller (1, 91)], "Reverb Mix");

    // An empty chain slot, or a chain without an effect list, gives that chain no labels.
    TestChain elevenEffects;
    // A chain of eleven effects is expected to count as having no effect list, so its label is
    // never read.
    elevenEffects.effects = std::vector<TestEffect> (11, { 4 });
    elevenEffects.labels = { { 1, "Never Read" } };
    storeChain (controller, firstFreeChainSlot + 3, elevenEffects);

    // Slot firstFreeChainSlot + 4 was never stored, so the insert chain gets no labels. The
    // eleven-effect chain is passed as aux one.
    controller.applyChannelProgramParameters (1, firstFreeChainSlot + 4, firstFreeChainSlot + 3, 8192);
    EXPECT_EQ (table.insertCount, 0);
    EXPECT_EQ (table.auxOneCount, 0);
    // Entry 0 loses "Drive" once the insert chain has no labels.
    EXPECT_EQ (buffer.nameForEntry (0), "");

    // The store's parsed chain is the last one applied.
    EXPECT_EQ (controller.objects.fxChains->labelOffset, 0);
}

TEST_F (ProgramEditDataTest, AChannelOutsideTheSixteenIsNotApplied)
{
    const auto before = allControllerLists();

    // Channels -1, 16 and 1000 all fall outside 0 to 15, and none of the 64 lists may change.
    for (const int channel : { -1, 16, 1000 })
        controller.applyChannelProgramParameters (channel, 0, 0, 0);

    EXPECT_EQ (allControllerLists(), before);
}

// Setting an FX chain row, from the controller's side or from the editor,
// applies the channel's program with that chain; host automation does not.
TEST (FxChainRows, SettingAChainRowAppliesTheChannelsProgramWithThatChain)
{
    ProcessorRig rig;
    auto& controller = rig.controller();

    TestChain labelled;
    labelled.effects = { { 300, 6 } };
    labelled.labels = { { 17, "Drive Amount" } };
    storeChain (controller, firstFreeChainSlot, labelled);
    // Channel 3 gets a default program, so every label comes from the chains.
    putProgram (controller, 3, TestProgram());

    TestChain other;
    other.effects = { { 4, 8 } };
    other.labels = { { 91, "Reverb Mix" }, { 92, "Decay Time" } };
    storeChain (controller, firstFreeChainSlot + 1, other);

    const auto& table = *controller.objects.editBuffers[3]->entryTable;
    const Labels drive { { 17, "Drive Amount" } }, reverb { { 91, "Reverb Mix" }, { 92, "Decay Time" } };
    const auto labelsOfSlots = [&table]
    {
        return std::vector<Labels> { labelsOf (table.insertLabels, table.insertCount),
                                     labelsOf (table.auxOneLabels, table.auxOneCount),
                                     labelsOf (table.auxTwoLabels, table.auxTwoCount) };
    };

    // All three chain rows are set to firstFreeChainSlot + 1 and applied, so every later change
    // starts from three identical "reverb" lists.
    for (const int control : { ParamRowNumber::insertFxChain, ParamRowNumber::aux1FxChain, ParamRowNumber::aux2FxChain })
        controller.paramValue.set (ParamRowNumber::strip (3, control), firstFreeChainSlot + 1);

    controller.applyChannelProgramParameters (3, firstFreeChainSlot + 1, firstFreeChainSlot + 1, firstFreeChainSlot + 1);
    ASSERT_EQ (labelsOfSlots(), (std::vector<Labels> { reverb, reverb, reverb }));

    // Host automation of a chain row changes nothing.
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    rig.processor->setParameter (ParamRowNumber::strip (3, ParamRowNumber::insertFxChain), firstFreeChainSlot / 8192.0f);
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
    EXPECT_EQ (labelsOfSlots(), (std::vector<Labels> { reverb, reverb, reverb }));
    // The row still holds firstFreeChainSlot + 1, so the host call neither wrote the row nor
    // re-applied the program.
    EXPECT_EQ (controller.paramValue[ParamRowNumber::strip (3, ParamRowNumber::insertFxChain)], firstFreeChainSlot + 1);

    // Only the aux two chain changes, because the other two rows still name the "reverb" chain.
    controller.setParameter (ParamRowNumber::strip (3, ParamRowNumber::aux2FxChain), firstFreeChainSlot, true);
    EXPECT_EQ (labelsOfSlots(), (std::vector<Labels> { reverb, reverb, drive }));
    EXPECT_EQ (controller.paramValue[ParamRowNumber::strip (3, ParamRowNumber::aux2FxChain)], firstFreeChainSlot);

    // The editor path both writes the row and re-applies the program with the new chain.
    rig.processor->setParameterFromEditor (ParamRowNumber::strip (3, ParamRowNumber::aux1FxChain), firstFreeChainSlot);
    EXPECT_EQ (labelsOfSlots(), (std::vector<Labels> { reverb, drive, drive }));
    EXPECT_EQ (controller.paramValue[ParamRowNumber::strip (3, ParamRowNumber::aux1FxChain)], firstFreeChainSlot);

    rig.processor->setParameterFromEditor (ParamRowNumber::strip (3, ParamRowNumber::insertFxChain), firstFreeChainSlot);
    EXPECT_EQ (labelsOfSlots(), (std::vector<Labels> { drive, drive, drive }));
}

// A program selection derives the channel's edit data from the chosen program
// and the chains its header names; every channel starts with program 1's.
TEST_F (ProgramEditDataTest, SelectingAProgramDerivesItsEditDataWithItsChains)
{
    const auto& programOne = *controller.objects.editBuffers[0];
    ASSERT_FALSE (programOne.image.isEmpty());
    // This is the entry count of program 1's table; for example, a section size of 20 gives (20 -
    // 4) / 4 = 4 entries.
    const int tableEntries = (programOne.sectionSize() - 4) / 4;
    // At least four entries are required so that program 1 assigns controllers, which the loop
    // below then compares.
    ASSERT_GE (tableEntries, 4);
    ASSERT_FALSE (allControllerLists()[0].empty());

    for (int channel = 0; channel < 16; ++channel)
    {
        EXPECT_EQ (tableOf (channel).vptCount, tableEntries) << channel;
        // Each channel's block 0 list matches channel 0's, so every channel starts from the same
        // derivation.
        EXPECT_EQ (allControllerLists()[(size_t) (channel * 4)], allControllerLists()[0]) << channel;
    }

    TestChain insert;
    insert.effects = { { 300, 6 } };
    insert.labels = { { 17, "Drive Amount" } };
    storeChain (controller, firstFreeChainSlot, insert);

    TestProgram program;
    // The chain is named in the program's header, so selectProgram applies it without it being
    // passed in.
    program.insertChain = firstFreeChainSlot;
    // The last entry assigns controller 30 in sub-system 2 with value 43, using label 17 from the
    // insert chain.
    program.table = { { 4, 17, 40, 17 }, { 1, 3, 41, 3 }, { 1, 9, 42, 9 }, { 2, 17, 43, 30 } };
    controller.objects.programBank->bankStore.replaceSlot (8000, programObject (program), nullptr, 0);

    controller.selectProgram (8000, 7);

    EXPECT_EQ (labelsOf (tableOf (7).insertLabels, tableOf (7).insertCount), (Labels { { 17, "Drive Amount" } }));
    EXPECT_EQ (controllersOf (controller, 0, 7), (std::vector<int> { 3, 9 }));
    EXPECT_EQ (controllersOf (controller, 1, 7), std::vector<int> { 17 });
    EXPECT_EQ (controllersOf (controller, 2, 7), std::vector<int> { 30 });
    // Row 17 takes its name from the insert chain found through the header, since the program
    // itself has no labels.
    EXPECT_EQ (controller.paramNameCode[ParamRowNumber::controller (7, 17)], "Drive Amount");
    EXPECT_EQ (controller.paramValue[ParamRowNumber::controller (7, 30)], 43);
}

// At start the channels after the first take copies of what the first derived
// from program 1: each must hold what its own derivation gives, so deriving
// again from its program and chains changes nothing, and all hold the same.
TEST_F (ProgramEditDataTest, EveryChannelStartsWithWhatItsOwnSelectionOfProgramOneDerives)
{
    const auto first = selectionOf (controller, 0);
    ASSERT_EQ (first.program, 1);
    // counts[4] is the entry table's count; the next two checks ensure chain labels and controller
    // lists are present to compare.
    ASSERT_GE (first.counts[4], 4);
    ASSERT_GT (first.counts[0] + first.counts[1] + first.counts[2], 0);
    ASSERT_GT (first.controllerLists[0].size() + first.controllerLists[1].size(), 0u);

    for (int channel = 0; channel < 16; ++channel)
    {
        SCOPED_TRACE (channel);
        const auto atStart = selectionOf (controller, channel);
        EXPECT_TRUE (atStart == first);

        // The apply uses the chains that the channel's own strip rows hold, so it repeats the
        // channel's selection rather than choosing new chains.
        const auto chain = [&] (int control) { return controller.paramValue[ParamRowNumber::strip (channel, control)]; };
        controller.applyChannelProgramParameters (channel, chain (ParamRowNumber::insertFxChain),
                                                  chain (ParamRowNumber::aux1FxChain), chain (ParamRowNumber::aux2FxChain));
        // Applying again must reproduce every derived field exactly; any difference means the
        // starting copy did not match its own derivation.
        EXPECT_TRUE (selectionOf (controller, channel) == atStart);
    }
}

