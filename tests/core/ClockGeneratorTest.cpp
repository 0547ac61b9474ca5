/*
 * Tests how ClockGenerator::follow turns one host play-head reading per block into MIDI clock
 * ticks and the Continue, Stop and Song Position messages. Most tests first feed a stopped block
 * so the generator has a previous state to compare against. At 120 bpm and 48 kHz a quarter note
 * lasts 24000 samples, and 24 ticks a quarter put a tick every 1000 samples; Song Position counts
 * sixteenths, four to a quarter note.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/ClockGenerator.h"

namespace
{
    constexpr double rate = 48000.0;

    // data1 and data2 hold -1 where the message has no such byte.
    struct Event
    {
        int status, data1, data2, sample;
        bool operator== (const Event& other) const
        {
            return status == other.status && data1 == other.data1 && data2 == other.data2 && sample == other.sample;
        }
        friend std::ostream& operator<< (std::ostream& os, const Event& e)
        {
            return os << std::hex << e.status << " " << std::dec << e.data1 << " " << e.data2 << " @" << e.sample;
        }
    };

    constexpr int clockTick = 0xF8, continueStatus = 0xFB, stopStatus = 0xFC, songPosition = 0xF2;

    // Defaults are reset first so only tempo, position and play state differ between readings.
    juce::AudioPlayHead::CurrentPositionInfo at (double quarterNotes, bool playing)
    {
        juce::AudioPlayHead::CurrentPositionInfo info;
        info.resetToDefault();
        info.bpm = 120.0;
        info.ppqPosition = quarterNotes;
        info.isPlaying = playing;
        return info;
    }

    class ClockGeneratorTest : public ::testing::Test
    {
    protected:
        // Each call gets its own output buffer, so the events are just this block's.
        std::vector<Event> block (const juce::AudioPlayHead::CurrentPositionInfo& info, int samples)
        {
            juce::MidiBuffer out;
            clock.follow (info, rate, samples, out);

            std::vector<Event> events;
            for (const auto metadata : out)
                events.push_back ({ metadata.data[0], metadata.numBytes > 1 ? metadata.data[1] : -1,
                                    metadata.numBytes > 2 ? metadata.data[2] : -1, metadata.samplePosition });
            return events;
        }

        std::vector<Event> without (int status, std::vector<Event> events)
        {
            events.erase (std::remove_if (events.begin(), events.end(), [status] (auto& e) { return e.status == status; }), events.end());
            return events;
        }

        std::vector<int> samplesOf (int status, const std::vector<Event>& events)
        {
            std::vector<int> samples;
            for (auto& e : events)
                if (e.status == status)
                    samples.push_back (e.sample);
            return samples;
        }

        ClockGenerator clock;
    };
}

TEST_F (ClockGeneratorTest, ARunningTransportTicksEveryThousandSamplesAt120Bpm)
{
    block (at (0.0, false), 512);
    // Going from stopped to playing at the start sends Continue, not Start.
    const auto events = block (at (0.0, true), 4096);

    EXPECT_EQ (samplesOf (clockTick, events), (std::vector<int> { 0, 1000, 2000, 3000, 4000 }));
    EXPECT_EQ (samplesOf (continueStatus, events), (std::vector<int> { 0 }));

    // The next block starts at sample 4096 of the song: its ticks fall where the song's position is a multiple of 1000.
    const auto next = block (at (4096.0 / 24000.0, true), 4096);
    // The song's next tick is at sample 5000, which lies 904 samples into this block.
    EXPECT_EQ (samplesOf (clockTick, next), (std::vector<int> { 904, 1904, 2904, 3904 }));
    EXPECT_TRUE (without (clockTick, next).empty()) << "continuous play is no relocation";
}

TEST_F (ClockGeneratorTest, MovingTheStoppedTransportSendsStopAndTheSongPositionRoundedUp)
{
    block (at (0.0, false), 512);
    // 1.1 quarter notes are 4.4 sixteenths, rounded up to 5: low byte 5, high byte 0.
    EXPECT_EQ (block (at (1.1, false), 512), (std::vector<Event> { { stopStatus, -1, -1, 0 }, { songPosition, 5, 0, 0 } }));

    // Playing from there: Continue at the first sample at or after quarter note 1.25, no second Song Position.
    const auto events = without (clockTick, block (at (1.1, true), 4096));
    // Sixteenth 5 is quarter note 1.25; 0.15 quarters times 24000 gives sample 3600.
    const int firstAfter = (int) std::ceil ((1.25 - 1.1) * 24000.0);
    EXPECT_EQ (events, (std::vector<Event> { { continueStatus, -1, -1, firstAfter } }));
}

TEST_F (ClockGeneratorTest, ARelocationWhilePlayingStopsPositionsAndContinues)
{
    block (at (0.0, false), 512);
    block (at (0.0, true), 512);
    const auto events = without (clockTick, block (at (8.0, true), 512));

    // Eight quarter notes are 32 sixteenths; all three messages fall at the block's first sample.
    EXPECT_EQ (events, (std::vector<Event> { { stopStatus, -1, -1, 0 }, { songPosition, 32, 0, 0 }, { continueStatus, -1, -1, 0 } }));
}

TEST_F (ClockGeneratorTest, ALoopEndWithinOneClockPeriodSendsStopOnce)
{
    auto looping = [] (double pos)
    {
        auto info = at (pos, true);
        info.isLooping = true;
        info.ppqLoopStart = 0.0;
        info.ppqLoopEnd = 4.0;
        return info;
    };

    block (at (0.0, false), 512);
    block (looping (3.9), 512);
    // About 0.0213 quarter notes a block, roughly half a clock period of 1/24 quarter, so several
    // blocks approach the loop end yet only one Stop may be sent.
    const double blockQuarterNotes = 512.0 / 24000.0;
    std::vector<Event> stops;

    for (double pos = 3.9 + blockQuarterNotes; pos < 4.0; pos += blockQuarterNotes)
        for (auto& e : block (looping (pos), 512))
            if (e.status == stopStatus)
                stops.push_back (e);

    ASSERT_EQ (stops.size(), 1u);

    // Back at the loop start: Song Position and Continue.
    const auto back = without (clockTick, block (looping (0.0), 512));
    // No second Stop at the jump back, since one was already sent before the loop end.
    EXPECT_EQ (back, (std::vector<Event> { { songPosition, 0, 0, 0 }, { continueStatus, -1, -1, 0 } }));
}

TEST_F (ClockGeneratorTest, ALoopWhoseStartIsItsEndSendsNoStop)
{
    auto info = at (3.99, true);
    info.isLooping = true;
    // A loop of zero length has no end to stop at.
    info.ppqLoopStart = info.ppqLoopEnd = 4.0;

    block (at (3.99, false), 512);
    EXPECT_TRUE (samplesOf (stopStatus, block (info, 512)).empty());
}

TEST_F (ClockGeneratorTest, WithClockOffOnlyTheTransportMessagesRemain)
{
    clock.clockOn = false;
    block (at (0.0, false), 512);
    // The play start still happens; only its ticks must be absent.
    EXPECT_TRUE (samplesOf (clockTick, block (at (0.0, true), 4096)).empty());
}

TEST_F (ClockGeneratorTest, AZeroTempoNeverMakesTheClockPeriodZero)
{
    auto info = at (0.0, true);
    info.bpm = 0.0;
    block (at (0.0, false), 512);
    EXPECT_EQ (samplesOf (clockTick, block (info, 2048)), (std::vector<int> { 0, 1000, 2000 })) << "the default tempo stands in";

    info.bpm = 1.0e9;
    // At this tempo a tick period is far shorter than one sample, and the position is that reached
    // after 2048 samples, so ticks are capped at one per sample: 512 in 512 samples.
    info.ppqPosition = 1.0e9 / 60.0 * 2048 / rate;
    EXPECT_EQ (samplesOf (clockTick, block (info, 512)).size(), 512u) << "one tick a sample at the most";
}

TEST_F (ClockGeneratorTest, TheSongPositionStaysWithinWhatTheInstrumentHolds)
{
    struct Case { double quarterNotes; int low, high; };
    // The song position holds 14 bits, so it is kept between 0 and 16383 sixteenths.
    const Case cases[] =
    {
        { -0.5,               0x00, 0x00 },   // a count-in stands at the start
        { -1.0e12,            0x00, 0x00 },
        { 4095.5,             0x7E, 0x7F },   // sixteenth 16382
        { 4095.9,             0x7F, 0x7F },   // 16384 would wrap to 0
        { 1.0e12,             0x7F, 0x7F },
        { 1.0e300,            0x7F, 0x7F },
        { 1.7e308,            0x7F, 0x7F },   // four times it is no longer finite
    };

    for (auto& c : cases)
    {
        // A fresh generator per case, so each must yield exactly one Song Position, at sample 0.
        ClockGenerator fresh;
        juce::MidiBuffer out;
        fresh.follow (at (c.quarterNotes, false), rate, 512, out);
        fresh.follow (at (c.quarterNotes, true), rate, 512, out);

        std::vector<Event> positions;
        for (const auto metadata : out)
            if (metadata.data[0] == songPosition)
                positions.push_back ({ songPosition, metadata.data[1], metadata.data[2], metadata.samplePosition });

        EXPECT_EQ (positions, (std::vector<Event> { { songPosition, c.low, c.high, 0 } })) << c.quarterNotes;
    }
}

TEST_F (ClockGeneratorTest, PlayFromBeforeTheStartContinuesWhenThePlayHeadReachesIt)
{
    block (at (0.0, false), 512);
    // A position before the start is sent as sixteenth 0.
    EXPECT_EQ (block (at (-0.5, false), 512), (std::vector<Event> { { stopStatus, -1, -1, 0 }, { songPosition, 0, 0, 0 } }));

    // Half a quarter note is 12000 samples at 120 bpm.
    const auto events = without (clockTick, block (at (-0.5, true), 16000));
    // The Continue waits until the play head, moving from -0.5, reaches quarter note 0.
    EXPECT_EQ (events, (std::vector<Event> { { continueStatus, -1, -1, 12000 } }));
}

TEST_F (ClockGeneratorTest, APositionThatIsNoNumberSendsNothingAndTheNextOneIsFollowed)
{
    block (at (0.0, false), 512);
    block (at (0.0, true), 512);

    for (double nowhere : { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
    {
        // Neither a playing nor a stopped block sends anything while the position is not finite.
        EXPECT_TRUE (block (at (nowhere, true), 512).empty());
        EXPECT_TRUE (block (at (nowhere, false), 512).empty());
    }

    // The next finite position is handled like a relocation while playing: Stop, Song Position 32,
    // Continue.
    EXPECT_EQ (without (clockTick, block (at (8.0, true), 512)),
               (std::vector<Event> { { stopStatus, -1, -1, 0 }, { songPosition, 32, 0, 0 }, { continueStatus, -1, -1, 0 } }));
}
