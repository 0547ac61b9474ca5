#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <thread>

#include "parameters/ParamTypes.h"
#include "support/HostEar.h"
#include "support/MessagePump.h"
#include "support/ProcessorRig.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

// A program chosen anywhere (by the host, in the editor, on the instrument)
// changes many rows at once: the channel's strip, its Program row, the
// controllers its program assigns, and for an arrangement the global rows.
// The host hears every one of them, without a gesture, so that what it reads
// of each row is what the plug-in holds and it never writes a stale value back.
namespace
{
    constexpr int waitMs = 10000;

    int programRow (int channel)       { return ParamRowNumber::strip (channel, ParamRowNumber::program); }
    int programNumberRow (int channel) { return ParamRowNumber::strip (channel, ParamRowNumber::programNumber); }

    class HostProgramRowsTest : public ::testing::Test
    {
    public:
        void SetUp() override
        {
            processor.addListener (&ear);
            processor.prepareToPlay (48000.0, 64);
            playABlock();   // what the instance held at its start
        }

        void TearDown() override { processor.removeListener (&ear); }

        void playABlock()
        {
            juce::AudioBuffer<float> audio (2, 64);
            juce::MidiBuffer midi;
            processor.processBlock (audio, midi);
        }

        // Lets the message thread take what the change queued, then plays a block.
        void settle (const std::function<bool()>& changed)
        {
            ASSERT_TRUE (pumpMessagesUntil (changed, waitMs));
            ASSERT_TRUE (pumpMessagesPostedSoFar (waitMs));
            ASSERT_TRUE (pumpMessagesPostedSoFar (waitMs));
            playABlock();
        }

        // A row's value as the plug-in holds it, as a host reads it.
        float held (int row) { return processor.getParameter (row); }

        std::vector<float> heldRows()
        {
            std::vector<float> values;
            for (int row = 0; row < processor.getNumParameters(); ++row)
                values.push_back (held (row));
            return values;
        }

        // The rows whose value the host holds (its declared default, or the
        // last value it heard or set) is not the one the plug-in holds.
        std::vector<int> staleRows()
        {
            const auto heard = ear.lastHeard();
            std::vector<int> stale;

            for (int row = 0; row < processor.getNumParameters(); ++row)
            {
                auto hostHolds = processor.getParameterDefaultValue (row);

                if (auto set = setByHost.find (row); set != setByHost.end())
                    hostHolds = set->second;
                if (auto told = heard.find (row); told != heard.end())
                    hostHolds = told->second;

                if (hostHolds != held (row))
                    stale.push_back (row);
            }

            return stale;
        }

        void setAsTheHost (int row, float value)
        {
            processor.setParameter (row, value);
            setByHost[row] = value;
        }

        int programOf (int channel) { return controller.channelProgram[channel]; }

        // A condition that holds once the channel has taken the program.
        std::function<bool()> nowProgram (int channel, int program)
        {
            return [=] { return programOf (channel) == program; };
        }

        ProcessorRig rig;
        VelmarAudioProcessor& processor = *rig.processor;
        MidiCntrState& controller = rig.controller();
        HostEar ear;
        std::map<int, float> setByHost;
    };

}

namespace
{
    struct ProgramChange
    {
        const char* name;
        // Makes the change; returns a condition that holds once it is whole.
        std::function<std::function<bool()> (HostProgramRowsTest&)> make;
    };

    void PrintTo (const ProgramChange& change, std::ostream* out) { *out << change.name; }

    std::function<bool()> atOnce() { return [] { return true; }; }

    const ProgramChange programChanges[] =
    {
        { "an arrangement chosen by the host on its own thread",
          [] (HostProgramRowsTest& t)
          {
              std::thread ([&t] { t.processor.setCurrentProgram (2); }).join();
              return atOnce();
          } },
        { "an arrangement applied in the editor",
          [] (HostProgramRowsTest& t) { t.processor.applyArrangementFromEditor (1); return atOnce(); } },
        { "a program chosen in the editor",
          [] (HostProgramRowsTest& t) { t.processor.setParameterFromEditor (programRow (3), 300); return t.nowProgram (3, 300); } },
        { "a program shown by the editor's browser",
          [] (HostProgramRowsTest& t) { t.controller.selectProgram (25, 5); return t.nowProgram (5, 25); } },
        { "a program chosen on the instrument",
          [] (HostProgramRowsTest& t)
          {
              t.rig.instrument.send (juce::MidiMessage::programChange (2, 7));
              return t.nowProgram (1, 7);
          } },
        { "a program number set by the host",
          [] (HostProgramRowsTest& t)
          {
              t.controller.programChangeAutomation = true;
              std::thread ([&t] { t.setAsTheHost (programNumberRow (1), 10 / 127.0f); }).join();
              return t.nowProgram (1, 10);
          } },
    };

    class ProgramChangeTest : public HostProgramRowsTest,
                              public ::testing::WithParamInterface<ProgramChange>
    {
    };
}

TEST_P (ProgramChangeTest, EveryRowItTouchesReachesTheHostWithoutAGesture)
{
    const auto& change = GetParam();
    ASSERT_TRUE (staleRows().empty()) << "before the change";

    const auto before = heldRows();
    settle (change.make (*this));

    const auto after = heldRows();
    int rowsChanged = 0;
    for (size_t row = 0; row < after.size(); ++row)
        rowsChanged += after[row] != before[row] ? 1 : 0;

    EXPECT_GE (rowsChanged, 3) << "the change reached several rows";
    EXPECT_EQ (staleRows(), std::vector<int>());
    EXPECT_TRUE (ear.gestures.isEmpty()) << "no control was touched";
}

INSTANTIATE_TEST_SUITE_P (ProgramChosenAnywhere, ProgramChangeTest, ::testing::ValuesIn (programChanges),
                          [] (const ::testing::TestParamInfo<ProgramChange>& info)
                          {
                              auto name = juce::String (info.param.name).replaceCharacters (" ,'", "___");
                              return name.toStdString();
                          });

// The host sets a channel's Program No.: the channel plays that program, and
// shows it everywhere as a program chosen in the editor does.
TEST_F (HostProgramRowsTest, AProgramNumberSetByTheHostBecomesTheChannelsProgram)
{
    constexpr int channel = 1, program = 10;
    controller.programChangeAutomation = true;

    setAsTheHost (programNumberRow (channel), program / 127.0f);
    settle ([&] { return programOf (channel) == program; });

    EXPECT_EQ (controller.paramValue[programRow (channel)], program);
    EXPECT_EQ (processor.getParameterText (programRow (channel)), processor.getParameterText (programNumberRow (channel)))
        << "the Program row names the program the number row does";

    std::vector<int> stripSetByHost;
    for (int control = 0; control < ParamRowNumber::stripRowsPerChannel; ++control)
        stripSetByHost.push_back (controller.paramValue[ParamRowNumber::strip (channel, control)]);

    // The same program chosen in the editor, after another.
    processor.setParameterFromEditor (programRow (channel), 1);
    processor.setParameterFromEditor (programRow (channel), program);

    for (int control = 0; control < ParamRowNumber::stripRowsPerChannel; ++control)
        EXPECT_EQ (stripSetByHost[(size_t) control], controller.paramValue[ParamRowNumber::strip (channel, control)])
            << "strip control " << control;
}

// A host's program on a channel and an arrangement chosen in the plug-in
// meet: the later of the two stands, in the channel, in the rows the host
// holds and in what the instrument was sent last, whichever came first and
// even when the host's comes before the plug-in has told the host of the
// arrangement's rows.
namespace
{
    constexpr int edm = 0, hipHop = 1;
    constexpr int channel = 0, edmProgram = 36, hipHopProgram = 45, hostsProgram = 41;

    struct ProgramOrder
    {
        const char* name;
        std::function<void (HostProgramRowsTest&)> choose;
        int standing;
    };

    void PrintTo (const ProgramOrder& order, std::ostream* out) { *out << order.name; }

    // The host sets the channel's Program No. on its audio thread and plays a block there.
    void hostChooses (HostProgramRowsTest& t, int program)
    {
        std::thread ([&t, program]
        {
            t.setAsTheHost (programNumberRow (channel), (float) program / 127.0f);
            t.playABlock();
        }).join();
    }

    const ProgramOrder programOrders[] =
    {
        { "an arrangement, then the host's program",
          [] (HostProgramRowsTest& t) { t.processor.setCurrentProgram (edm); hostChooses (t, hostsProgram); },
          hostsProgram },
        { "the host's program, then an arrangement",
          [] (HostProgramRowsTest& t) { hostChooses (t, hostsProgram); t.processor.setCurrentProgram (edm); },
          edmProgram },
        { "two arrangements",
          [] (HostProgramRowsTest& t) { t.processor.setCurrentProgram (edm); t.processor.setCurrentProgram (hipHop); },
          hipHopProgram },
    };

    class ProgramOrderTest : public HostProgramRowsTest,
                             public ::testing::WithParamInterface<ProgramOrder>
    {
    public:
        // The program select the instrument received last on the channel, or 0.
        int lastProgramSent()
        {
            constexpr int programSelectCommand = 0x20;
            int last = 0;

            for (auto& message : rig.receivedBytes())
                if (message.size() == 10 && message[0] == 0xF0 && message[5] == programSelectCommand && message[6] == channel)
                    last = message[7] * 128 + message[8];

            return last;
        }

        bool noProgramWaitsToBeShown()
        {
            for (auto& waiting : controller.programsToShow)
                if (waiting.load() != 0)
                    return false;

            return true;
        }

        // Every thread has done its part: the plug-in's reports and programs
        // taken, the channel and the instrument at one program.
        bool settled()
        {
            if (! pumpMessagesPostedSoFar (waitMs) || ! pumpMessagesPostedSoFar (waitMs) || ! noProgramWaitsToBeShown())
                return false;

            playABlock();
            return lastProgramSent() == programOf (channel);
        }
    };
}

TEST_P (ProgramOrderTest, TheLaterOfAHostsProgramAndAnArrangementStands)
{
    const auto& order = GetParam();
    controller.programChangeAutomation = true;

    order.choose (*this);
    ASSERT_TRUE (pumpMessagesUntil ([this] { return settled(); }, waitMs))
        << "the channel plays " << programOf (channel) << ", the instrument was sent " << lastProgramSent() << " last";

    EXPECT_EQ (programOf (channel), order.standing);
    EXPECT_EQ (lastProgramSent(), order.standing);
    EXPECT_EQ (controller.paramValue[programRow (channel)], order.standing);
    EXPECT_EQ (controller.paramValue[programNumberRow (channel)], order.standing % 128);
    EXPECT_EQ (staleRows(), std::vector<int>()) << "the host holds what the plug-in holds";
}

INSTANTIATE_TEST_SUITE_P (EveryOrder, ProgramOrderTest, ::testing::ValuesIn (programOrders),
                          [] (const ::testing::TestParamInfo<ProgramOrder>& info)
                          {
                              auto name = juce::String (info.param.name).replaceCharacters (" ,'", "___");
                              return name.toStdString();
                          });

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
