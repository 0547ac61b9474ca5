// The plug-in's threads at once: host automation, the instrument's controller
// moves and host-bound MIDI, audio blocks, and the message thread draining the
// queues and switching the output. Run under ThreadSanitizer to prove the guards.
#include <atomic>
#include <thread>
#include <gtest/gtest.h>

#include "support/ProcessorRig.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    constexpr int controllerMoves = 1000;

    class ConcurrencyStressTest : public ::testing::Test
    {
    protected:
        // What the message thread does while the others run: drain the host
        // list and both editor queues, counting the echoes of controller rows.
        void drainOnce()
        {
            processor.changeListenerCallback (controller.paramHandler.get());

            juce::Array<juce::int64> echoes;
            {
                const juce::ScopedLock lock (controller.editorQueueLock);
                echoes = controller.paramEvents.takeAll();
                controller.guiEvents.takeAll();
            }

            for (auto word : echoes)
                if (((word >> 32) & 0xFFFF) == movedRow)
                    ++movedRowEchoes;
        }

        ProcessorRig rig;
        VelmarAudioProcessor& processor = *rig.processor;
        MidiCntrState& controller = rig.controller();
        const int movedRow = 256 + 5 * 128 + 20;   // channel 6, controller 20: the host leaves it alone
        int movedRowEchoes = 0;
    };
}

TEST_F (ConcurrencyStressTest, AutomationControllerMovesAndTheEditorDrainTogetherLoseNoEcho)
{
    std::atomic<bool> done { false };

    std::thread host ([&]
    {
        for (int row = 0; row < 2314; ++row)
            if (row != movedRow)
                processor.setParameter (row, (row % 7) / 7.0f);
    });

    std::thread midiInput ([&]
    {
        for (int i = 1; i <= controllerMoves; ++i)
            controller.handleControllerChange (5, 20, i % 2 == 0 ? 100 : 27);
    });

    std::thread watcher ([&] { host.join(); midiInput.join(); done = true; });

    while (! done)
        drainOnce();

    watcher.join();
    drainOnce();

    EXPECT_EQ (movedRowEchoes, controllerMoves);
    EXPECT_EQ (controller.paramValue[movedRow], 100);

    for (auto& message : rig.receivedBytes())
        EXPECT_FALSE (message.size() == 3 && message[0] == 0xB5 && message[1] == 20) << "the instrument's own moves never go back to it";
}

TEST_F (ConcurrencyStressTest, AudioBlocksHostBoundMidiAndAnOutputSwitchTogether)
{
    controller.sendClock = true;
    controller.hostToMidiOut = true;
    processor.setRateAndBufferSizeDetails (48000.0, 256);
    processor.prepareToPlay (48000.0, 256);
    std::atomic<bool> done { false };

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 256);
        for (int block = 0; block < 400; ++block)
        {
            juce::MidiBuffer midi;
            midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 90), 0);
            midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, block % 128), 10);
            processor.processBlock (buffer, midi);
        }
    });

    std::thread midiInput ([&]
    {
        for (int i = 0; i < 2000; ++i)
            controller.injectModWheelToHost (1, i % 128);
    });

    std::thread watcher ([&] { audio.join(); midiInput.join(); done = true; });

    for (int i = 0; ! done; ++i)
    {
        controller.ports->openOutputDevice (i % 2 == 0 ? -1 : 0);
        drainOnce();
    }

    watcher.join();
    controller.ports->openOutputDevice (0);
    EXPECT_TRUE (controller.ports->outputOpen);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
