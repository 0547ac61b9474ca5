/*
 * Checks how instrument messages reach the mailbox: a transfer reply is stored without its leading
 * 0xF0 and read at once, while listeners hear of it only when messages are pumped. In transfer
 * mode a message is stored when its bytes 2 and 3 are 0x46 and 0x01.
 */
#include <gtest/gtest.h>

#include "support/ByteList.h"
#include "support/InstrumentInputRig.h"
#include "support/MessagePump.h"

namespace
{
    // Reads the mailbox's arrival when the callback runs, not when it was posted, so one wake
    // after two stores records only the later one.
    struct MailboxWatcher : juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override
        {
            seen.push_back (mailbox.arrival());
        }

        explicit MailboxWatcher (FIFO_Class& box) : mailbox (box) { mailbox.addChangeListener (this); }
        ~MailboxWatcher() override { mailbox.removeChangeListener (this); }

        FIFO_Class& mailbox;
        std::vector<FIFO_Class::Arrival> seen;
    };

    // Members build in order, so the watcher subscribes to a mailbox that already exists and,
    // destroyed first, unsubscribes before the rig goes.
    class InstrumentMessageRoutingTest : public ::testing::Test
    {
    protected:
        InstrumentInputRig rig;
        MidiCntrState& controller = rig.state();
        FIFO_Class& mailbox = *controller.objects.fifo;
        MailboxWatcher watcher { mailbox };
    };
}

TEST_F (InstrumentMessageRoutingTest, ATransferReplyReachesTheMailboxWithoutItsFirstByte)
{
    rig.fromInstrument ({ 0xF0, 0x07, 0x46, 0x01, 0x00, 0x5A, 0x21, 0x00, 0x0A, 0x01, 0xF7 });

    // The arrival is readable right after fromInstrument returns, before any message is pumped.
    const auto arrival = mailbox.arrival();
    EXPECT_EQ (arrival.status, 2012);
    EXPECT_EQ (bytesIn (arrival.message), (std::vector<juce::uint8> { 0x07, 0x46, 0x01, 0x00, 0x5A, 0x21, 0x00, 0x0A, 0x01, 0xF7 }));

    ASSERT_TRUE (pumpMessagesUntil ([this] { return ! watcher.seen.empty(); }, 5000));
    EXPECT_EQ (bytesIn (watcher.seen.front().message), bytesIn (arrival.message));
}

TEST_F (InstrumentMessageRoutingTest, InTransferModeEveryInstrumentMessageGoesToTheMailbox)
{
    rig.fromInstrument ({ 0xF0, 0x07, 0x46, 0x01, 0x00, 0x5B, 0x01, 0xF7 });
    // Outside transfer mode this 0x5B message is not stored, so the status stays 0.
    EXPECT_EQ (mailbox.getStatus(), 0);

    controller.transferMode = true;
    rig.fromInstrument ({ 0xF0, 0x07, 0x46, 0x01, 0x00, 0x5B, 0x01, 0xF7 });
    EXPECT_EQ (bytesIn (mailbox.arrival().message), (std::vector<juce::uint8> { 0x07, 0x46, 0x01, 0x00, 0x5B, 0x01, 0xF7 }));

    // Byte 1 plays no part; bytes 2 and 3 do.
    rig.fromInstrument ({ 0xF0, 0x00, 0x46, 0x01, 0xF7 });
    EXPECT_EQ (bytesIn (mailbox.arrival().message), (std::vector<juce::uint8> { 0x00, 0x46, 0x01, 0xF7 }));

    // The first has 0x45 at byte 2, the second 0x02 at byte 3, the third 0xF7 at byte 2; none is
    // stored.
    for (auto bytes : { std::initializer_list<int> { 0xF0, 0x07, 0x45, 0x01, 0x00, 0x5A, 0xF7 },
                        std::initializer_list<int> { 0xF0, 0x07, 0x46, 0x02, 0x00, 0x5A, 0xF7 },
                        std::initializer_list<int> { 0xF0, 0x07, 0xF7 } })
        rig.fromInstrument (bytes);

    EXPECT_EQ (bytesIn (mailbox.arrival().message), (std::vector<juce::uint8> { 0x00, 0x46, 0x01, 0xF7 }));
}

TEST_F (InstrumentMessageRoutingTest, RepliesStoredBeforeTheMessageThreadRunsWakeItOnceForTheLast)
{
    rig.fromInstrument ({ 0xF0, 0x07, 0x46, 0x01, 0x00, 0x5A, 0x01, 0xF7 });
    rig.fromInstrument ({ 0xF0, 0x07, 0x46, 0x01, 0x00, 0x5A, 0x02, 0xF7 });

    ASSERT_TRUE (pumpMessagesUntil ([this] { return ! watcher.seen.empty(); }, 5000));
    ASSERT_TRUE (pumpMessagesPostedSoFar (5000));   // a second wake, had one been posted, comes first

    // One wake for both stores, carrying the second reply's 0x02.
    ASSERT_EQ (watcher.seen.size(), 1u);
    EXPECT_EQ (bytesIn (watcher.seen[0].message), (std::vector<juce::uint8> { 0x07, 0x46, 0x01, 0x00, 0x5A, 0x02, 0xF7 }));
}
