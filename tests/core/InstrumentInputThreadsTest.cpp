// The MIDI input thread stores what the instrument sends while the message
// thread reads it. Run under ThreadSanitizer this proves the hand-over; in
// any build it checks that no reader sees half of a value.
#include <gtest/gtest.h>

#include "support/InstrumentInputRig.h"
#include "support/MessagePump.h"

namespace
{
    // Data whose every byte is its length: a reader that saw half of one
    // value and half of another would find a byte that does not fit.
    juce::MemoryBlock selfDescribing (int length)
    {
        juce::MemoryBlock data ((size_t) length);
        data.fillWith ((juce::uint8) (length & 0x7F));
        return data;
    }

    // True also before the first value arrives: empty, or the zeros a master block starts with.
    bool isSelfDescribing (const juce::MemoryBlock& data, size_t headBytes = 0, size_t tailBytes = 0)
    {
        if (data.getSize() <= headBytes + tailBytes)
            return true;

        const auto length = data.getSize() - headBytes - tailBytes;
        const auto expected = (juce::uint8) data[headBytes] == 0 ? 0 : (length & 0x7F);

        for (size_t i = headBytes; i < headBytes + length; ++i)
            if ((juce::uint8) data[i] != expected)
                return false;

        return true;
    }

    juce::MemoryBlock uniform (int length, int value)
    {
        juce::MemoryBlock data ((size_t) length);
        data.fillWith ((juce::uint8) value);
        return data;
    }

    bool isUniform (const juce::MemoryBlock& data, size_t from, size_t to)
    {
        for (size_t i = from + 1; i < juce::jmin (to, data.getSize()); ++i)
            if (data[i] != data[from])
                return false;

        return true;
    }

    juce::MidiMessage transferReply (int payloadLength)
    {
        juce::MemoryOutputStream bytes;

        for (int byte : { 0xF0, 0x07, 0x46, 0x01, 0x00, 0x5A })
            bytes.writeByte ((char) byte);

        bytes << selfDescribing (payloadLength);
        bytes.writeByte ((char) 0xF7);
        return { bytes.getData(), (int) bytes.getDataSize() };
    }
}

TEST (InstrumentInputThreads, TheMessageThreadSeesOnlyWholeValues)
{
    InstrumentInputRig rig;
    auto& controller = rig.state();
    auto& objects = controller.objects;

    // The setup in edit starts as the dumps keep it: a uniform first block, an empty first zone.
    {
        const juce::ScopedLock guard (objects.multi->editLock);
        objects.multi->common->image.fillWith (0);
        objects.multi->zones[0]->setImage ({});
    }
    const juce::StringArray names { {}, "BRENNICK ZT6", "BRENNICK R9100" };
    constexpr int rounds = 300;

    const auto lengthOfRound = [] (int round) { return 1 + (round * 37) % 3000; };
    const auto zoneLengthOfRound = [] (int round) { return 1 + (round * 37) % 999; };   // too short to be walked
    auto& multi = *objects.multi;

    const auto setupCommonAndZone = [&multi]
    {
        const juce::ScopedLock guard (multi.editLock);
        return std::make_pair (multi.common->image, multi.zones[0]->image);
    };

    const auto readEverything = [&]
    {
        ASSERT_TRUE (names.contains (controller.deviceName.get()));
        ASSERT_TRUE (isSelfDescribing (objects.fifo->arrival().message, 5, 1));
        ASSERT_TRUE (isSelfDescribing (objects.editBuffers[0]->copyOfDumpBlock()));
        ASSERT_TRUE (isSelfDescribing (objects.master->copyOfBlock (3)));
        const auto [common, zone] = setupCommonAndZone();
        ASSERT_TRUE (isUniform (common, 68, 462));
        ASSERT_TRUE (isSelfDescribing (zone));
        pumpMessagesFor (0);
    };

    // The reads run while the instrument's thread delivers what was sent before.
    for (int round = 0; round < rounds; ++round)
    {
        const int length = lengthOfRound (round);
        rig.instrument.send (SimulatedInstrument::identityReply ({ 0x46, 0x00, (juce::uint8) (1 + round % 2), 0x00 }));
        rig.instrument.send (transferReply (length));
        rig.instrument.sendEditDump (2, 0, 6, 0, selfDescribing (length));
        rig.instrument.sendEditDump (4, 0, 0, 0, selfDescribing (length));
        rig.instrument.sendEditDump (11, 0, 2, 0, selfDescribing (zoneLengthOfRound (round)));
        rig.instrument.sendEditDump (11, 0, 1, 0, uniform (394, round));
        readEverything();
    }

    while (! rig.instrument.waitUntilSent (0))
        readEverything();

    const auto lastLength = (size_t) lengthOfRound (rounds - 1);
    EXPECT_EQ (controller.deviceName.get(), "BRENNICK R9100");
    EXPECT_EQ (objects.fifo->arrival().message.getSize(), lastLength + 6);
    EXPECT_EQ (objects.editBuffers[0]->copyOfDumpBlock(), selfDescribing ((int) lastLength));
    EXPECT_EQ (objects.master->copyOfBlock (3), selfDescribing ((int) lastLength));
    EXPECT_EQ (setupCommonAndZone().second, selfDescribing (zoneLengthOfRound (rounds - 1)));
}
