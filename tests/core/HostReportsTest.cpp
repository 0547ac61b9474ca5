#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "core/PluginThreads.h"
#include "parameters/ParamTypes.h"
#include "support/ChangedProgramBank.h"
#include "support/HostEar.h"
#include "support/MessagePump.h"
#include "support/ProcessorRig.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

// Where each report of the plug-in reaches its host, by the thread it is made
// on: the host's own threads at once; the framework's own message thread
// (where no host loop serves it) and the plug-in's own threads only through
// the next audio block, and a gesture there not at all. Whichever way, the
// last value the host hears of a row is the one the row holds.
namespace
{
    // Runs the work on a thread of the framework's that serves its messages,
    // as the plug-in's wrapper does where no host loop serves them; the test's
    // thread serves them again afterwards.
    struct FrameworkThread final : juce::Thread
    {
        explicit FrameworkThread (std::function<void()> toRun) : juce::Thread ("framework's own"), work (std::move (toRun)) {}

        void run() override
        {
            juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
            work();
        }

        std::function<void()> work;
    };

    void runOnTheMessageThread (const std::function<void()>& work)    { work(); }
    void runOnAHostsThread (const std::function<void()>& work)        { std::thread (work).join(); }

    void runOnTheFrameworksMessageThread (const std::function<void()>& work)
    {
        FrameworkThread thread (work);
        thread.startThread();
        const bool ended = thread.waitForThreadToExit (10000);
        juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
        ASSERT_TRUE (ended);
    }

    void runOnAPluginThread (const std::function<void()>& work)
    {
        std::thread ([&work]
        {
            const PluginThreads::Scope thePluginsOwn;
            work();
        }).join();
    }

    void playABlock (VelmarAudioProcessor& processor)
    {
        juce::AudioBuffer<float> audio (2, 64);
        juce::MidiBuffer midi;
        processor.processBlock (audio, midi);
    }

    void playABypassedBlock (VelmarAudioProcessor& processor)
    {
        juce::AudioBuffer<float> audio (2, 64);
        juce::MidiBuffer midi;
        processor.processBlockBypassed (audio, midi);
    }

    juce::File factoryPrograms() { return juce::File (ZT6_SOURCE_DIR).getChildFile ("src/resources/banks/factory_programs.bin"); }

    constexpr int aux1LevelOfChannel1 = 4;

    // A row's new value, stored and reported as the plug-in's own operations do.
    void changeRow (VelmarAudioProcessor& processor, int value)
    {
        processor.controller.paramValue.set (aux1LevelOfChannel1, value);
        processor.reports.rowChanged (aux1LevelOfChannel1);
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
        { "another thread of the host's", runOnAHostsThread, true },
        { "the framework's own message thread", runOnTheFrameworksMessageThread, false },
        { "a thread of the plug-in's own", runOnAPluginThread, false },
    };

    int value = 20;

    for (auto& t : threads)
    {
        ear.changes.clear();
        ear.gestures.clear();
        ear.ends.clear();
        ++value;

        bool begun = false;
        t.run ([&]
        {
            changeRow (processor, value);
            begun = processor.reports.beginGesture (aux1LevelOfChannel1);

            if (begun)
                processor.reports.endGesture (aux1LevelOfChannel1);
        });

        EXPECT_EQ (ear.changes.size(), t.hostGaveIt ? 1 : 0) << t.thread << ": at once";
        EXPECT_EQ (begun, t.hostGaveIt) << t.thread;
        EXPECT_EQ (ear.gestures.size(), t.hostGaveIt ? 1 : 0) << t.thread;
        EXPECT_EQ (ear.ends.size(), t.hostGaveIt ? 1 : 0) << t.thread;

        playABlock (processor);
        ASSERT_EQ (ear.changes.size(), 1) << t.thread << ": told once in all";
        EXPECT_EQ (ear.changes.getFirst(), std::make_pair (aux1LevelOfChannel1, processor.getParameter (aux1LevelOfChannel1))) << t.thread;
    }
}

// However the reports of a row interleave with the blocks, the host hears the
// value the row holds last: a report made at once takes the row off the next
// block, and a block tells what the row holds then, not what waited.
TEST (HostReportsTest, TheLastValueTheHostHearsIsTheOneTheRowHolds)
{
    const struct
    {
        const char* name;
        bool programOneChanged;   // its Aux 1 level starts the instance off its default
        std::function<void (VelmarAudioProcessor&)> steps;
        int valueHeld;
    } cases[] =
    {
        { "waiting, then at once", false,
          [] (VelmarAudioProcessor& p)
          {
              runOnAPluginThread ([&p] { changeRow (p, 64); });
              runOnAHostsThread ([&p] { changeRow (p, 90); });
              playABlock (p);
          },
          90 },
        { "at once, then waiting", false,
          [] (VelmarAudioProcessor& p)
          {
              runOnAHostsThread ([&p] { changeRow (p, 90); });
              runOnAPluginThread ([&p] { changeRow (p, 64); });
              playABlock (p);
          },
          64 },
        { "the start value, then an edit before the first block", true,
          [] (VelmarAudioProcessor& p)
          {
              p.setParameterFromEditor (aux1LevelOfChannel1, 13);
              playABlock (p);
          },
          13 },
        { "waiting, then bypassed blocks", false,
          [] (VelmarAudioProcessor& p)
          {
              runOnAPluginThread ([&p] { changeRow (p, 64); });
              playABypassedBlock (p);
          },
          64 },
        { "the start value, then bypassed blocks", true,
          [] (VelmarAudioProcessor& p) { playABypassedBlock (p); },
          ChangedProgramBank::aux1Level },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ScopedTempHome home;

        if (c.programOneChanged)
            ChangedProgramBank::writeInto (home.home(), factoryPrograms());

        VelmarAudioProcessor processor;
        processor.prepareToPlay (48000.0, 64);
        HostEar ear;
        processor.addListener (&ear);
        const juce::ScopeGuard stopListening { [&] { processor.removeListener (&ear); } };

        c.steps (processor);

        EXPECT_EQ (processor.controller.paramValue[aux1LevelOfChannel1], c.valueHeld);
        const auto heard = ear.lastHeard();
        const auto lastHeard = heard.find (aux1LevelOfChannel1);

        if (lastHeard == heard.end())
            ADD_FAILURE() << "the host heard nothing of the row";
        else
            EXPECT_EQ (lastHeard->second, processor.getParameter (aux1LevelOfChannel1));
    }
}

// A report, at once or by a block, reads the row's value and then tells it;
// its thread may be held in between while the row changes and the other kind
// of report tells the newer value. The older value then reaches the host
// last: the next block tells the host the value the row holds again.
TEST (HostReportsTest, AReportHeldAfterItsReadLeavesTheHostTheRowsValueByTheNextBlock)
{
    const auto markOnAPluginThread = [] (HostReports& reports) { runOnAPluginThread ([&] { reports.rowChanged (0); }); };

    struct Case
    {
        const char* held;
        std::function<void (HostReports&)> before, heldReport, newerReport;
    };

    const Case cases[] =
    {
        { "a report at once on a host's thread",
          [] (HostReports&) {},
          [] (HostReports& reports) { reports.rowChanged (0); },
          [&] (HostReports& reports) { markOnAPluginThread (reports); reports.passWaitingValues(); } },
        { "a block",
          markOnAPluginThread,
          [] (HostReports& reports) { reports.passWaitingValues(); },
          [] (HostReports& reports) { runOnAHostsThread ([&] { reports.rowChanged (0); }); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.held);
        ProcessorRig rig;   // what the reports take of their processor: a VST3 instance

        std::atomic<int> held { 1 };
        std::atomic<float> heard { 0.0f };
        std::atomic<bool> holding { false }, mayGoOn { false };
        std::atomic<std::thread::id> heldThread {};

        HostReports reports { *rig.processor, 1,
                              [&] (int) { return (float) held.load(); },
                              [&] (int, float value)
                              {
                                  // The held report's thread stops before its first telling.
                                  if (std::this_thread::get_id() == heldThread.load() && ! holding.exchange (true))
                                      while (! mayGoOn.load())
                                          std::this_thread::yield();

                                  heard.store (value);
                              } };

        c.before (reports);

        std::thread first ([&]
        {
            heldThread.store (std::this_thread::get_id());
            c.heldReport (reports);
        });

        while (! holding.load())
            std::this_thread::yield();

        held.store (2);
        c.newerReport (reports);
        EXPECT_EQ (heard.load(), 2.0f) << "the other report told the newer value";

        mayGoOn.store (true);
        first.join();
        ASSERT_EQ (heard.load(), 1.0f) << "the held report told the older value last";

        reports.passWaitingValues();
        EXPECT_EQ (heard.load(), 2.0f) << "the next block";
    }
}

// Several values of a row that wait for one block reach the host once, as the row's last.
TEST (HostReportsTest, ABlockTellsEachRowThatWaitedOnce)
{
    ProcessorRig rig;
    auto& processor = *rig.processor;
    processor.prepareToPlay (48000.0, 64);
    playABlock (processor);

    HostEar ear;
    processor.addListener (&ear);
    const juce::ScopeGuard stopListening { [&] { processor.removeListener (&ear); } };

    runOnAPluginThread ([&]
    {
        for (int value : { 10, 20, 30 })
            changeRow (processor, value);
    });

    playABlock (processor);
    ASSERT_EQ (processor.controller.paramValue[aux1LevelOfChannel1], 30);
    const juce::Array<std::pair<int, float>> lastOfTheRow { std::make_pair (aux1LevelOfChannel1, processor.getParameter (aux1LevelOfChannel1)) };
    EXPECT_EQ (ear.changes, lastOfTheRow);

    playABlock (processor);
    EXPECT_EQ (ear.changes.size(), 1) << "told once";
}

// The LV2 wrapper writes every row a block tells into the block's output,
// which holds some hundred: a host program that changes more rows than that
// has them told over several blocks, none at once, and loses none.
TEST (HostReportsTest, AnLv2BlockTellsNoMoreRowsThanItsOutputHolds)
{
    ScopedTempHome home;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_LV2);
    VelmarAudioProcessor processor;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

    processor.prepareToPlay (48000.0, 64);
    playABlock (processor);
    HostEar ear;
    processor.addListener (&ear);
    const juce::ScopeGuard stopListening { [&] { processor.removeListener (&ear); } };

    processor.setCurrentProgram (2);
    ASSERT_TRUE (pumpMessagesPostedSoFar (10000));
    EXPECT_TRUE (ear.changes.isEmpty()) << "nothing is told but with a block";

    int blocks = 0;
    for (int heardBefore = -1; heardBefore != ear.changes.size() && blocks < 100; ++blocks)
    {
        heardBefore = ear.changes.size();
        playABlock (processor);
        EXPECT_LE (ear.changes.size() - heardBefore, HostReports::rowsPerLv2Block) << "block " << blocks;
    }

    EXPECT_GT (ear.changes.size(), HostReports::rowsPerLv2Block) << "the program changed more rows than one block tells";

    const auto heard = ear.lastHeard();
    for (auto [row, value] : heard)
        EXPECT_EQ (value, processor.getParameter (row)) << "row " << row;
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
