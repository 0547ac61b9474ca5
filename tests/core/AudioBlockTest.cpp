/*
 * Drives VelmarAudioProcessor::processBlock through a ProcessorRig at 48 kHz and 512-sample
 * blocks. The tests check how host MIDI is passed to the instrument, to the editor's event queue
 * or dropped. They check how messages the instrument sends toward the host are placed into the
 * returned buffer, and how MIDI clock, Stop, Song Position and Continue follow a play head. The
 * rig's clock and instrument record when each message goes out, so the tests can assert
 * millisecond times as well as bytes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "support/PlayingHead.h"
#include "support/ProcessorRig.h"

namespace
{
    using Messages = std::vector<std::vector<int>>;

    // A host transport put anywhere, playing or not, at 120 bpm.
    struct PlacedHead : juce::AudioPlayHead
    {
        // Reports only the play state, a fixed 120 bpm and the position in quarter notes. At 48
        // kHz one quarter note is then 24000 samples.
        juce::Optional<PositionInfo> getPosition() const override
        {
            PositionInfo info;
            info.setIsPlaying (playing);
            info.setBpm (120.0);
            info.setPpqPosition (quarterNotes);
            return info;
        }

        double quarterNotes = 0.0;
        bool playing = false;
    };

    class AudioBlockTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            processor.setRateAndBufferSizeDetails (48000.0, 512);
            processor.prepareToPlay (48000.0, 512);
        }

        // Clears the head so the processor keeps no pointer to a play head that lived on a test's
        // stack.
        void TearDown() override { processor.setPlayHead (nullptr); }

        // The buffer is taken by value and handed to processBlock, which edits it in place. What
        // comes back is the MIDI the processor leaves for the host, not the input.
        juce::MidiBuffer process (juce::MidiBuffer midi, int samples = 512)
        {
            juce::AudioBuffer<float> audio (2, samples);
            audio.clear();
            processor.processBlock (audio, midi);
            return midi;
        }

        // The instrument's clock follows this head from now on.
        void sendClockFollowing (juce::AudioPlayHead& head)
        {
            // The flag is set before prepareToPlay because the setting is read when the host
            // prepares the plug-in.
            controller.sendClock = true;
            processor.prepareToPlay (48000.0, 512);
            processor.setPlayHead (&head);
        }

        ProcessorRig rig;
        VelmarAudioProcessor& processor = *rig.processor;
        MidiCntrState& controller = rig.controller();
    };
}

TEST_F (AudioBlockTest, HostMidiPassesToTheInstrumentButForParameterControllers)
{
    controller.hostToMidiOut = true;
    juce::MidiBuffer host;
    host.addEvent (juce::MidiMessage::controllerEvent (1, 7, 90), 0);
    host.addEvent (juce::MidiMessage::controllerEvent (1, 0, 1), 0);
    host.addEvent (juce::MidiMessage::controllerEvent (1, 1, 64), 0);
    host.addEvent (juce::MidiMessage::controllerEvent (1, 32, 2), 0);
    host.addEvent (juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100), 0);
    host.addEvent (juce::MidiMessage::programChange (1, 5), 0);
    host.addEvent (juce::MidiMessage::pitchWheel (1, 8192), 0);
    process (host);

    // Controller 7 is the only message held back. The pitch wheel value 8192 splits into the low 7
    // bits 0 and the high 7 bits 64.
    EXPECT_EQ (rig.receivedBytes(), (Messages { { 0xB0, 0, 1 }, { 0xB0, 1, 64 }, { 0xB0, 32, 2 }, { 0x91, 60, 100 },
                                                { 0xC0, 5 }, { 0xE0, 0, 64 } }));

    controller.hostToMidiOut = false;
    rig.instrument.clearReceived();
    process (host);
    EXPECT_TRUE (rig.receivedBytes().empty());
}

TEST_F (AudioBlockTest, LaterEventsOfTheBlockGoOutAfterTheLatencyOffset)
{
    controller.hostToMidiOut = true;
    // Value 402 gives a 64 ms offset at 48 kHz, as used again in the count-in test below.
    controller.latencyMode = 402;
    juce::MidiBuffer host;
    host.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    host.addEvent (juce::MidiMessage::noteOn (1, 62, (juce::uint8) 100), 100);
    const double now = (double) MillisecondClock::now();
    process (host);

    const auto received = rig.instrument.received();
    ASSERT_EQ (received.size(), 2u);
    EXPECT_DOUBLE_EQ (received[0].millisecond, now);
    // The note at sample 100 is expected 64 ms plus 100 * 1000 / 48000, about 2.08 ms, after the
    // first one. The note at sample 0 is expected at the current time with no offset.
    EXPECT_NEAR (received[1].millisecond, now + 64 + 100 * 1000.0 / 48000.0, 1.0e-6);
}

TEST_F (AudioBlockTest, NotesWheelsAndBendsOfTheHostReachTheEditor)
{
    juce::MidiBuffer host;
    host.addEvent (juce::MidiMessage::noteOn (3, 60, (juce::uint8) 100), 0);
    host.addEvent (juce::MidiMessage::noteOn (3, 61, (juce::uint8) 0), 1);
    host.addEvent (juce::MidiMessage::controllerEvent (2, 1, 70), 2);
    host.addEvent (juce::MidiMessage::controllerEvent (2, 7, 70), 3);
    host.addEvent (juce::MidiMessage::pitchWheel (1, 9000), 4);
    process (host);

    // Only three events reach the editor. Reading the bytes against the inputs, 0x3C and 0x64 are
    // note 60 and velocity 100. The zero-velocity note and controller 7 do not appear, and the
    // wheel value 9000 sits in the low bits of 0xE0000000.
    EXPECT_EQ (controller.guiEvents.takeAll(), juce::Array<int> ({ (int) 0x90023C64u, (int) 0xB0010146u, (int) (0xE0000000u | 9000u) }));
}

TEST_F (AudioBlockTest, TheInstrumentsMidiReplacesTheHostsInTheBlock)
{
    for (int note = 60; note <= 62; ++note)
    {
        // Three notes wait for the host, queued 5 ms apart on the rig's clock.
        controller.hostBound.add (juce::MidiMessage::noteOn (1, note, (juce::uint8) 90));
        rig.clock.advance (5);
    }

    juce::MidiBuffer host;
    host.addEvent (juce::MidiMessage::noteOn (1, 40, (juce::uint8) 90), 0);
    const auto out = process (host);

    juce::Array<int> positions, notes;
    for (const auto metadata : out)
    {
        positions.add (metadata.samplePosition);
        notes.add (metadata.getMessage().getNoteNumber());
    }

    // Host note 40 is gone from the buffer, and the queued notes are spread through the block at
    // these sample positions.
    EXPECT_EQ (positions, juce::Array<int> ({ 0, 233, 465 }));
    EXPECT_EQ (notes, juce::Array<int> ({ 60, 61, 62 }));
    EXPECT_TRUE (process ({}).isEmpty()) << "the next block hands over nothing twice";
}

// What waited for the host before the host prepared or released the plug-in
// is not handed over; what came after is.
TEST_F (AudioBlockTest, PreparingOrReleasingDropsWhatWaitsForTheHost)
{
    const std::pair<const char*, std::function<void()>> hostCalls[] {
        { "prepareToPlay", [this] { processor.prepareToPlay (48000.0, 512); } },
        { "releaseResources", [this] { processor.releaseResources(); } } };

    for (const auto& [name, call] : hostCalls)
    {
        SCOPED_TRACE (name);
        // The note queued before the call is expected to be dropped, and the one queued after it
        // is expected to reach the host.
        controller.hostBound.add (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 90));
        call();
        controller.hostBound.add (juce::MidiMessage::noteOn (1, 61, (juce::uint8) 90));

        Messages out;
        for (const auto metadata : process ({}))
            out.emplace_back (metadata.data, metadata.data + metadata.numBytes);

        EXPECT_EQ (out, (Messages { { 0x90, 61, 90 } }));
    }
}

TEST_F (AudioBlockTest, BlocksOfVaryingSizeInContinuousPlaySendOnlyClocks)
{
    PlayingHead head;

    controller.sendClock = true;
    processor.prepareToPlay (48000.0, 512);
    processor.setPlayHead (&head);

    for (int block = 0; block < 40; ++block)
    {
        // Block sizes alternate between 512 and 64 samples. Forty blocks cover 20 * 512 + 20 * 64
        // = 11520 samples.
        const int size = block % 2 == 0 ? 512 : 64;
        juce::AudioBuffer<float> audio (2, size);
        juce::MidiBuffer midi;
        processor.processBlock (audio, midi);
        head.samples += size;

        // The start of play (Stop and Song Position from the initial state, then Continue) is done after two blocks.
        if (block == 1)
            rig.instrument.clearReceived();
    }

    processor.setPlayHead (nullptr);

    int clocks = 0, others = 0;
    for (auto& message : rig.receivedBytes())
        (message == std::vector<int> { 0xF8 } ? clocks : others) += 1;

    EXPECT_EQ (others, 0) << "no Stop, Song Position or Continue while playing on";
    // At 24 clocks a quarter note, 120 bpm and 48 kHz, a clock falls every 24000 / 24 = 1000
    // samples.
    EXPECT_EQ (clocks, 11) << "song samples 512 to 11456 hold the multiples of 1000 from 1000 to 11000";
}

TEST_F (AudioBlockTest, ClockFollowsTheTransportOnlyWhileClockSendingIsOn)
{
    PlayingHead head;

    processor.setPlayHead (&head);
    const auto playBlock = [&]
    {
        process ({});
        head.samples += 512;
    };

    // The setting is taken when the host prepares the plug-in (and at every transport message).
    controller.sendClock = false;
    processor.prepareToPlay (48000.0, 512);
    for (int i = 0; i < 4; ++i)
        playBlock();
    EXPECT_TRUE (rig.receivedBytes().empty());

    controller.sendClock = true;
    processor.prepareToPlay (48000.0, 512);
    // Moving the head back to sample 0 while clock sending is on is what produces the relocation
    // counted below.
    head.samples = 0;
    for (int i = 0; i < 6; ++i)
        playBlock();

    const auto received = rig.receivedBytes();
    const auto count = [&received] (int status)
    {
        return std::count (received.begin(), received.end(), std::vector<int> { status });
    };
    EXPECT_EQ (count (0xF8), 4) << "sample 2000 before the jump back (one block behind), then 0, 1000 and 2000";
    EXPECT_EQ (count (0xFC), 1) << "the relocation back to the start";
    EXPECT_EQ (count (0xFB), 1);

    processor.setPlayHead (nullptr);
}

TEST_F (AudioBlockTest, ACountInPositionsTheInstrumentAtTheStartAndContinuesWhenPlayReachesIt)
{
    PlacedHead head;
    sendClockFollowing (head);

    // The follower runs one block behind, over the previous block's length.
    process ({});
    process ({});
    rig.instrument.clearReceived();

    // Half a quarter note before the start is 12000 samples at this tempo.
    head.quarterNotes = -0.5;
    process ({});
    process ({});
    // The instrument is stopped and placed at song position 0, ahead of play.
    EXPECT_EQ (rig.receivedBytes(), (Messages { { 0xFC }, { 0xF2, 0, 0 } }));

    // Half a quarter note (12000 samples) later the play head is at the start. The
    // block's start time keeps the fraction of a millisecond the counter stands at.
    rig.instrument.clearReceived();
    rig.clock.setFraction (0.75);
    controller.latencyMode = 402;   // 64 ms at 48 kHz
    const double blockStart = MillisecondClock::now() + 0.75 + 64;
    head.playing = true;
    // A 16000-sample block contains the moment the head crosses the start at sample 12000. The
    // second call is needed because the follower runs one block behind.
    process ({}, 16000);
    process ({});

    std::vector<double> continues;
    for (auto& message : rig.instrument.received())
    {
        const auto status = message.message.getRawData()[0];
        EXPECT_NE (status, 0xF2) << "the instrument already stands at the start";
        if (status == 0xFB)
            continues.push_back (message.millisecond);
    }

    ASSERT_EQ (continues.size(), 1u);
    // The Continue is expected 12000 * 1000 / 48000 = 250 ms after the block's start, which
    // already includes the 0.75 fraction and the 64 ms offset.
    EXPECT_NEAR (continues[0], blockStart + 12000 * 1000.0 / 48000.0, 1.0e-6);
}

TEST_F (AudioBlockTest, AFarOrMeaninglessPositionNeverSendsAWrappedSongPosition)
{
    PlacedHead head;
    sendClockFollowing (head);

    const auto songPositionsAt = [&] (double quarterNotes)
    {
        head.quarterNotes = quarterNotes;
        rig.instrument.clearReceived();
        process ({});
        process ({});

        Messages positions;
        for (auto& message : rig.receivedBytes())
            if (message.front() == 0xF2)
                positions.push_back (message);
        return positions;
    };

    // A first position at 0 sets a known starting point, so the jumps below are changes of
    // position.
    songPositionsAt (0.0);
    // A position far past the end is expected to be clamped to the largest 14-bit song position,
    // 0x7F and 0x7F. A NaN position is expected to send no song position at all.
    EXPECT_EQ (songPositionsAt (1.0e12), (Messages { { 0xF2, 0x7F, 0x7F } }));
    EXPECT_EQ (songPositionsAt (std::numeric_limits<double>::quiet_NaN()), Messages {});
}
