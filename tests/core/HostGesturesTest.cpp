#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "core/HostGestures.h"
#include "parameters/ParamTypes.h"
#include "support/HostEar.h"
#include "support/MessagePump.h"
#include "support/ProcessorRig.h"

namespace
{
    // The gestures as a host follows them: begun and ended per row, and on
    // which thread.
    struct GestureCounts : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
        {
            const std::lock_guard<std::mutex> guard (lock);
            ++begun[index];
            offMessageThread += juce::MessageManager::existsAndIsCurrentThread() ? 0 : 1;
        }

        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
        {
            const std::lock_guard<std::mutex> guard (lock);
            ++ended[index];
            offMessageThread += juce::MessageManager::existsAndIsCurrentThread() ? 0 : 1;
        }

        // Rows with a gesture begun and not ended.
        std::vector<int> openRows()
        {
            const std::lock_guard<std::mutex> guard (lock);
            std::vector<int> rows;
            for (auto [row, count] : begun)
                if (count != ended[row])
                    rows.push_back (row);
            return rows;
        }

        int begunOf (int row)
        {
            const std::lock_guard<std::mutex> guard (lock);
            return begun.count (row) != 0 ? begun[row] : 0;
        }

        int rowsBegun()
        {
            const std::lock_guard<std::mutex> guard (lock);
            return (int) begun.size();
        }

        std::mutex lock;
        std::map<int, int> begun, ended;
        int offMessageThread = 0;
    };

    class HostGesturesTest : public ::testing::Test
    {
    protected:
        void SetUp() override { processor().addListener (&counts); }
        void TearDown() override { if (rig.processor != nullptr) processor().removeListener (&counts); }

        VelmarAudioProcessor& processor() { return *rig.processor; }
        MidiCntrState& controller() { return rig.controller(); }

        // Waits until the host has heard of every queued change.
        bool hostQueueTaken()
        {
            return pumpMessagesUntil ([this]
            {
                const juce::ScopedLock lock (controller().hostParamLock);
                return controller().hostParamRows.isEmpty();
            }, 5000) && pumpMessagesPostedSoFar (5000);
        }

        ProcessorRig rig;
        GestureCounts counts;
    };

    struct Change
    {
        const char* name;
        std::function<void (VelmarAudioProcessor&)> make;
        std::vector<int> rowsBegun;
    };
}

// Each change the plug-in reports to the host holds its rows while values
// arrive in a burst, and lets them go once the rows have settled.
TEST_F (HostGesturesTest, EveryGestureBegunEndsOnceItsRowsHaveSettled)
{
    const int knob = ParamRowNumber::controller (0, 74);

    const Change changes[] =
    {
        { "an editor control dragged",
          [] (VelmarAudioProcessor& p) { for (int v = 10; v < 20; ++v) p.setParameterFromEditor (256 + 74, v); },
          { knob } },
        { "the playing mode switched",
          [] (VelmarAudioProcessor& p) { p.setPlayingMode (2); },
          { ParamRowNumber::playingMode } },
        { "a knob turned on the instrument",
          [] (VelmarAudioProcessor& p) { for (int v = 30; v < 40; ++v) p.controller.handleControllerChange (0, 74, v); },
          { knob } },
    };

    for (auto& change : changes)
    {
        counts.begun.clear();
        counts.ended.clear();

        change.make (processor());
        ASSERT_TRUE (hostQueueTaken()) << change.name;

        EXPECT_EQ (counts.rowsBegun(), (int) change.rowsBegun.size()) << change.name;

        for (auto row : change.rowsBegun)
            EXPECT_EQ (counts.begun[row], 1) << change.name << ": one gesture for row " << row;

        rig.clock.advance (HostGestures::settleMs - 1);
        processor().gestures.endSettled();
        EXPECT_EQ (counts.openRows(), change.rowsBegun) << change.name << ": held while the rows may still change";

        rig.clock.advance (1);
        processor().gestures.endSettled();
        EXPECT_TRUE (counts.openRows().empty()) << change.name << ": every gesture ended once settled";

        for (auto row : change.rowsBegun)
            EXPECT_FALSE (processor().gestures.isOpen (row)) << change.name << ", row " << row;
    }

    EXPECT_EQ (counts.offMessageThread, 0);
}

// A row that changes again before it settles keeps its one gesture; one that
// changes after its gesture ended begins a new one.
TEST_F (HostGesturesTest, ARowChangingAgainBeforeItSettlesKeepsItsGesture)
{
    const int row = ParamRowNumber::controller (2, 7);

    processor().setParameterFromEditor (row, 10);
    rig.clock.advance (HostGestures::settleMs - 10);
    processor().setParameterFromEditor (row, 11);
    rig.clock.advance (HostGestures::settleMs - 10);
    processor().gestures.endSettled();

    EXPECT_EQ (counts.begun[row], 1);
    EXPECT_EQ (counts.ended[row], 0) << "the second change restarted the settling";

    rig.clock.advance (10);
    processor().gestures.endSettled();
    EXPECT_EQ (counts.ended[row], 1);

    processor().setParameterFromEditor (row, 12);
    EXPECT_EQ (counts.begun[row], 2) << "a later change is a gesture of its own";
    EXPECT_TRUE (processor().gestures.isOpen (row));
}

// A program chosen by the host, on its own thread or on the message thread,
// or in the editor, holds no row: no control was touched.
TEST_F (HostGesturesTest, AProgramChosenAnywhereBeginsNoGesture)
{
    std::thread ([this] { processor().setCurrentProgram (4); }).join();
    processor().setCurrentProgram (5);
    processor().setParameterFromEditor (ParamRowNumber::strip (3, ParamRowNumber::program), 300);
    ASSERT_TRUE (hostQueueTaken());

    EXPECT_EQ (counts.rowsBegun(), 0);
}

// A window that closes ends every gesture and forgets those that a host's
// thread left to begin: a row changed afterwards settles as usual.
TEST_F (HostGesturesTest, ARowChangedOnAHostThreadJustBeforeTheWindowClosesStillSettlesLater)
{
    const int row = ParamRowNumber::controller (0, 74);
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor().createEditorIfNeeded());

    std::thread ([this, row] { processor().beginGestureOnce (row); }).join();
    processor().editorBeingDeleted (editor.get());
    editor.reset();

    processor().setParameterFromEditor (row, 5);
    ASSERT_EQ (counts.begunOf (row), 1);

    rig.clock.advance (HostGestures::settleMs);
    processor().gestures.endSettled();
    EXPECT_TRUE (counts.openRows().empty());
}

// A host that still listens when the instance goes hears the end of every
// gesture left open.
TEST_F (HostGesturesTest, DeletingTheInstanceEndsTheGesturesStillOpen)
{
    processor().setParameterFromEditor (ParamRowNumber::controller (0, 74), 5);
    processor().setPlayingMode (2);
    ASSERT_EQ (counts.openRows(), (std::vector<int> { ParamRowNumber::controller (0, 74), ParamRowNumber::playingMode }));

    rig.processor.reset();

    EXPECT_TRUE (counts.openRows().empty());
}
