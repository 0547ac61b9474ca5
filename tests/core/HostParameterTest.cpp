/*
 * Checks how the processor presents its parameter rows to a host: names, display text, declared
 * defaults, normalisation, host writes, editor edits and controller-side changes, plus the output
 * latency lookup. Most tests share a ProcessorRig that owns the processor and its controller state
 * and records the bytes the instrument receives. A HostEar is attached in SetUp and detached in
 * TearDown to record the gestures and value changes the host is told of. Rows are addressed by
 * number, with strip rows first, controller rows from 256, and the global rows after them.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "core/OutputLatency.h"
#include "parameters/ParamTypes.h"
#include "support/ChangedProgramBank.h"
#include "support/HostEar.h"
#include "support/MessagePump.h"
#include "support/ProcessorRig.h"

// The tests call the index-based parameter methods, which JUCE marks deprecated, so those warnings
// are silenced up to the matching end macro.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    // The factory bank in the source tree, used to write changed user programs into a temporary
    // home.
    juce::File factoryPrograms() { return juce::File (ZT6_SOURCE_DIR).getChildFile ("src/resources/banks/factory_programs.bin"); }

    class HostParameterTest : public ::testing::Test
    {
    protected:
        // The ear must be detached before the fixture's members go, because it is destroyed before
        // the rig that owns the processor.
        void SetUp() override { processor.addListener (&ear); }
        void TearDown() override { processor.removeListener (&ear); }

        ProcessorRig rig;
        // This binds into the rig, so rig has to stay declared before these references, since
        // members initialise in declaration order.
        VelmarAudioProcessor& processor = *rig.processor;
        MidiCntrState& controller = rig.controller();
        HostEar ear;
    };
}

TEST_F (HostParameterTest, RowsAreNamedForTheHostWithTheirChannel)
{
    // The names fit channel × 16 + control for strip rows and 256 + channel × 128 + controller for
    // controller rows: 36 is channel 3, control 4, and 2303 is channel 16, controller 127. Rows
    // 2304 and 2305 are global, while 2314 and -1 lie outside and get an empty name.
    const std::pair<int, const char*> cases[] =
    {
        { 9, "Pan Ch.1" }, { 36, "Aux 1 Level Ch.3" }, { 0, "RFU Ch.1" }, { 330, "MIDI 74 Ch.1" },
        { 2303, "MIDI 127 Ch.16" }, { 2305, "Playing Mode" }, { 2304, "RFU Multi" }, { 2314, "" }, { -1, "" },
    };

    for (auto& [row, name] : cases)
        EXPECT_EQ (processor.getParameterName (row), name) << row;

    // The controller's own names carry no channel suffix, and a row beyond the range still gets a
    // non-empty name, unlike the processor's empty one.
    EXPECT_EQ (controller.getParameterName (9), "Pan");
    EXPECT_EQ (controller.getParameterName (330), "MIDI 74");
    EXPECT_EQ (controller.getParameterName (5000), "N -00");
}

TEST_F (HostParameterTest, ValuesAreShownInTheRowsDisplayFormat)
{
    // Pan -12 shows as "L: 12". Bank row 14 at 2 shows one-based as "Bank 3", and number row 15 at
    // 5 combines with it into program 2 × 128 + 5 = 261.
    controller.paramValue.set (9, -12);
    controller.paramValue.set (7, 0);
    controller.paramValue.set (14, 2);
    controller.paramValue.set (15, 5);

    EXPECT_EQ (processor.getParameterText (9), "L: 12");
    EXPECT_EQ (processor.getParameterText (7), "OFF");
    EXPECT_EQ (processor.getParameterText (2305), "PROGRAM");
    EXPECT_EQ (processor.getParameterText (14), "Bank 3");
    EXPECT_EQ (processor.getParameterText (15), "261 " + controller.objects.programBank->programName (261));
    EXPECT_EQ (processor.getParameterText (2314), "");
}

TEST_F (HostParameterTest, AFreshInstanceStartsEveryChannelNearTheCentreAtAModestLevel)
{
    for (int channel = 0; channel < 16; ++channel)
    {
        const int panRow = ParamRowNumber::strip (channel, ParamRowNumber::pan);
        const int pan = controller.paramValue[panRow];
        const int level = controller.paramValue[ParamRowNumber::strip (channel, ParamRowNumber::level)];

        EXPECT_TRUE (pan >= -20 && pan <= 20) << channel << ": " << pan;
        EXPECT_EQ (processor.getParameterText (panRow), pan == 0 ? "< 0 >" : (pan < 0 ? "L: " : "R: ") + juce::String (std::abs (pan)))
            << channel;
        EXPECT_TRUE (level >= -12 && level <= 0) << channel << ": " << level;
    }
}

// A host's reset to default (a double-click in most DAWs) sends the declared
// default: what a fresh instance shows with the factory banks, not the bottom
// of the row's range (-96 dB for a Level, hard left for a Pan), and not what
// the user's own program 1 holds either, for the LV2 description declares
// its defaults once, at build time, for every home.
TEST_F (HostParameterTest, EveryRowDeclaresWhatAFreshInstanceShowsWithTheFactoryBanks)
{
    // The fixture's home holds no bank data file, so these values are what the factory banks give
    // a fresh instance.
    const auto factory = controller.paramValue.snapshot();   // the fixture's home holds no bank data file
    const auto factoryDefault = [this, &factory] (int row) { return juce::jlimit (0.0f, 1.0f, processor.normalisedValue (row, factory[row])); };

    // The temporary home must exist before the instance is built so that the instance loads the
    // changed user programs; it is destroyed after the instance.
    ScopedTempHome changedHome;
    ChangedProgramBank::writeInto (changedHome.home(), factoryPrograms());
    VelmarAudioProcessor changed;
    auto& changedValues = changed.controller.paramValue;

    for (int row = 0; row < processor.getNumParameters(); ++row)
    {
        // ASSERT stops at the first mismatching row rather than reporting one failure for each of
        // the thousands of rows.
        ASSERT_FLOAT_EQ (processor.getParameterDefaultValue (row), factoryDefault (row)) << row;
        ASSERT_FLOAT_EQ (changed.getParameterDefaultValue (row), factoryDefault (row)) << row;
    }

    // Control 4 is the strip's Aux 1 Level, as row 36 is named above.
    const int level = ParamRowNumber::level, aux1Level = 4;
    const struct { const char* kind; int row, userValue; } rows[] =
    {
        { "Level, channel 1",        ParamRowNumber::strip (0, level),      ChangedProgramBank::level },
        { "Level, channel 16",       ParamRowNumber::strip (15, level),     ChangedProgramBank::level },
        { "Aux 1 Level, channel 3",  ParamRowNumber::strip (2, aux1Level),  ChangedProgramBank::aux1Level },
        { "Pan, channel 1",          ParamRowNumber::strip (0, ParamRowNumber::pan), factory[ParamRowNumber::strip (0, ParamRowNumber::pan)] },
        { "Program No., channel 5",  ParamRowNumber::strip (4, ParamRowNumber::programNumber), 1 },
        { "a controller, channel 1", ParamRowNumber::controller (0, 74),   factory[ParamRowNumber::controller (0, 74)] },
        { "Playing Mode",            ParamRowNumber::playingMode,          factory[ParamRowNumber::playingMode] },
    };

    for (auto& r : rows)
    {
        // The changed instance starts from the user's program 1, not from the factory values.
        EXPECT_EQ (changedValues[r.row], r.userValue) << r.kind << ": the instance shows the user's program 1";

        // A reset is only observable on rows where the user value differs from the factory one.
        if (r.userValue != factory[r.row])
        {
            // A host reset writes the declared default back through setParameter, which must land
            // on the factory value rather than the range's bottom.
            changed.setParameter (r.row, changed.getParameterDefaultValue (r.row));
            EXPECT_EQ (changedValues[r.row], factory[r.row]) << r.kind << ": reset to the factory value";
        }
    }

    const int level1 = ParamRowNumber::strip (0, level);
    // After the reset, channel 1's Level reads exactly as the controller formats 0 dB.
    EXPECT_EQ (changed.getParameterText (level1), changed.controller.objects.parameterValueText (ParamFormat::levelDb, 0))
        << "a fresh instance's Level is 0 dB";
}

// A host knows a row by its declared default until it hears otherwise: an
// instance whose rows start elsewhere tells the host with its first block.
TEST (HostParameterStart, RowsThatStartOffTheirDefaultsAreToldWithTheFirstBlock)
{
    ScopedTempHome home;
    ChangedProgramBank::writeInto (home.home(), factoryPrograms());
    VelmarAudioProcessor processor;
    HostEar ear;
    processor.addListener (&ear);
    // The guard detaches the ear on every exit, including a failed assertion.
    const juce::ScopeGuard stopListening { [&] { processor.removeListener (&ear); } };

    // These are the rows whose current host value differs from the declared default; the changed
    // bank moves every channel's Level and Aux 1 Level.
    std::map<int, float> offTheirDefaults;
    for (int row = 0; row < processor.getNumParameters(); ++row)
        if (const auto value = processor.getParameter (row); value != processor.getParameterDefaultValue (row))
            offTheirDefaults[row] = value;

    for (int channel = 0; channel < 16; ++channel)
        for (int control : { ParamRowNumber::level, 4 })
            EXPECT_EQ (offTheirDefaults.count (ParamRowNumber::strip (channel, control)), 1u) << channel << ", " << control;

    EXPECT_TRUE (ear.changes.isEmpty()) << "nothing is told before the host runs a block";

    processor.prepareToPlay (48000.0, 256);
    juce::AudioBuffer<float> audio (2, 256);
    juce::MidiBuffer midi;
    processor.processBlock (audio, midi);

    // After one block, the host has heard exactly these rows at these values, no more and no
    // fewer.
    EXPECT_EQ (ear.lastHeard(), offTheirDefaults);
}

TEST_F (HostParameterTest, HostValuesAreNormalisedOverTheRowsRange)
{
    controller.paramValue.set (9, 0);
    controller.paramValue.set (11, 0);
    EXPECT_FLOAT_EQ (processor.getParameter (9), 0.5f);                      // Pan 0 in −64..64
    EXPECT_FLOAT_EQ (processor.getParameter (2305), 0.0f);                   // Playing Mode 1 in 1..2
    EXPECT_EQ (processor.getParameter (11), 0.0f);                           // Program 0 lies below its minimum: the near end
    EXPECT_EQ (processor.getParameter (2314), 0.0f);
}

TEST_F (HostParameterTest, AutomationRoundsHalvesToEvenAndStoresSendsAndEchoes)
{
    // Host values are scaled to the row's range and rounded half to even. Pan 0.5 gives 0 exactly,
    // Solo's 0.5 gives 0, and controller 7's 0.5 × 127 = 63.5 gives 64.
    processor.setParameter (9, 0.5f);
    EXPECT_EQ (controller.paramValue[9], 0);

    processor.setParameter (12, 0.5f);                                        // Solo: 0.5 goes to 0
    EXPECT_EQ (controller.paramValue[12], 0);

    processor.setParameter (256 + 7, 0.5f);                                   // 63.5 goes to 64
    EXPECT_EQ (controller.paramValue[256 + 7], 64);
    // The stored controller value is also sent to the instrument as a channel 1 control change.
    EXPECT_EQ (rig.receivedBytes().back(), (std::vector<int> { 0xB0, 7, 64 }));

    processor.setParameter (2305, 1.0f);
    EXPECT_EQ (controller.paramValue[2305], 2);
    // Writing 1.0 again leaves row 2305 at 2, so no further bytes may go out.
    const auto sentBefore = rig.receivedBytes().size();
    processor.setParameter (2305, 1.0f);
    EXPECT_EQ (rig.receivedBytes().size(), sentBefore) << "an unchanged value does nothing";

    // takeAll drains the echo queue; its last word must be the Playing Mode echo.
    const auto echoes = controller.paramEvents.takeAll();
    EXPECT_EQ (echoes.getLast(), MidiCntrState::parameterEchoWord (2305, 2));
}

TEST_F (HostParameterTest, HostValuesThatAreNoNumberAreIgnoredAndFarOnesSaturate)
{
    constexpr int pan = 9, level = 10, bank = 14, number = 15;
    constexpr float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Automation is on so that the number row would send if a non-number got through.
    controller.programChangeAutomation = true;

    for (float nowhere : { nan, inf, -inf })
        for (int row : { pan, level, bank, number })
        {
            const int before = controller.paramValue[row];
            processor.setParameter (row, nowhere);
            EXPECT_EQ (controller.paramValue[row], before) << row << " " << nowhere;
        }
    EXPECT_TRUE (rig.receivedBytes().empty());

    // Far beyond either end, Pan goes to the instrument as its end (controller 10 at 127 or 0).
    const auto lastPanController = [this]
    {
        std::vector<int> last;
        for (auto& message : rig.receivedBytes())
            if (message.size() == 3 && message[0] == 0xB0 && message[1] == 10)
                last = message;
        return last;
    };

    // The stored Pan may lie beyond 64, yet the byte sent stays 127, and on the other side 0.
    processor.setParameter (pan, 1.0e12f);
    EXPECT_GT (controller.paramValue[pan], 64);
    EXPECT_EQ (lastPanController(), (std::vector<int> { 0xB0, 10, 127 }));
    processor.setParameter (pan, -1.0e12f);
    EXPECT_LT (controller.paramValue[pan], -64);
    EXPECT_EQ (lastPanController(), (std::vector<int> { 0xB0, 10, 0 }));

    // The rows whose values are combined further (control sequences, bank × 128 + number) hold them too.
    for (float far : { 1.0e12f, -1.0e12f, 3.0e38f })
        for (int row : { level, bank, number })
            processor.setParameter (row, far);

    // Data bytes only: a system-exclusive message keeps its closing F7.
    for (auto& message : rig.receivedBytes())
        for (size_t i = 1; i < message.size() - (message[0] == 0xF0 ? 1 : 0); ++i)
            EXPECT_LT (message[i], 0x80);
}

TEST_F (HostParameterTest, FxChainSlotsAreNotTakenFromTheHost)
{
    // Rows 0, 3, 6 and 83 (channel 6, control 3) are effect-chain slots; each gets a value
    // different from its own, yet keeps it and sends nothing.
    for (int row : { 0, 3, 6, 16 * 5 + 3 })
    {
        const int before = controller.paramValue[row];
        processor.setParameter (row, before == 0 ? 1.0f : 0.0f);
        EXPECT_EQ (controller.paramValue[row], before) << row;
    }
    EXPECT_TRUE (rig.receivedBytes().empty());
}

TEST_F (HostParameterTest, ProgramNumberRowsSendTheChannelsProgramOnlyWithAutomationOn)
{
    // Bank 2 with number 5 would be program 261; with automation off, the number write is dropped
    // and row 15 keeps its starting 1.
    controller.paramValue.set (14, 2);
    controller.programChangeAutomation = false;
    processor.setParameter (15, 5.0f / 127.0f);
    EXPECT_EQ (controller.paramValue[15], 1) << "program 1, selected at start, stays";
    EXPECT_TRUE (rig.receivedBytes().empty());

    controller.programChangeAutomation = true;
    const int programBefore = controller.paramValue[11];
    processor.setParameter (15, 5.0f / 127.0f);
    EXPECT_EQ (controller.paramValue[15], 5);
    EXPECT_EQ (controller.paramValue[11], programBefore) << "the Program row keeps its value until the program is shown";
    // The program select carries the channel, then bank 2 and number 5.
    EXPECT_EQ (rig.receivedBytes(), (std::vector<std::vector<int>> { { 0xF0, 0x07, 0x46, 0x01, 0x00, 0x20, 0, 2, 5, 0xF7 } }));
    EXPECT_TRUE (controller.paramEvents.takeAll().isEmpty()) << "the editor hears of a program only once the channel holds it";

    // The Program row follows only once the message thread shows the program, so messages are
    // pumped for up to ten seconds.
    ASSERT_TRUE (pumpMessagesUntil ([this] { return controller.paramValue[11] == 261; }, 10000));
    EXPECT_EQ (controller.paramEvents.takeAll(), juce::Array<juce::int64> ({ MidiCntrState::parameterEchoWord (11, 261) }));
}

TEST_F (HostParameterTest, SetupBankAndNumberRowsSendTheWholeSetupNumber)
{
    // 2 / 31 over a 0..31 range gives setup number row 2312 the value 2.
    processor.setParameter (2312, 2.0f / 31.0f);

    EXPECT_EQ (controller.paramValue[2312], 2);
    EXPECT_EQ (controller.paramValue[2304], 1) << "the setup row itself keeps its value";
    // The message carries the new value together with the setup row's unchanged 1.
    EXPECT_EQ (rig.receivedBytes(), (std::vector<std::vector<int>> { { 0xF0, 0x07, 0x46, 0x01, 0x00, 0x11, 2, 1, 0xF7 } }));
}

TEST_F (HostParameterTest, EditorEditsGoThroughTheHostWithOneGesturePerRow)
{
    // Two edits to one row open a single gesture and leave it open, while each edit is reported to
    // the host and sent to the instrument.
    processor.setParameterFromEditor (256 + 74, 90);
    processor.setParameterFromEditor (256 + 74, 91);

    EXPECT_EQ (controller.paramValue[256 + 74], 91);
    EXPECT_EQ (ear.gestures, juce::Array<int> ({ 256 + 74 }));
    ASSERT_EQ (ear.changes.size(), 2);
    EXPECT_FLOAT_EQ (ear.changes[1].second, 91.0f / 127.0f);
    EXPECT_EQ (rig.receivedBytes(), (std::vector<std::vector<int>> { { 0xB0, 74, 90 }, { 0xB0, 74, 91 } }));
    EXPECT_TRUE (processor.gestures.isOpen (256 + 74));
}

TEST_F (HostParameterTest, AProgramChosenInTheEditorIsSelectedAndQueuedAsBankAndNumber)
{
    const int programBefore = controller.paramValue[11];
    // 300 = 2 × 128 + 44, so the bank and number rows are queued with 2 and 44 rather than told to
    // the host at once.
    processor.setParameterFromEditor (11, 300);

    EXPECT_EQ (controller.channelProgram[0], 300);
    EXPECT_EQ (controller.hostParamRows, juce::Array<int> ({ 14, 15 }));
    EXPECT_EQ (controller.hostParamValues, juce::Array<int> ({ 2, 44 }));
    EXPECT_TRUE (ear.gestures.isEmpty());
    EXPECT_TRUE (ear.changes.isEmpty());
    EXPECT_EQ (controller.paramValue[11], 300) << "the selection shows the program in its row";
    EXPECT_NE (programBefore, 300);
}

TEST_F (HostParameterTest, TheSetupRowIsStoredAndToldToTheHostWithoutSending)
{
    processor.setParameterFromEditor (2304, 40);

    EXPECT_EQ (controller.paramValue[2304], 40);
    EXPECT_EQ (ear.changes.size(), 1);
    EXPECT_TRUE (rig.receivedBytes().empty());
}

TEST_F (HostParameterTest, ControllerSideChangesReachTheHostInTheChangeCallback)
{
    // A controller-side change is stored and reported only when the handler's change callback
    // runs, and it is never echoed to the instrument.
    controller.handleControllerChange (0, 74, 33);
    processor.changeListenerCallback (controller.paramHandler.get());

    ASSERT_EQ (ear.changes.size(), 1);
    EXPECT_EQ (ear.changes[0].first, 256 + 74);
    EXPECT_FLOAT_EQ (ear.changes[0].second, 33.0f / 127.0f);
    EXPECT_TRUE (rig.receivedBytes().empty()) << "the stored value is not sent back";
    EXPECT_TRUE (controller.hostParamRows.isEmpty());

    // A callback from any other broadcaster, here null, reports nothing.
    processor.changeListenerCallback (nullptr);
    EXPECT_EQ (ear.changes.size(), 1);
}

TEST (OutputLatency, ByModeAndSampleRate)
{
    UserLatencyTable user, onlyTwoSet;
    // Each user entry holds its index plus one, so a lookup that reads the user table shows which
    // entry it used.
    for (int i = 0; i < UserLatencyTable::size; ++i)
        user.set (i, i + 1);
    onlyTwoSet.set (0, 1);
    onlyTwoSet.set (1, 2);

    struct Case { int mode, code, expected; };
    const Case cases[] =
    {
        { 0, 0, 1 }, { 99, 5, 6 },
        { 400, 3, 7 },
        { 401, 0, 66 }, { 401, 5, 20 }, { 402, 1, 64 }, { 402, 3, 31 }, { 403, 0, 138 }, { 403, 4, 45 },
        { 402, 6, 0 }, { 404, 0, 0 }, { 100, 0, 0 },
    };

    for (auto& c : cases)
        EXPECT_EQ (outputLatencyMs (c.mode, user, c.code), c.expected) << c.mode << "/" << c.code;

    // With only two entries set, these lookups give 0.
    EXPECT_EQ (outputLatencyMs (400, onlyTwoSet, 0), 0);
    EXPECT_EQ (outputLatencyMs (0, onlyTwoSet, 4), 0);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
