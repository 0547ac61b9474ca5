#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "support/HostEar.h"
#include "support/MessagePump.h"
#include "support/ProcessorRig.h"

// Where each report of the plug-in reaches its host, by the thread it is made
// on: the host's own threads at once, a thread of the plug-in's framework
// (its own message thread, where no host loop serves it) only through the
// next audio block, and a gesture there not at all.
namespace
{
    // Runs the work on a thread of the framework's, as the plug-in's wrapper runs its messages.
    struct FrameworkThread final : juce::Thread
    {
        explicit FrameworkThread (std::function<void()> toRun) : juce::Thread ("framework's own"), work (std::move (toRun)) {}
        void run() override { work(); }
        std::function<void()> work;
    };

    void runOnTheHostsThread (const std::function<void()>& work)      { std::thread (work).join(); }
    void runOnTheMessageThread (const std::function<void()>& work)    { work(); }

    void runOnTheFrameworksThread (const std::function<void()>& work)
    {
        FrameworkThread thread (work);
        thread.startThread();
        ASSERT_TRUE (thread.waitForThreadToExit (10000));
    }

    void playABlock (VelmarAudioProcessor& processor)
    {
        juce::AudioBuffer<float> audio (2, 64);
        juce::MidiBuffer midi;
        processor.processBlock (audio, midi);
    }
}

TEST (HostReportsTest, EachReportReachesTheHostOnlyOnAThreadTheHostGave)
{
    ProcessorRig rig;
    auto& processor = *rig.processor;
    processor.prepareToPlay (48000.0, 64);
    playABlock (processor);   // what the instance told at its start

    HostEar ear;
    processor.addListener (&ear);
    const juce::ScopeGuard stopListening { [&] { processor.removeListener (&ear); } };

    const struct
    {
        const char* thread;
        void (*run) (const std::function<void()>&);
        bool hostGaveIt;
    } threads[] =
    {
        { "the message thread, the host's", runOnTheMessageThread, true },
        { "another thread of the host's", runOnTheHostsThread, true },
        { "a thread of the framework's own", runOnTheFrameworksThread, false },
    };

    constexpr int row = 256 + 74;

    for (auto& t : threads)
    {
        ear.changes.clear();
        ear.gestures.clear();
        ear.ends.clear();

        bool begun = false;
        t.run ([&]
        {
            processor.reports.valueChanged (row, 0.25f);
            begun = processor.reports.beginGesture (row);

            if (begun)
                processor.reports.endGesture (row);
        });

        EXPECT_EQ (ear.changes.size(), t.hostGaveIt ? 1 : 0) << t.thread << ": at once";
        EXPECT_EQ (begun, t.hostGaveIt) << t.thread;
        EXPECT_EQ (ear.gestures.size(), t.hostGaveIt ? 1 : 0) << t.thread;
        EXPECT_EQ (ear.ends.size(), t.hostGaveIt ? 1 : 0) << t.thread;

        playABlock (processor);
        ASSERT_EQ (ear.changes.size(), 1) << t.thread << ": told once in all";
        EXPECT_EQ (ear.changes.getFirst(), std::make_pair (row, 0.25f)) << t.thread;
    }
}

// Several values of a row that wait for one block reach the host as its last.
TEST (HostReportsTest, ABlockTellsTheLastOfTheValuesThatWaited)
{
    ProcessorRig rig;
    auto& processor = *rig.processor;
    processor.prepareToPlay (48000.0, 64);
    playABlock (processor);

    HostEar ear;
    processor.addListener (&ear);
    const juce::ScopeGuard stopListening { [&] { processor.removeListener (&ear); } };

    runOnTheFrameworksThread ([&]
    {
        for (float value : { 0.1f, 0.2f, 0.3f })
            processor.reports.valueChanged (9, value);

        processor.reports.valueChanged (10, 0.5f);
    });

    playABlock (processor);
    const juce::Array<std::pair<int, float>> lastOfEachRow { std::make_pair (9, 0.3f), std::make_pair (10, 0.5f) };
    EXPECT_EQ (ear.changes, lastOfEachRow);

    playABlock (processor);
    EXPECT_EQ (ear.changes.size(), 2) << "told once";
}
