/*
 * Tests how VelmarAudioProcessor keeps and exchanges its state. A bank chunk is a 15-byte marker
 * and a 10-byte version followed by 300-byte records, each holding a 24-character name and then
 * one big-endian 16-bit program per channel. An arrangement chunk has a 27-byte header and a
 * single record. The tests cover the default bank, what the host reads and writes through these
 * chunks, program selection and which program is reported current, and the files an instance reads
 * at its start and writes at its end. Each test runs in its own temporary home, so files written
 * in one test never reach another.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "core/SettingsList.h"
#include "core/VelmarAudioProcessor.h"
#include "parameters/ParamTypes.h"
#include "support/FileState.h"
#include "support/ScopedTempHome.h"
#include "support/ScopedUnreadableFile.h"

namespace
{
    // Names are padded with spaces to 24 characters: "EDM" plus 21 spaces.
    const juce::String edmName = "EDM" + juce::String::repeatedString (" ", 21);
    // Twenty-four dashes, the name that every empty slot in the default bank shows.
    const juce::String dashes = juce::String::repeatedString ("-", 24);

    // The header is 15 + 10 = 25 bytes, so 64 records make 25 + 64 × 300 = 19225 bytes.
    juce::MemoryBlock bankChunk (const juce::MemoryBlock& records, const char* version = "Version100")
    {
        juce::MemoryBlock chunk ("ZT6_Plugin_Bank", 15);
        chunk.append (version, 10);
        chunk.append (records.getData(), records.getSize());
        return chunk;
    }

    // The block starts zeroed, so everything after each name, including every program value, is
    // zero.
    juce::MemoryBlock recordsNamed (const char* name, int count)
    {
        juce::MemoryBlock records ((size_t) count * 300, true);
        for (int n = 0; n < count; ++n)
            memcpy (static_cast<char*> (records.getData()) + 300 * n, name, strlen (name));
        return records;
    }

    juce::uint8 byteAt (const juce::MemoryBlock& block, size_t index)
    {
        return static_cast<const juce::uint8*> (block.getData())[index];
    }

    // Reads index and index + 1 as one 16-bit value, high byte first; both must lie inside the
    // block.
    int bigEndianAt (const juce::MemoryBlock& block, size_t index)
    {
        return (byteAt (block, index) << 8) | byteAt (block, index + 1);
    }

    class ProcessorStateTest : public ::testing::Test
    {
    protected:
        juce::File file (const char* name) const { return home.pluginFile (name); }

        // A fresh temporary home for each test, which all the files below resolve against.
        ScopedTempHome home;
    };
}

TEST_F (ProcessorStateTest, AFreshInstanceOffersTheDefaultBank)
{
    VelmarAudioProcessor processor;

    ASSERT_EQ (processor.getNumPrograms(), 64);
    EXPECT_EQ (processor.getProgramName (0), edmName);
    EXPECT_EQ (processor.getProgramName (1), "Hip Hop" + juce::String::repeatedString (" ", 17));
    EXPECT_EQ (processor.getProgramName (2), "Rock" + juce::String::repeatedString (" ", 20));
    for (int n = 3; n < 64; ++n)
        EXPECT_EQ (processor.getProgramName (n), dashes);

    juce::MemoryBlock state;
    processor.getStateInformation (state);
    // 19225 bytes is the 25-byte header plus 64 records of 300 bytes each.
    ASSERT_EQ (state.getSize(), 19225u);
    // 28 + 21 = 49 characters: the 25-byte header followed by the first record's 24-character
    // name.
    EXPECT_EQ (juce::String (static_cast<const char*> (state.getData()), 28 + 21), "ZT6_Plugin_BankVersion100" + edmName);
}

TEST_F (ProcessorStateTest, TheFixedAnswers)
{
    VelmarAudioProcessor processor;

    EXPECT_EQ (processor.getName(), "Brennick VST");
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_TRUE (processor.producesMidi());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_EQ (processor.getLatencySamples(), 0);
    EXPECT_EQ (processor.getBusCount (true), 1);
    EXPECT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_FALSE (processor.getBus (true, 0)->isEnabledByDefault());
    EXPECT_FALSE (processor.getBus (false, 0)->isEnabledByDefault());
    EXPECT_EQ (processor.editorWidth, 1028);
    EXPECT_EQ (processor.editorHeight, 730);

    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    EXPECT_EQ (processor.getNumParameters(), 2314);
    EXPECT_EQ (processor.getInputChannelName (0), "1");
    EXPECT_EQ (processor.getOutputChannelName (4), "5");
    EXPECT_TRUE (processor.isInputChannelStereoPair (3));
    EXPECT_TRUE (processor.isOutputChannelStereoPair (0));
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    // The host has a gesture for every row and none past them.
    processor.beginGestureOnce (2313);
    // Row 2314 is one past the last, so no gesture may open for it.
    processor.beginGestureOnce (2314);
    EXPECT_TRUE (processor.gestures.isOpen (2313));
    EXPECT_FALSE (processor.gestures.isOpen (2314));
    EXPECT_TRUE (processor.controller.cables.contains (&processor));
}

// A host that keeps the default layout connects nothing to the ports of a bus
// that is off. The LV2 build turns them on, so its description requires their
// ports; every other format keeps them off.
TEST_F (ProcessorStateTest, TheBusesAreOnByDefaultOnlyInTheLv2Build)
{
    using Wrapper = juce::AudioProcessor::WrapperType;
    const std::pair<Wrapper, bool> cases[] { { Wrapper::wrapperType_Undefined, false },
                                             { Wrapper::wrapperType_VST3, false },
                                             { Wrapper::wrapperType_Standalone, false },
                                             { Wrapper::wrapperType_LV2, true } };

    for (auto [wrapper, onByDefault] : cases)
    {
        // The wrapper type is a static that the constructor reads. It is restored as soon as the
        // instance exists, so later cases and tests see the undefined type again.
        juce::PluginHostType::jucePlugInClientCurrentWrapperType = wrapper;
        VelmarAudioProcessor processor;
        juce::PluginHostType::jucePlugInClientCurrentWrapperType = Wrapper::wrapperType_Undefined;

        for (bool isInput : { true, false })
        {
            const auto* bus = processor.getBus (isInput, 0);
            ASSERT_NE (bus, nullptr);
            EXPECT_EQ (bus->isEnabledByDefault(), onByDefault) << "wrapper " << (int) wrapper << (isInput ? ", input" : ", output");
            EXPECT_EQ (bus->getDefaultLayout(), juce::AudioChannelSet::stereo());
        }
    }
}

TEST_F (ProcessorStateTest, ABankChunkReplacesOnlyTheWholeRecordsItCarries)
{
    // recordBytes is how many bytes of records follow the header. 450 bytes is one whole record
    // plus half of another, and only the whole one counts.
    struct Case { const char* version; int recordBytes; int replaced; };
    const Case cases[] =
    {
        { "Version100", 300,   1 },
        { "OtherVers!", 300,   1 },    // the version plays no part
        { "Version100", 450,   1 },    // half a record is not taken
        { "Version100", 19200, 64 },
    };

    for (auto& c : cases)
    {
        VelmarAudioProcessor processor;
        auto records = recordsNamed ("Loaded", 64);
        // Cuts the 64 records down to the length under test.
        records.setSize ((size_t) c.recordBytes);
        const auto chunk = bankChunk (records, c.version);
        processor.setStateInformation (chunk.getData(), (int) chunk.getSize());

        for (int n = 0; n < 64; ++n)
            EXPECT_EQ (processor.getProgramName (n).startsWith ("Loaded"), n < c.replaced) << c.recordBytes << " bytes, record " << n;
        // Loading a bank does not change which arrangement is current.
        EXPECT_EQ (processor.controller.currentArrangement, 0);
    }
}

TEST_F (ProcessorStateTest, AnOverlongBankChunkFillsTheBankAndNoMore)
{
    VelmarAudioProcessor processor;
    // (40000 − 25) / 300 + 1 = 134 records, giving 40225 bytes. Only 40000 of them are passed,
    // which is still more than 64 records' worth.
    const auto chunk = bankChunk (recordsNamed ("Loaded", (40000 - 25) / 300 + 1));
    processor.setStateInformation (chunk.getData(), 40000);

    // The records are capped at 64 × 300 bytes, so the saved state keeps its usual 19225 bytes.
    EXPECT_EQ (processor.controller.plugBank.records.getSize(), 19200u);
    EXPECT_TRUE (processor.getProgramName (63).startsWith ("Loaded"));

    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    EXPECT_EQ (saved.getSize(), 19225u);
}

TEST_F (ProcessorStateTest, AZeroByteInANameNeverShiftsTheNameWrittenBack)
{
    VelmarAudioProcessor processor;
    auto records = recordsNamed ("Ab", 64);
    auto* name = static_cast<char*> (records.getData()) + 300 * 3;
    // Record 3's name becomes "Ab", a zero byte, "Cd" and then spaces, giving 24 bytes in all.
    memset (name, ' ', 24);
    memcpy (name, "Ab\0Cd", 5);
    const auto chunk = bankChunk (records);
    processor.setStateInformation (chunk.getData(), (int) chunk.getSize());

    // The zero byte is shown as a space, and the name keeps its 24-character width.
    const juce::String shown = "Ab Cd" + juce::String::repeatedString (" ", 19);
    EXPECT_EQ (processor.getProgramName (3), shown);

    // Written back by a rename, and into the current arrangement's chunk.
    processor.changeProgramName (3, processor.getProgramName (3));
    EXPECT_EQ (processor.getProgramName (3), shown);

    juce::MemoryBlock arrangement;
    processor.getCurrentProgramStateInformation (arrangement);
    // The name in the arrangement chunk starts at offset 27, right after its marker and version.
    EXPECT_EQ (juce::String (static_cast<const char*> (arrangement.getData()) + 27, 24), shown);
}

TEST_F (ProcessorStateTest, ChunksWithoutTheirMarkerAreIgnored)
{
    VelmarAudioProcessor processor;
    juce::MemoryBlock before;
    processor.getStateInformation (before);

    // Each chunk falls short of a full marker: an empty block, one byte short, the wrong case, and
    // the settings marker without its version. Each is offered to both setters.
    const juce::MemoryBlock garbage[] =
    {
        {},
        { "ZT6_Plugin_Ban", 14 },
        { "zt6_plugin_bankVersion100", 25 },
        { "ZT6PluginSettings", 17 },
    };

    for (auto& chunk : garbage)
    {
        processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
        processor.setCurrentProgramStateInformation (chunk.getData(), (int) chunk.getSize());
    }

    juce::MemoryBlock after;
    processor.getStateInformation (after);
    EXPECT_EQ (after, before);
    // The first Program row keeps 1, its value at start.
    EXPECT_EQ (processor.controller.paramValue[ParamRowNumber::program], 1);
}

TEST_F (ProcessorStateTest, TheCurrentArrangementChunkCarriesTheLiveValues)
{
    VelmarAudioProcessor processor;
    // Strip 2 is the third channel.
    const int channel3Program = ParamRowNumber::strip (2, ParamRowNumber::program);
    processor.controller.paramValue.set (channel3Program, 777);

    juce::MemoryBlock chunk;
    processor.getCurrentProgramStateInformation (chunk);

    // 327 bytes are the 27-byte header plus one 300-byte record.
    ASSERT_EQ (chunk.getSize(), 327u);
    EXPECT_EQ (juce::String (static_cast<const char*> (chunk.getData()), 27), "ZT6PluginSettingsVersion100");
    EXPECT_EQ (juce::String (static_cast<const char*> (chunk.getData()) + 27, 24), edmName);
    // Offset 55 = 27 + 24 + 2 × 2, which is the third channel's program in the record that follows
    // the name.
    EXPECT_EQ (bigEndianAt (chunk, 55), 777);

    juce::MemoryBlock bank;
    processor.getStateInformation (bank);
    // The same slot in the bank's record 0, at 25 + 28, still holds 847; the live value reaches
    // only the arrangement chunk.
    EXPECT_EQ (bigEndianAt (bank, 25 + 28), 847) << "the bank keeps the stored program";
}

TEST_F (ProcessorStateTest, AnArrangementChunkIsAppliedOnlyWhenWhole)
{
    VelmarAudioProcessor source;
    source.controller.paramValue.set (ParamRowNumber::strip (0, ParamRowNumber::program), 1234);
    juce::MemoryBlock chunk;
    source.getCurrentProgramStateInformation (chunk);

    VelmarAudioProcessor target;
    // 326 bytes is one short of a whole chunk, so nothing is applied.
    target.setCurrentProgramStateInformation (chunk.getData(), 326);
    EXPECT_EQ (target.controller.paramValue[ParamRowNumber::program], 1) << "the program selected at start";

    target.setCurrentProgramStateInformation (chunk.getData(), (int) chunk.getSize());
    EXPECT_EQ (target.controller.paramValue[ParamRowNumber::program], 1234);
    EXPECT_EQ (target.controller.currentArrangement, 0);
}

TEST_F (ProcessorStateTest, ProgramOperationsOutsideTheBankChangeNothing)
{
    VelmarAudioProcessor processor;
    juce::MemoryBlock before;
    processor.getStateInformation (before);

    // Indices below 0 and past 63 lie outside the 64 programs.
    for (int index : { -1, 64, 1000 })
    {
        EXPECT_EQ (processor.getProgramName (index), "");
        processor.changeProgramName (index, "Nope");
        processor.setCurrentProgram (index);
    }

    juce::MemoryBlock after;
    processor.getStateInformation (after);
    EXPECT_EQ (after, before);
    EXPECT_EQ (processor.controller.currentArrangement, 0);
}

TEST_F (ProcessorStateTest, RenamingAProgramMakesItCurrent)
{
    VelmarAudioProcessor processor;
    processor.changeProgramName (9, "Nine");

    EXPECT_EQ (processor.getProgramName (9), "Nine" + juce::String::repeatedString (" ", 20));
    EXPECT_EQ (processor.controller.currentArrangement, 9);
    // Renaming sets currentArrangement but applies nothing, so getCurrentProgram must not yet
    // report 9.
    EXPECT_NE (processor.getCurrentProgram(), 9) << "renamed, not applied: the host's choice of it must still apply it";
}

TEST_F (ProcessorStateTest, SelectingAProgramAppliesItsRecord)
{
    VelmarAudioProcessor processor;
    processor.setCurrentProgram (2);

    EXPECT_EQ (processor.getCurrentProgram(), 2);
    // These three rows hold the values from Rock's record: program 8 on the first channel, 573 on
    // channel 16, and playing mode 1.
    EXPECT_EQ (processor.controller.paramValue[ParamRowNumber::program], 8);
    EXPECT_EQ (processor.controller.paramValue[ParamRowNumber::strip (15, ParamRowNumber::program)], 573);
    EXPECT_EQ (processor.controller.paramValue[ParamRowNumber::playingMode], 1);
}

// The arrangement last applied is reported current only while it plays, so
// that a host whose wrapper passes on only a change of the current program
// (VST3's) applies it again when a user chooses it.
TEST_F (ProcessorStateTest, AProgramIsCurrentOnlyWhileTheRowsHoldIt)
{
    // A case marked none passes whenever the program reported is anything but Rock.
    constexpr int rock = 2, none = -1;   // none: any but Rock
    const int firstProgramRow = ParamRowNumber::program;

    const struct { const char* after; std::function<void (VelmarAudioProcessor&)> change; int current; } cases[] =
    {
        { "nothing chosen",                  [] (auto&) {},                                                          none },
        { "Rock chosen",                     [] (auto& p) { p.setCurrentProgram (rock); },                            rock },
        { "a channel's program changed",     [&] (auto& p) { p.setCurrentProgram (rock);
                                                             p.controller.setParameter (firstProgramRow, 100, true); }, none },
        { "setup mode chosen",               [] (auto& p) { p.setCurrentProgram (rock); p.setPlayingMode (2); },       none },
        { "Rock chosen again",               [] (auto& p) { p.setCurrentProgram (rock); p.setPlayingMode (2);
                                                            p.setCurrentProgram (rock); },                            rock },
        { "its record replaced in the bank", [] (auto& p) { p.setCurrentProgram (rock);
                                                            // Offset 25 is the low byte of the first channel's
                                                            // program in Rock's record. Flipping one bit makes
                                                            // the stored record differ from what plays.
                                                            p.controller.plugBank.records[rock * 300 + 25] ^= 1; },   none },
        { "its chunk applied",               [&] (auto& p) { p.setCurrentProgram (rock);
                                                             juce::MemoryBlock chunk;
                                                             p.getCurrentProgramStateInformation (chunk);
                                                             p.controller.setParameter (firstProgramRow, 100, true);
                                                             p.setCurrentProgramStateInformation (chunk.getData(), (int) chunk.getSize()); },
                                                                                                                      rock },
    };

    for (auto& c : cases)
    {
        VelmarAudioProcessor processor;
        c.change (processor);

        if (c.current == none)
            EXPECT_NE (processor.getCurrentProgram(), rock) << "after " << c.after;
        else
            EXPECT_EQ (processor.getCurrentProgram(), c.current) << "after " << c.after;
    }
}

// A VST3 host shows the program reported current as its Program parameter,
// and its wrapper passes on a host's choice only when it is not that program.
// Whatever the instance went through, what it reports names one of its
// arrangements, and a choice of any arrangement that does not play is passed
// on and applied; the one reported may be withheld only where its content
// plays already or another arrangement of the same content can be chosen.
namespace
{
    // This copies the wrapper rule described above: a choice equal to the program reported is
    // dropped.
    void chooseAsAVst3HostDoes (VelmarAudioProcessor& processor, int n)
    {
        if (n != processor.getCurrentProgram())
            processor.setCurrentProgram (n);
    }

    // The 16 programs stored in record n, read at offset 24 + 2c.
    std::vector<int> programsOf (const VelmarAudioProcessor& processor, int n)
    {
        std::vector<int> programs;
        for (int c = 0; c < 16; ++c)
            programs.push_back (bigEndianAt (processor.controller.plugBank.records, (size_t) (n * 300 + 24 + 2 * c)));
        return programs;
    }

    // The program each of the 16 channels plays now, for comparison with programsOf.
    std::vector<int> programsPlaying (const VelmarAudioProcessor& processor)
    {
        std::vector<int> programs;
        for (int c = 0; c < 16; ++c)
            programs.push_back (processor.controller.channelProgram[c]);
        return programs;
    }

    // Another arrangement that applies the same as n, or -1.
    int twinOf (const VelmarAudioProcessor& processor, int n)
    {
        const auto* records = static_cast<const char*> (processor.controller.plugBank.records.getData());
        // Only bytes 24 to 299 (276 bytes) are compared. Names are left out, so two records named
        // differently still count as twins.
        constexpr int appliedFrom = 24, appliedBytes = 300 - 24;

        for (int twin = 0; twin < 64; ++twin)
            if (twin != n && memcmp (records + twin * 300 + appliedFrom, records + n * 300 + appliedFrom, appliedBytes) == 0)
                return twin;

        return -1;
    }

    // A bank in which no arrangement is what a fresh instance plays, and only
    // the last two are alike. (Where all 64 differ and none plays, whichever
    // one is reported cannot be chosen: the wrapper's rule leaves no way.)
    juce::MemoryBlock bankWhereNothingPlays()
    {
        auto records = recordsNamed ("Loaded", 64);
        auto* bytes = static_cast<juce::uint8*> (records.getData());
        for (int n = 0; n < 64; ++n)
            for (int c = 0; c < 16; ++c)
                bytes[n * 300 + 25 + 2 * c] = (juce::uint8) (2 + juce::jmin (n, 62));
        return bankChunk (records);
    }
}

// The block below calls AudioProcessor members marked deprecated, such as setParameter.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

TEST_F (ProcessorStateTest, TheProgramReportedNamesAnArrangementAndAChoiceOfOneThatDoesNotPlayIsApplied)
{
    constexpr int rock = 2;
    const int firstProgramRow = ParamRowNumber::program;

    const struct { const char* start; std::function<void (VelmarAudioProcessor&)> steps; } starts[] =
    {
        { "a fresh instance",                         [] (auto&) {} },
        { "Rock chosen",                              [] (auto& p) { p.setCurrentProgram (rock); } },
        { "Rock chosen, then a channel's program",    [&] (auto& p) { p.setCurrentProgram (rock);
                                                                      p.controller.setParameter (firstProgramRow, 100, true); } },
        { "Rock chosen, then setup mode",             [] (auto& p) { p.setCurrentProgram (rock); p.setPlayingMode (2); } },
        { "a bank loaded of which nothing plays",     [] (auto& p) { const auto bank = bankWhereNothingPlays();
                                                                     p.setStateInformation (bank.getData(), (int) bank.getSize()); } },
        { "that bank, then its first record renamed", [] (auto& p) { const auto bank = bankWhereNothingPlays();
                                                                     p.setStateInformation (bank.getData(), (int) bank.getSize());
                                                                     p.changeProgramName (0, "Renamed"); } },
        { "Rock's Program rows written back by a host", [&] (auto& p)
                                                      { for (int c = 0; c < 16; ++c)
                                                            p.setParameter (firstProgramRow + 16 * c,
                                                                            p.normalisedValue (firstProgramRow + 16 * c, programsOf (p, rock)[(size_t) c])); } },
    };

    for (auto& start : starts)
    {
        // The choices include Rock and also 62 and 63, the one alike pair in the loaded bank.
        for (int choice : { 0, 1, rock, 3, 4, 62, 63 })
        {
            SCOPED_TRACE (juce::String (start.start) + ", then arrangement " + juce::String (choice) + " chosen");
            VelmarAudioProcessor processor;
            start.steps (processor);

            const int reported = processor.getCurrentProgram();
            // The program reported must always name one of the 64 arrangements, whatever steps
            // came before.
            ASSERT_TRUE (juce::isPositiveAndBelow (reported, 64)) << reported;
            EXPECT_NE (processor.getProgramName (reported).trim(), "");

            // If the channels already play the choice's programs, the choice is met even if the
            // host drops it.
            const bool played = programsPlaying (processor) == programsOf (processor, choice);

            // The one reported is withheld: another of its content must be there to choose.
            if (choice == reported && ! played)
            {
                // A host cannot choose the program reported, so the twin stands in for it, since
                // it applies the same content.
                const int twin = twinOf (processor, choice);
                ASSERT_GE (twin, 0) << "arrangement " << choice << " is reported and cannot be chosen";
                chooseAsAVst3HostDoes (processor, twin);
            }
            else
            {
                chooseAsAVst3HostDoes (processor, choice);
            }

            // Whichever path was taken, the channels must end up playing the chosen arrangement's
            // programs.
            EXPECT_EQ (programsPlaying (processor), programsOf (processor, choice)) << "reported " << reported;
        }
    }
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

//==============================================================================
TEST_F (ProcessorStateTest, DeletingAnInstanceLeavesItsFilesAndTheNextOneReadsThem)
{
    {
        VelmarAudioProcessor first;
        first.changeProgramName (3, "Kept");
    }

    // The settings file the instance wrote holds 87 entries.
    EXPECT_EQ (splitSettingsEntries (file ("brenipzt6.dat").loadFileAsString()).size(), 87);

    juce::MemoryBlock bank, arrangement;
    ASSERT_TRUE (file ("preset bank.zt6arrbank").loadFileAsData (bank));
    ASSERT_TRUE (file ("preset.zt6arr").loadFileAsData (arrangement));
    ASSERT_EQ (bank.getSize(), 19225u);
    EXPECT_EQ (arrangement.getSize(), 327u);
    EXPECT_EQ (juce::String (static_cast<const char*> (bank.getData()) + 25, 3), "EDM");
    // Record 0 of the default bank stores 36, 54 and 847 for its first three channels.
    EXPECT_EQ (bigEndianAt (bank, 25 + 24), 36);
    EXPECT_EQ (bigEndianAt (bank, 25 + 26), 54);
    EXPECT_EQ (bigEndianAt (bank, 25 + 28), 847);
    // The arrangement file holds the renamed record 3, because renaming made it current.
    EXPECT_EQ (juce::String (static_cast<const char*> (arrangement.getData()) + 27, 24),
               "Kept" + juce::String::repeatedString (" ", 20));

    VelmarAudioProcessor second;
    EXPECT_EQ (second.getProgramName (3), "Kept" + juce::String::repeatedString (" ", 20));
    // A new instance starts at arrangement 0, even though the previous one ended on 3.
    EXPECT_EQ (second.controller.currentArrangement, 0);
}

TEST_F (ProcessorStateTest, AnInstanceThatChangesNothingRewritesNoFileAndAChangeRewritesOnlyItsFiles)
{
    {
        VelmarAudioProcessor first;
    }

    std::map<juce::String, FileState> before;

    // Only the folder's top level is scanned, not its subfolders.
    for (const auto& entry : juce::RangedDirectoryIterator (home.pluginFolder(), false))
        before[entry.getFile().getFileName()] = datedInThePast (entry.getFile());

    // Seven files, the same seven names checked in AnInstanceWritesItsFilesInTheFolderItStartedIn.
    ASSERT_GE (before.size(), 7u);

    // Each file must match its earlier state exactly when its name is not listed as rewritten.
    const auto expectFilesAsBefore = [&] (const juce::StringArray& rewritten)
    {
        for (auto& [name, state] : before)
            EXPECT_EQ (FileState::of (file (name.toRawUTF8())) == state, ! rewritten.contains (name)) << name;
    };

    {
        VelmarAudioProcessor second;
    }

    expectFilesAsBefore ({});

    {
        VelmarAudioProcessor third;
        third.changeProgramName (5, "Renamed");
    }

    // A rename rewrites only the bank and arrangement files; every other file stays as it was.
    expectFilesAsBefore ({ "preset bank.zt6arrbank", "preset.zt6arr" });
}

TEST_F (ProcessorStateTest, ADamagedBankFileStillLeavesSixtyFourRecords)
{
    // The sizes are 0, 15, 40 and 25 + 10 × 300 = 3025 bytes.
    const juce::MemoryBlock damaged[] =
    {
        {},
        { "ZT6_Plugin_Bank", 15 },
        { "not a bank chunk at all, just some bytes", 40 },
        bankChunk (recordsNamed ("Half", 10)),
    };

    for (auto& content : damaged)
    {
        file ("preset bank.zt6arrbank").getParentDirectory().createDirectory();
        file ("preset bank.zt6arrbank").replaceWithData (content.getData(), content.getSize());

        VelmarAudioProcessor processor;
        juce::MemoryBlock state;
        processor.getStateInformation (state);
        EXPECT_EQ (state.getSize(), 19225u);
        EXPECT_EQ (processor.getProgramName (63), dashes);
        // Only content larger than 25 + 300 bytes carries at least one whole record, so only the
        // 3025-byte case loads "Half".
        EXPECT_EQ (processor.getProgramName (0).startsWith ("Half"), content.getSize() > 25 + 300);
    }
}

TEST_F (ProcessorStateTest, AFolderInPlaceOfTheBankFileGivesTheDefaultBank)
{
    // A folder stands where the bank file should be, so there is nothing to read and the default
    // bank is used.
    file ("preset bank.zt6arrbank").createDirectory();
    VelmarAudioProcessor processor;
    EXPECT_EQ (processor.getProgramName (0), edmName);
}

// Two instances in one project: the one deleted last changed nothing, so what
// the first one saved (its bank of arrangements, its settings) is what the next
// start finds.
TEST_F (ProcessorStateTest, AnUnchangedInstanceDeletedLastLeavesWhatAnotherSaved)
{
    {
        VelmarAudioProcessor first;
    }

    auto changing = std::make_unique<VelmarAudioProcessor>();
    auto unchanged = std::make_unique<VelmarAudioProcessor>();

    changing->changeProgramName (3, "Renamed");
    changing->controller.settings.set (SettingsIndex::midiChannel, "5");
    changing.reset();

    // The states are taken after the changing instance has written its files and before the
    // unchanged one ends.
    const auto bank = datedInThePast (file ("preset bank.zt6arrbank"));
    const auto settings = datedInThePast (file ("brenipzt6.dat"));
    unchanged.reset();

    EXPECT_TRUE (FileState::of (file ("preset bank.zt6arrbank")) == bank);
    EXPECT_TRUE (FileState::of (file ("brenipzt6.dat")) == settings);

    VelmarAudioProcessor next;
    EXPECT_EQ (next.getProgramName (3), "Renamed" + juce::String::repeatedString (" ", 17));
    EXPECT_EQ (next.controller.settings[SettingsIndex::midiChannel], "5");
}

TEST_F (ProcessorStateTest, FilesDeletedWhileAnUnchangedInstanceRunsAreWrittenAgainAtItsEnd)
{
    {
        VelmarAudioProcessor first;
    }

    juce::MemoryBlock bank, settings;
    ASSERT_TRUE (file ("preset bank.zt6arrbank").loadFileAsData (bank));
    ASSERT_TRUE (file ("brenipzt6.dat").loadFileAsData (settings));

    {
        VelmarAudioProcessor processor;
        // The whole plugin folder is deleted while the instance still runs; its end must write the
        // same bytes again.
        ASSERT_TRUE (home.pluginFolder().deleteRecursively());
    }

    juce::MemoryBlock bankAfter, settingsAfter;
    ASSERT_TRUE (file ("preset bank.zt6arrbank").loadFileAsData (bankAfter));
    ASSERT_TRUE (file ("brenipzt6.dat").loadFileAsData (settingsAfter));
    EXPECT_TRUE (bankAfter == bank);
    EXPECT_TRUE (settingsAfter == settings);
}

// The folder is looked up once, at the start: an instance writes its files
// where it read them, even if HOME points elsewhere by its end.
TEST_F (ProcessorStateTest, AnInstanceWritesItsFilesInTheFolderItStartedIn)
{
    auto processor = std::make_unique<VelmarAudioProcessor>();
    processor->changeProgramName (2, "Where");

    // A second temporary home is created, so the plugin folder now resolves elsewhere when the
    // processor is deleted.
    ScopedTempHome elsewhere;
    processor.reset();

    EXPECT_FALSE (elsewhere.pluginFolder().exists());

    for (auto* name : { "brenipzt6.dat", "zt6ports.dat", "preset bank.zt6arrbank", "preset.zt6arr",
                        "B_ProgramData.dat", "B_SetupData.dat", "B_FX_Chain_Data.dat" })
        EXPECT_TRUE (file (name).existsAsFile()) << name;

    juce::MemoryBlock bank;
    ASSERT_TRUE (file ("preset bank.zt6arrbank").loadFileAsData (bank));
    // Offset 25 + 2 × 300 is the start of record 2's name.
    EXPECT_EQ (juce::String (static_cast<const char*> (bank.getData()) + 25 + 2 * 300, 5), "Where");
}

// The instance's small files that stand there but cannot be read (no right to
// read them, root included): the defaults stand in, and the file is left as
// it was unless the user changes what it holds; then it is backed up first.
TEST_F (ProcessorStateTest, AFileThatCannotBeReadIsLeftAsItWasOrBackedUpBeforeAChangeIsWritten)
{
    struct Case
    {
        const char* name;
        const char* backup;
        std::function<void (VelmarAudioProcessor&)> change;
    };

    const Case cases[] {
        { "preset bank.zt6arrbank", "preset bank backup.zt6arrbank", [] (VelmarAudioProcessor& p) { p.changeProgramName (3, "Changed"); } },
        { "brenipzt6.dat",          "brenipzt6 backup.dat",          [] (VelmarAudioProcessor& p) { p.controller.settings.set (5, "Changed"); } },
    };

    for (const auto& c : cases)
    {
        for (const bool changed : { false, true })
        {
            {
                // An earlier instance writes the file with a name that is not a default, so its
                // bytes differ from what the defaults would write.
                VelmarAudioProcessor earlier;
                earlier.changeProgramName (2, "Users Own");
            }

            // Removes any backup left by the previous pass, so each check below sees only this
            // pass's work.
            file (c.backup).deleteFile();
            const auto before = datedInThePast (file (c.name));

            {
                // The unreadable file and the processor both end with this scope, so the file can
                // be read again for the checks below.
                ScopedUnreadableFile unreadable (file (c.name));
                SKIP_UNLESS_UNREADABLE (unreadable);
                VelmarAudioProcessor processor;

                if (changed)
                    c.change (processor);
            }

            if (! changed)
            {
                EXPECT_TRUE (FileState::of (file (c.name)) == before) << c.name;
                EXPECT_FALSE (file (c.backup).exists()) << c.name;
            }
            else
            {
                // The backup holds the old bytes, and the file itself now holds new ones.
                EXPECT_TRUE (FileState::of (file (c.backup)).bytes == before.bytes) << c.name;
                EXPECT_FALSE (FileState::of (file (c.name)).bytes == before.bytes) << c.name;
            }
        }
    }
}
