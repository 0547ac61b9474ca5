// The plug-in's threads at once: host automation, the instrument's controller
// moves, dumps and host-bound MIDI, audio blocks, and the message thread
// draining the queues and switching the output. Run under ThreadSanitizer to
// prove the guards.
#include <atomic>
#include <thread>
#include <gtest/gtest.h>

#include "editor/MidiPageSettings.h"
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

            juce::Array<int> guiWords;
            juce::Array<juce::int64> echoes;
            controller.takeEditorWords (guiWords, echoes);

            for (auto word : echoes)
                if (((word >> 32) & 0xFFFF) == movedRow)
                    ++movedRowEchoes;
        }

        // What the MIDI page and its latency panel change while the others run:
        // one option in turn, and every latency figure with the mode.
        void editOptionsAndLatency (int i)
        {
            constexpr int options[] = { MidiSetupCommand::hostThru, MidiSetupCommand::clock,
                                        MidiSetupCommand::inputThru, MidiSetupCommand::programChangeAutomation };
            applyMidiOption (controller, options[i % 4], (i / 4) % 2);
            applyLatencySettings (controller, i % 3 == 0 ? LatencyMode::user : 0, { i % 5, 1, 2, 3, 4, 5, i % 7 });
        }

        // The instrument's moves of channel 6's controller 20 (the last to 100)
        // each reached the editor and the row, and none went back to the instrument.
        void expectEveryMoveTakenAndNoneSentBack()
        {
            EXPECT_EQ (movedRowEchoes, controllerMoves);
            EXPECT_EQ (controller.paramValue[movedRow], 100);

            for (auto& message : rig.receivedBytes())
                EXPECT_FALSE (message.size() == 3 && message[0] == 0xB5 && message[1] == 20) << "a move went back to the instrument";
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

    expectEveryMoveTakenAndNoneSentBack();
}

TEST_F (ConcurrencyStressTest, AudioBlocksHostBoundMidiAndAnOutputSwitchTogether)
{
    controller.sendClock = true;
    controller.hostToMidiOut = true;
    processor.setRateAndBufferSizeDetails (48000.0, 256);
    processor.prepareToPlay (48000.0, 256);
    std::atomic<bool> inputDone { false }, done { false };
    std::vector<int> modWheelsToHost;   // the audio thread's
    constexpr int injections = 2000;

    juce::AudioBuffer<float> buffer (2, 256);
    const auto playBlock = [&] (int block)
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 90), 0);
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, block % 128), 10);
        processor.processBlock (buffer, midi);

        for (const auto metadata : midi)
            if (const auto message = metadata.getMessage(); message.isControllerOfType (1))
                modWheelsToHost.push_back (message.getControllerValue());
    };

    // Blocks go on until the input has finished, and one more takes what came
    // after the last block that still saw it running.
    std::thread audio ([&]
    {
        int block = 0;

        while (block < 400 || ! inputDone)
            playBlock (block++);

        playBlock (block);
    });

    std::thread midiInput ([&]
    {
        for (int i = 0; i < injections; ++i)
            controller.injectModWheelToHost (1, i % 128);

        inputDone = true;
    });

    std::thread watcher ([&] { audio.join(); midiInput.join(); done = true; });

    for (int i = 0; ! done; ++i)
    {
        controller.ports->openOutputDevice (i % 2 == 0 ? -1 : 0);
        drainOnce();
    }

    watcher.join();

    // The clock stands still, so nothing grew old enough to be pruned: the host
    // heard every injection once, in order.
    ASSERT_EQ ((int) modWheelsToHost.size(), injections);
    for (int i = 0; i < injections; ++i)
        ASSERT_EQ (modWheelsToHost[(size_t) i], i % 128) << i;

    // What reached the instrument between switches came whole (the thru's note
    // and wheel, the transport's stop and song position), and the output opened
    // at the end carries the next block.
    const auto isWhole = [] (const std::vector<int>& m)
    {
        return m == std::vector<int> ({ 0x90, 60, 90 }) || (m.size() == 3 && m[0] == 0xB0 && m[1] == 1)
            || m == std::vector<int> ({ 0xFC }) || (m.size() == 3 && m[0] == 0xF2);
    };

    for (auto& message : rig.receivedBytes())
        ASSERT_TRUE (isWhole (message)) << ::testing::PrintToString (message);

    controller.ports->openOutputDevice (0);
    ASSERT_TRUE (controller.ports->outputOpen);
    const auto before = rig.receivedBytes().size();
    playBlock (127);
    const auto after = rig.receivedBytes();

    // The transport's stop and song position may come with that block too,
    // depending on where the switches left it; they are not the thru's.
    std::vector<std::vector<int>> thru;
    for (auto i = before; i < after.size(); ++i)
        if (after[i] != std::vector<int> ({ 0xFC }) && ! (after[i].size() == 3 && after[i][0] == 0xF2))
            thru.push_back (after[i]);

    EXPECT_EQ (thru, (std::vector<std::vector<int>> { { 0x90, 60, 90 }, { 0xB0, 1, 127 } }));
}

TEST_F (ConcurrencyStressTest, AutomatedBlocksTheInstrumentsStreamOutputSwitchesAndMidiPageEditsTogether)
{
    controller.sendClock = true;
    controller.hostToMidiOut = true;
    controller.midiInToHost = true;
    controller.programChangeAutomation = true;
    processor.setRateAndBufferSizeDetails (48000.0, 256);
    processor.prepareToPlay (48000.0, 256);
    // Every row once and a few more: with the moves' echoes, fewer words than
    // the editor's queue holds, so none gives way however late the drain.
    constexpr int blocks = 300, rowsPerBlock = 8, rows = 2314;
    static_assert (blocks * rowsPerBlock + controllerMoves < MidiCntrState::editorQueueCapacity);
    std::atomic<bool> audioDone { false };

    // As a host's wrapper plays automation: the block's parameter changes, then the block.
    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;

        for (int block = 0; block < blocks; ++block)
        {
            for (int i = 0; i < rowsPerBlock; ++i)
                if (const int row = (block * rowsPerBlock + i) % rows; row != movedRow)
                    processor.setParameter (row, (float) ((block + i) % 8) / 8.0f);

            midi.clear();
            midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 90), 0);
            processor.processBlock (buffer, midi);
        }

        audioDone = true;
    });

    // The instrument streams moves of one controller, with a program dump now and then.
    juce::MemoryBlock program (2000);
    program.fillWith (0x11);

    for (int i = 1; i <= controllerMoves; ++i)
    {
        rig.instrument.send (juce::MidiMessage::controllerEvent (6, 20, i % 2 == 0 ? 100 : 27));

        if (i % 100 == 0)
            rig.instrument.sendEditDump (2, 0, 6, 0, program);
    }

    for (int i = 0; ! audioDone || ! rig.instrument.waitUntilSent (0); ++i)
    {
        controller.ports->openOutputDevice (i % 2 == 0 ? -1 : 0);
        editOptionsAndLatency (i);
        drainOnce();
    }

    audio.join();
    drainOnce();

    expectEveryMoveTakenAndNoneSentBack();
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
