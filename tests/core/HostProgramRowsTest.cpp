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
          [] (HostProgramRowsTest& t) { t.processor.setCurrentProgram (1); return atOnce(); } },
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

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
