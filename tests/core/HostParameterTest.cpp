#include <gtest/gtest.h>

#include <limits>

#include "core/OutputLatency.h"
#include "parameters/ParamTypes.h"
#include "support/HostEar.h"
#include "support/ProcessorRig.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    class HostParameterTest : public ::testing::Test
    {
    protected:
        void SetUp() override { processor.addListener (&ear); }
        void TearDown() override { processor.removeListener (&ear); }

        ProcessorRig rig;
        VelmarAudioProcessor& processor = *rig.processor;
        MidiCntrState& controller = rig.controller();
        HostEar ear;
    };
}

TEST_F (HostParameterTest, RowsAreNamedForTheHostWithTheirChannel)
{
    const std::pair<int, const char*> cases[] =
    {
        { 9, "Pan Ch.1" }, { 36, "Aux 1 Level Ch.3" }, { 0, "RFU Ch.1" }, { 330, "MIDI 74 Ch.1" },
        { 2303, "MIDI 127 Ch.16" }, { 2305, "Playing Mode" }, { 2304, "RFU Multi" }, { 2314, "" }, { -1, "" },
    };

    for (auto& [row, name] : cases)
        EXPECT_EQ (processor.getParameterName (row), name) << row;

    EXPECT_EQ (controller.getParameterName (9), "Pan");
    EXPECT_EQ (controller.getParameterName (330), "MIDI 74");
    EXPECT_EQ (controller.getParameterName (5000), "N -00");
}

TEST_F (HostParameterTest, ValuesAreShownInTheRowsDisplayFormat)
{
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
// default: it must be what the row started with, not the bottom of its range
// (-96 dB for a Level, hard left for a Pan).
TEST_F (HostParameterTest, AHostsResetToDefaultBringsBackTheValueTheRowStartedWith)
{
    for (int row = 0; row < processor.getNumParameters(); ++row)
        ASSERT_FLOAT_EQ (processor.getParameterDefaultValue (row), juce::jlimit (0.0f, 1.0f, processor.getParameter (row))) << row;

    const std::pair<int, float> rowsAndAnotherHostValue[] =
    {
        { ParamRowNumber::strip (0, ParamRowNumber::level), 0.0f },
        { ParamRowNumber::strip (2, ParamRowNumber::pan), 1.0f },
        { ParamRowNumber::strip (1, 4), 1.0f },                      // Aux 1 Level
        { ParamRowNumber::strip (15, 7), 0.0f },                     // Aux 2 Level
        { ParamRowNumber::strip (4, 1), 0.0f },                      // Insert Out
        { ParamRowNumber::strip (3, 12), 1.0f },                     // Solo
        { ParamRowNumber::controller (0, 74), 1.0f },
        { ParamRowNumber::playingMode, 1.0f },
        { ParamRowNumber::multiProgNo, 0.5f },
    };

    for (auto [row, otherValue] : rowsAndAnotherHostValue)
    {
        const int started = controller.paramValue[row];
        const float declared = processor.getParameterDefaultValue (row);

        processor.setParameter (row, otherValue);
        ASSERT_NE (controller.paramValue[row], started) << row << " moved away first";
        EXPECT_FLOAT_EQ (processor.getParameterDefaultValue (row), declared) << row << ": the default stays what it was";

        processor.setParameter (row, declared);
        EXPECT_EQ (controller.paramValue[row], started) << row << " reset";
    }

    const int level = ParamRowNumber::strip (0, ParamRowNumber::level);
    processor.setParameter (level, processor.getParameterDefaultValue (level));
    EXPECT_EQ (processor.getParameterText (level), processor.controller.objects.parameterValueText (ParamFormat::levelDb, 0))
        << "a fresh instance's Level is 0 dB";
}

TEST_F (HostParameterTest, HostValuesAreNormalisedOverTheRowsRange)
{
    controller.paramValue.set (9, 0);
    controller.paramValue.set (11, 0);
    EXPECT_FLOAT_EQ (processor.getParameter (9), 0.5f);                      // Pan 0 in −64..64
    EXPECT_FLOAT_EQ (processor.getParameter (2305), 0.0f);                   // Playing Mode 1 in 1..2
    EXPECT_LT (processor.getParameter (11), 0.0f);                           // Program 0 lies below its minimum
    EXPECT_EQ (processor.getParameter (2314), 0.0f);
}

TEST_F (HostParameterTest, AutomationRoundsHalvesToEvenAndStoresSendsAndEchoes)
{
    processor.setParameter (9, 0.5f);
    EXPECT_EQ (controller.paramValue[9], 0);

    processor.setParameter (12, 0.5f);                                        // Solo: 0.5 goes to 0
    EXPECT_EQ (controller.paramValue[12], 0);

    processor.setParameter (256 + 7, 0.5f);                                   // 63.5 goes to 64
    EXPECT_EQ (controller.paramValue[256 + 7], 64);
    EXPECT_EQ (rig.receivedBytes().back(), (std::vector<int> { 0xB0, 7, 64 }));

    processor.setParameter (2305, 1.0f);
    EXPECT_EQ (controller.paramValue[2305], 2);
    const auto sentBefore = rig.receivedBytes().size();
    processor.setParameter (2305, 1.0f);
    EXPECT_EQ (rig.receivedBytes().size(), sentBefore) << "an unchanged value does nothing";

    const auto echoes = controller.paramEvents.takeAll();
    EXPECT_EQ (echoes.getLast(), MidiCntrState::parameterEchoWord (2305, 2));
}

TEST_F (HostParameterTest, HostValuesThatAreNoNumberAreIgnoredAndFarOnesSaturate)
{
    constexpr int pan = 9, level = 10, bank = 14, number = 15;
    constexpr float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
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
    controller.paramValue.set (14, 2);
    controller.programChangeAutomation = false;
    processor.setParameter (15, 5.0f / 127.0f);
    EXPECT_EQ (controller.paramValue[15], 1) << "program 1, selected at start, stays";
    EXPECT_TRUE (rig.receivedBytes().empty());

    controller.programChangeAutomation = true;
    const int programBefore = controller.paramValue[11];
    processor.setParameter (15, 5.0f / 127.0f);
    EXPECT_EQ (controller.paramValue[15], 5);
    EXPECT_EQ (controller.paramValue[11], programBefore) << "the Program row keeps its value";
    EXPECT_EQ (rig.receivedBytes(), (std::vector<std::vector<int>> { { 0xF0, 0x07, 0x46, 0x01, 0x00, 0x20, 0, 2, 5, 0xF7 } }));
    EXPECT_EQ (controller.paramEvents.takeAll(), juce::Array<juce::int64> ({ MidiCntrState::parameterEchoWord (11, 261) }));
}

TEST_F (HostParameterTest, SetupBankAndNumberRowsSendTheWholeSetupNumber)
{
    processor.setParameter (2312, 2.0f / 31.0f);

    EXPECT_EQ (controller.paramValue[2312], 2);
    EXPECT_EQ (controller.paramValue[2304], 1) << "the setup row itself keeps its value";
    EXPECT_EQ (rig.receivedBytes(), (std::vector<std::vector<int>> { { 0xF0, 0x07, 0x46, 0x01, 0x00, 0x11, 2, 1, 0xF7 } }));
}

TEST_F (HostParameterTest, EditorEditsGoThroughTheHostWithOneGesturePerRow)
{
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
    controller.handleControllerChange (0, 74, 33);
    processor.changeListenerCallback (controller.paramHandler.get());

    ASSERT_EQ (ear.changes.size(), 1);
    EXPECT_EQ (ear.changes[0].first, 256 + 74);
    EXPECT_FLOAT_EQ (ear.changes[0].second, 33.0f / 127.0f);
    EXPECT_TRUE (rig.receivedBytes().empty()) << "the stored value is not sent back";
    EXPECT_TRUE (controller.hostParamRows.isEmpty());

    processor.changeListenerCallback (nullptr);
    EXPECT_EQ (ear.changes.size(), 1);
}

TEST (OutputLatency, ByModeAndSampleRate)
{
    UserLatencyTable user, onlyTwoSet;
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

    EXPECT_EQ (outputLatencyMs (400, onlyTwoSet, 0), 0);
    EXPECT_EQ (outputLatencyMs (0, onlyTwoSet, 4), 0);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
