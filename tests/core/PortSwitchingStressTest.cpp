#include <gtest/gtest.h>
#include <thread>

#include "core/MIDI_PORTS_Control.h"
#include "support/MessagePump.h"
#include "support/SimulatedMidiSystem.h"

namespace
{
    bool isWhole (const juce::MidiMessage& message)
    {
        const auto* d = message.getRawData();

        if (message.getRawDataSize() == 3)
            return d[0] == 0x90 && d[1] == 0x3C && d[2] == 0x64;

        return message.getRawDataSize() == 10
            && std::vector<int> (d, d + 6) == std::vector<int> { 0xF0, 0x07, 0x46, 0x01, 0x00, 0x20 }
            && d[6] < 16 && d[7] < 0x80 && d[8] < 0x80 && d[9] == 0xF7;
    }
}

// Program selects come from the host's parameter thread and thru notes from the
// audio thread while the MIDI page switches, closes and relists the outputs.
// Built with ThreadSanitizer, this is the check that no send touches an
// output being replaced.
TEST (PortSwitching, SendsFromTwoThreadsWhileTheMessageThreadSwitchesOutputs)
{
    SimulatedInstrument atA, atB, atC;
    SimulatedMidiSystem midi;
    midi.addDevice (false, "A", &atA);
    midi.addDevice (false, "B", &atB);

    MIDI_PORTS_Control ports { midi };
    ports.updateDeviceList (false);

    for (auto* instrument : { &atA, &atB, &atC })
        instrument->settleBeforeReading ([&ports] { ports.waitUntilSent(); });
    ports.openOutputDevice (0);

    std::atomic<bool> stop { false };
    std::atomic<int> sends { 0 };

    std::thread parameterThread ([&]
    {
        for (int value = 0; ! stop; ++value)
        {
            ports.sendProgramSelect (value % 16, value % 16384);
            ++sends;
        }
    });

    std::thread audioThread ([&]
    {
        const juce::uint8 noteOn[] { 0x90, 0x3C, 0x64 };

        while (! stop)
        {
            ports.sendBytes (noteOn, 3);
            ++sends;
        }
    });

    // At most one send per thread can have begun before a switch; three more
    // counted sends mean one began after it.
    const auto letSendersRun = [&]
    {
        const int target = sends + 3;

        while (sends < target)
            std::this_thread::yield();
    };

    juce::String extra;

    for (int i = 0; i < 400; ++i)
    {
        ports.openOutputDevice (i % 2);
        letSendersRun();

        if (i % 7 == 0)
        {
            ports.closeDevice (false, ports.outputIndex);
            letSendersRun();
        }

        if (i % 10 == 0)
        {
            if (extra.isEmpty())
                extra = midi.addDevice (false, "C", &atC);
            else
                midi.removeDevice (std::exchange (extra, {}));

            ports.updateDeviceList (false);
        }

        if (i % 25 == 0)
            pumpMessagesFor (1);
    }

    stop = true;
    parameterThread.join();
    audioThread.join();

    for (const auto* instrument : { &atA, &atB })
    {
        const auto received = instrument->received();
        EXPECT_FALSE (received.empty());

        for (const auto& r : received)
            ASSERT_TRUE (isWhole (r.message));
    }
}
