// A plug-in wrapper on Linux runs the framework's message thread of its own and
// lets the host build and delete the instance on the host's thread: here the
// test's main thread plays the message thread and pumps, while another thread
// plays the host. A framework assertion on either fails the test.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "parameters/ParamTypes.h"
#include "support/HostEar.h"
#include "support/MessagePump.h"
#include "support/ProcessorRig.h"

namespace
{
    // Runs the host's work on a thread of its own while the message thread pumps.
    void onHostThread (const std::function<void()>& work)
    {
        std::atomic<bool> done { false };
        std::thread host ([&] { work(); done = true; });
        pumpMessagesUntil ([&] { return done.load(); }, 20000);
        host.join();
    }
}

TEST (ProcessorOnHostThread, AnInstanceBuiltAndDeletedOnTheHostsThreadPassesTheInstrumentsMovesToTheHost)
{
    InstrumentRig rig;
    std::unique_ptr<VelmarAudioProcessor> processor;
    onHostThread ([&] { processor = std::make_unique<VelmarAudioProcessor>(); });
    ASSERT_NE (processor, nullptr);

    HostEar ear;
    processor->addListener (&ear);

    // The instrument's knob queues its row; the message thread hands it to the host.
    constexpr int cutoffOfChannel1 = 256 + 74;
    processor->controller.queueParameterChange (cutoffOfChannel1, 90);
    EXPECT_TRUE (pumpMessagesUntil ([&] { return ! ear.changes.isEmpty(); }, 5000));
    EXPECT_EQ (ear.gestures, juce::Array<int> ({ cutoffOfChannel1 }));

    processor->removeListener (&ear);
    onHostThread ([&] { processor.reset(); });
}

// An instance deleted on the host's thread writes its files after it has
// stopped the timer that selects the programs the host set: nothing changes
// what it writes meanwhile. Seen as the instance ends the gestures it began,
// just before it writes, while it holds the message thread: a program is
// marked then, and the due timers are run there until a timer of the same
// period, started then, has run twice. The instance's timer, were it still
// running, would have taken the program.
namespace
{
    struct TimerWitness final : juce::Timer
    {
        void timerCallback() override { ++runs; }
        int runs = 0;
    };

    struct GestureEndListener final : juce::AudioProcessorListener
    {
        explicit GestureEndListener (std::function<void()> atEnd) : whenAGestureEnds (std::move (atEnd)) {}

        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override { whenAGestureEnds(); }

        std::function<void()> whenAGestureEnds;
    };
}

TEST (ProcessorOnHostThread, AnInstanceDeletedOnTheHostsThreadSelectsNoProgramWhileItWritesItsFiles)
{
    InstrumentRig rig;
    auto processor = std::make_unique<VelmarAudioProcessor>();
    auto& controller = processor->controller;
    constexpr int channel = 3, program = 77;
    std::atomic<int> waitingAsItWrites { -1 };

    GestureEndListener listener ([&]
    {
        ASSERT_TRUE (juce::MessageManager::existsAndIsLockedByCurrentThread());
        controller.showProgramSoon (program, channel);

        TimerWitness witness;
        witness.startTimer (VelmarAudioProcessor::waitingProgramsCheckMs);

        while (witness.runs < 2)
        {
            juce::Timer::callPendingTimersSynchronously();
            std::this_thread::yield();
        }

        witness.stopTimer();
        waitingAsItWrites = controller.programsToShow[(size_t) channel].load();
    });

    processor->addListener (&listener);
    processor->beginGestureOnce (ParamRowNumber::strip (0, ParamRowNumber::pan));
    onHostThread ([&] { processor.reset(); });

    EXPECT_EQ (waitingAsItWrites.load(), program) << "the instance's timer took the program as the instance wrote its files";
}
