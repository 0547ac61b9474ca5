// A plug-in wrapper on Linux runs the framework's message thread of its own and
// lets the host build and delete the instance on the host's thread: here the
// test's main thread plays the message thread and pumps, while another thread
// plays the host. A framework assertion on either fails the test.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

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
