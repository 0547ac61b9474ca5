// The MIDI input thread stores what the instrument sends while the message
// thread reads it. Run under ThreadSanitizer this proves the hand-over; in
// any build it checks that no reader sees half of a value.
#include <gtest/gtest.h>

#include "support/InstrumentInputRig.h"
#include "support/MessagePump.h"

namespace
{
    // A transfer reply whose every byte after the head is its payload length.
    juce::MidiMessage patternedReply (int payloadLength)
    {
        juce::MemoryOutputStream bytes;

        for (int byte : { 0xF0, 0x07, 0x46, 0x01, 0x00, 0x5A })
            bytes.writeByte ((char) byte);

        for (int i = 0; i < payloadLength; ++i)
            bytes.writeByte ((char) (payloadLength & 0x7F));

        bytes.writeByte ((char) 0xF7);
        return { bytes.getData(), (int) bytes.getDataSize() };
    }

    bool isWhole (const juce::MemoryBlock& message)
    {
        if (message.isEmpty())
            return true;

        const int payload = (int) message.getSize() - 6;

        for (int i = 5; i < 5 + payload; ++i)
            if ((juce::uint8) message[(size_t) i] != (payload & 0x7F))
                return false;

        return (juce::uint8) message[message.getSize() - 1] == 0xF7;
    }
}

TEST (InstrumentInputThreads, TheMessageThreadSeesOnlyWholeNamesAndMessages)
{
    InstrumentInputRig rig;
    auto& controller = rig.state();
    const juce::StringArray names { {}, "BRENNICK ZT6", "BRENNICK R9100" };

    for (int i = 0; i < 300; ++i)
    {
        rig.instrument.send (SimulatedInstrument::identityReply ({ 0x46, 0x00, (juce::uint8) (1 + i % 2), 0x00 }));
        rig.instrument.send (patternedReply (1 + (i * 37) % 3000));
    }

    int reads = 0;

    while (! rig.instrument.waitUntilSent (0))
    {
        ASSERT_TRUE (names.contains (controller.deviceName.get()));
        ASSERT_TRUE (isWhole (controller.objects.fifo->arrival().message));
        pumpMessagesFor (0);
        ++reads;
    }

    EXPECT_GT (reads, 0);
    EXPECT_EQ (controller.deviceName.get(), "BRENNICK R9100");
    EXPECT_EQ (controller.objects.fifo->arrival().message.getSize(), (size_t) (1 + (299 * 37) % 3000 + 6));
}
