/*
 * Tests MIDI_PORTS_Control against a simulated MIDI system whose devices are cabled to simulated
 * instruments, with a manual clock giving send times. Output tests list two devices, then open,
 * switch and close them and read what each instrument got. Each read first waits for the control's
 * sender thread to flush. Helpers read Linux /proc entries to find that thread by name and to tell
 * when it sleeps or has blocked again; the wake-up, throttle and start-up tests rely on them.
 * Input tests register a recording callback and check delivery, its thread and closing.
 */
#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <gtest/gtest.h>

#include "core/MIDI_PORTS_Control.h"
#include "support/ManualClock.h"
#include "support/MessagePump.h"
#include "support/SimulatedMidiSystem.h"

namespace
{
    using Bytes = std::vector<int>;

    // Copies the raw bytes into ints so they compare directly with literal lists.
    Bytes bytesOf (const juce::MidiMessage& message)
    {
        return { message.getRawData(), message.getRawData() + message.getRawDataSize() };
    }

    const Bytes noteOn { 0x90, 0x3C, 0x64 };

    void sendNoteOn (MIDI_PORTS_Control& ports)
    {
        const juce::uint8 bytes[] { 0x90, 0x3C, 0x64 };
        ports.sendBytes (bytes, 3);
    }

    // Two output devices, A and B, each cabled to an instrument of its own.
    struct TwoOutputs : ::testing::Test
    {
        // false lists the output direction. Each instrument's settle hook calls waitUntilSent, so
        // a read sees everything the sender has queued so far.
        TwoOutputs()
        {
            a = midi.addDevice (false, "A", &atA);
            b = midi.addDevice (false, "B", &atB);
            ports.updateDeviceList (false);

            for (auto* instrument : { &atA, &atB })
                instrument->settleBeforeReading ([this] { ports.waitUntilSent(); });
        }

        ManualClock clock;
        SimulatedInstrument atA, atB;
        SimulatedMidiSystem midi;
        juce::String a, b;
        // Declared last, so it is built after midi and the instruments and destroyed before them,
        // closing its ports while the devices still exist.
        MIDI_PORTS_Control ports { midi };
    };

    // The threads of this process that carry the name the port control gives
    // its sender, by id. Other threads (the framework's, a sanitizer's) may
    // start and end meanwhile; they are not counted.
    std::set<int> senderThreads()
    {
        // Each directory under /proc/self/task is one thread, named by its id, and its comm file
        // holds the thread's name.
        std::set<int> found;

        for (const auto& task : juce::File ("/proc/self/task").findChildFiles (juce::File::findDirectories, false))
        {
            std::ifstream comm (task.getChildFile ("comm").getFullPathName().toStdString());
            std::string name;

            if (std::getline (comm, name) && name == "ZT6 MIDI out")
                found.insert (task.getFileName().getIntValue());
        }

        return found;
    }

    // A sender thread that was not there before, once it has named itself; 0 if none comes.
    int awaitNewSenderThread (const std::set<int>& before)
    {
        // Polls while pumping messages for up to 5000 ms; if several new threads appear, the last
        // one listed is returned.
        int found = 0;

        pumpMessagesUntil ([&]
        {
            for (const int id : senderThreads())
                if (before.count (id) == 0)
                    found = id;

            return found != 0;
        }, 5000);

        return found;
    }

    std::ifstream taskFile (int thread, const char* name)
    {
        return std::ifstream ("/proc/self/task/" + std::to_string (thread) + "/" + name);
    }

    // Whether the thread is blocked, waiting to be woken.
    bool isAsleep (int thread)
    {
        std::string stat;
        std::getline (taskFile (thread, "stat"), stat);
        // The state letter comes one blank after the parenthesised name. Searching from the end
        // for ')' keeps a name that contains ')' from misleading the parse, and 'S' is an
        // interruptible sleep.
        const auto nameEnd = stat.rfind (')');
        return nameEnd != std::string::npos && nameEnd + 2 < stat.size() && stat[nameEnd + 2] == 'S';
    }

    // How often the thread has blocked so far: it grows each time the thread
    // goes back to sleep after being woken.
    long timesBlocked (int thread)
    {
        auto status = taskFile (thread, "status");

        // voluntary_ctxt_switches grows each time the thread gives up the processor itself, as it
        // does when it blocks; -1 means the line was not found.
        for (std::string line; std::getline (status, line);)
            if (line.rfind ("voluntary_ctxt_switches:", 0) == 0)
                return std::stol (line.substr (line.find (':') + 1));

        return -1;
    }

    struct RecordingCallback : juce::MidiInputCallback
    {
        void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message) override
        {
            // The callback runs on the input's thread while the test calls received() on its own,
            // so both sides take the lock.
            const juce::ScopedLock sl (lock);
            messages.push_back (bytesOf (message));
            threads.push_back (juce::Thread::getCurrentThreadId());
        }

        std::vector<Bytes> received() const
        {
            const juce::ScopedLock sl (lock);
            return messages;
        }

        juce::CriticalSection lock;
        std::vector<Bytes> messages;
        std::vector<juce::Thread::ThreadID> threads;
    };
}

TEST_F (TwoOutputs, OpeningAnOutputSendsToItAtTheClockTime)
{
    // Index 1 is B, the second listed device. The first note is stamped 1234, 234 ms past the
    // clock's starting reading of 1000.
    ports.openOutputDevice (1);

    EXPECT_TRUE (ports.outputOpen);
    EXPECT_EQ (ports.outputIndex, 1);
    EXPECT_EQ (ports.outputNames, juce::StringArray ({ "A", "B" }));

    clock.advance (234);
    sendNoteOn (ports);

    ASSERT_EQ (atB.received().size(), 1u);
    EXPECT_EQ (bytesOf (atB.received()[0].message), noteOn);
    EXPECT_EQ (atB.received()[0].millisecond, 1234.0);
    EXPECT_TRUE (atA.received().empty());
}

TEST_F (TwoOutputs, ChoosingAnotherOutputLeavesTheFirstOpenButSendsOnlyToTheNewOne)
{
    ports.openOutputDevice (0);
    ports.openOutputDevice (1);
    sendNoteOn (ports);

    // Switching to B leaves A's port open, though nothing more is sent to it.
    EXPECT_EQ (midi.openPortCount (a), 1);
    EXPECT_EQ (midi.openPortCount (b), 1);
    EXPECT_TRUE (atA.received().empty());
    EXPECT_EQ (atB.received().size(), 1u);

    // Reopening A's entry replaces its port; destroying the control closes every port.
    ports.openOutputDevice (0);
    // Opening A again keeps a single port on A rather than adding another.
    EXPECT_EQ (midi.openPortCount (a), 1);

    {
        // A second control opens its own port on A, which raises the count to 2; leaving the block
        // destroys it, and the count falls back to 1.
        MIDI_PORTS_Control other { midi };
        other.updateDeviceList (false);
        other.openOutputDevice (0);
        other.openOutputDevice (1);
        EXPECT_EQ (midi.openPortCount (a), 2);
    }

    EXPECT_EQ (midi.openPortCount (a), 1);
    EXPECT_EQ (midi.openPortCount (b), 1);
}

TEST_F (TwoOutputs, OpeningIndexMinusOneMarksTheOutputClosedAndKeepsTheOldPortOpen)
{
    ports.openOutputDevice (0);
    // -1 marks the direction closed without closing A's port, and the note goes nowhere. Index 2
    // lies past the two listed devices and also leaves the direction closed.
    ports.openOutputDevice (-1);
    sendNoteOn (ports);

    EXPECT_FALSE (ports.outputOpen);
    EXPECT_EQ (ports.outputIndex, -1);
    EXPECT_EQ (midi.openPortCount (a), 1);
    EXPECT_TRUE (atA.received().empty());

    ports.openOutputDevice (2);
    EXPECT_FALSE (ports.outputOpen);
}

TEST_F (TwoOutputs, AnOutputThatFailsToOpenLeavesTheDirectionClosed)
{
    ports.openOutputDevice (0);
    // A refused open clears the direction to index -1, even though A was open before.
    midi.refuseToOpen (b);
    ports.openOutputDevice (1);

    EXPECT_FALSE (ports.outputOpen);
    EXPECT_EQ (ports.outputIndex, -1);
}

TEST_F (TwoOutputs, ClosingAnOutputKeepsTheIndexAndIgnoresEntriesWithoutADevice)
{
    ports.openOutputDevice (1);

    // -1 and 2 name no entry, and 0 is A, which has no open port, so B stays open.
    for (int index : { -1, 0, 2 })
        ports.closeDevice (false, index);

    EXPECT_TRUE (ports.outputOpen);

    // Closing B closes its port and drops the note, yet outputIndex still reads 1.
    ports.closeDevice (false, 1);
    sendNoteOn (ports);

    EXPECT_FALSE (ports.outputOpen);
    EXPECT_EQ (ports.outputIndex, 1);
    EXPECT_EQ (midi.openPortCount (b), 0);
    EXPECT_TRUE (atB.received().empty());
}

TEST_F (TwoOutputs, ListUpdateKeepsEntriesOfPresentDevicesAndDropsVanishedOnes)
{
    ports.openOutputDevice (0);
    ports.openOutputDevice (1);
    const auto* entryA = ports.outputs[0].get();

    // A relist with unchanged devices keeps the very same entry object for A.
    ports.updateDeviceList (false);
    EXPECT_EQ (ports.outputs[0].get(), entryA);

    // The new device named A gets a fresh identifier c and is listed after B. The old A entry is
    // dropped and its port closed.
    midi.removeDevice (a);
    const auto c = midi.addDevice (false, "A");
    ports.updateDeviceList (false);

    ASSERT_EQ (ports.outputs.size(), 2);
    EXPECT_EQ (ports.outputs[0]->info.name, "B");
    EXPECT_NE (ports.outputs[0]->openOutput, nullptr);
    EXPECT_EQ (ports.outputs[1]->info.identifier, c);
    EXPECT_EQ (midi.openPortCount (a), 0);
    EXPECT_TRUE (ports.outputOpen);
    EXPECT_EQ (ports.outputIndex, 1);
}

TEST_F (TwoOutputs, SendBytesSendsOneMessageAndNothingForADataByteFirst)
{
    ports.openOutputDevice (0);

    // Only the first message goes out: the sysex up to 0xF7, without the 0x90 0x3C after it. Bytes
    // that start with a data byte, and a null pointer, send nothing.
    const juce::uint8 sysexAndMore[] { 0xF0, 0x07, 0x01, 0xF7, 0x90, 0x3C };
    const juce::uint8 dataFirst[] { 0x3C, 0x64 };
    ports.sendBytes (sysexAndMore, (int) sizeof (sysexAndMore));
    ports.sendBytes (dataFirst, (int) sizeof (dataFirst));
    ports.sendBytes (nullptr, 3);

    EXPECT_EQ (atA.receivedBytes(), (std::vector<Bytes> { { 0xF0, 0x07, 0x01, 0xF7 } }));
}

TEST_F (TwoOutputs, ASendWakesASenderThatHasGoneToSleep)
{
    const auto before = senderThreads();
    ports.openOutputDevice (0);
    atA.settleBeforeReading ([] {});   // read what arrived without waking the sender

    // The idle sender goes to sleep, with no time-out.
    const int sender = awaitNewSenderThread (before);
    ASSERT_NE (sender, 0);
    // Waiting until the sender is blocked means the send below must wake it. The deadline loop
    // then polls the instrument itself for up to 5 s.
    ASSERT_TRUE (pumpMessagesUntil ([sender] { return isAsleep (sender); }, 5000));
    sendNoteOn (ports);

    const auto deadline = juce::Time::getMillisecondCounter() + 5000;
    while (atA.receivedBytes().empty() && juce::Time::getMillisecondCounter() < deadline)
        juce::Thread::sleep (2);

    EXPECT_EQ (atA.receivedBytes(), (std::vector<Bytes> { noteOn }));
}

TEST_F (TwoOutputs, SysexPayloadIsWrappedInTheInstrumentHeaderWithEveryByteCutToSevenBits)
{
    ports.openOutputDevice (0);

    // Each payload is framed by 0xF0, the header bytes 0x07 0x46 0x01 0x00, and 0xF7. Every
    // payload byte is masked to seven bits: 0x80 becomes 0x00, 0xF7 becomes 0x77 and 0xFF stays
    // 0x7F.
    const juce::uint8 select[] { 0x20, 3, 1, 0 };
    const juce::uint8 outOfRange[] { 0x11, 0x80, 0xF7, 0xFF };
    ports.sendSysexPayload ({ select, sizeof (select) });
    ports.sendSysexPayload ({ outOfRange, sizeof (outOfRange) });

    EXPECT_EQ (atA.receivedBytes(), (std::vector<Bytes> { { 0xF0, 0x07, 0x46, 0x01, 0x00, 0x20, 0x03, 0x01, 0x00, 0xF7 },
                                                          { 0xF0, 0x07, 0x46, 0x01, 0x00, 0x11, 0x00, 0x77, 0x7F, 0xF7 } }));
}

TEST_F (TwoOutputs, ProgramSelectsWithinTheThrottleGoOutOnceMoreFromTheTimer)
{
    const auto before = senderThreads();
    ports.openOutputDevice (0);
    const Bytes select300 { 0xF0, 0x07, 0x46, 0x01, 0x00, 0x20, 0x05, 0x02, 0x2C, 0xF7 };
    const Bytes select301 { 0xF0, 0x07, 0x46, 0x01, 0x00, 0x20, 0x05, 0x02, 0x2D, 0xF7 };

    // At 1000 and 1040 the select of 300 goes out at once. At 1090 the select of 301 is held as 2
    // and 45 (301 = 2·128 + 45), and the timer sends it once the clock reads 1190.
    ports.sendProgramSelect (5, 300);
    clock.advance (40);
    ports.sendProgramSelect (5, 300);
    clock.advance (50);
    ports.sendProgramSelect (5, 301);

    EXPECT_EQ (atA.receivedBytes(), (std::vector<Bytes> { select300, select300 }));
    EXPECT_EQ ((int) ports.pendingProgramHigh[5], 2);
    EXPECT_EQ ((int) ports.pendingProgramLow[5], 45);

    clock.advance (100);
    ASSERT_TRUE (pumpMessagesUntil ([&] { return atA.received().size() == 3; }, 5000));

    // And nothing after it, however late: with the clock well past any end of
    // the throttle, the sleeping sender is woken, makes its pass and sleeps again.
    clock.advance (1000);
    const int sender = awaitNewSenderThread (before);
    ASSERT_NE (sender, 0);
    ASSERT_TRUE (pumpMessagesUntil ([sender] { return isAsleep (sender); }, 5000));
    // Counting blocks before waking, then waiting until the count has grown and the thread sleeps
    // again, shows the sender finished a whole pass. Even so, no fourth select went out and
    // channel 5's pending flag is 0.
    const auto blocked = timesBlocked (sender);
    ASSERT_TRUE (ports.waitUntilSent());   // wakes it
    ASSERT_TRUE (pumpMessagesUntil ([&] { return timesBlocked (sender) > blocked && isAsleep (sender); }, 5000));

    const auto received = atA.received();
    ASSERT_EQ (received.size(), 3u);
    EXPECT_EQ (bytesOf (received[2].message), select301);
    EXPECT_EQ (received[0].millisecond, 1000.0);
    EXPECT_EQ (received[1].millisecond, 1040.0);
    EXPECT_EQ (received[2].millisecond, 1190.0);
    EXPECT_EQ ((int) ports.programSendPending[5], 0);
}

TEST_F (TwoOutputs, ProgramSelectsOfOtherChannelsOrWithNoOutputSendNothing)
{
    // Channel 3 is sent while no output is open; 16 and -1 are rejected channel numbers.
    ports.sendProgramSelect (3, 7);
    ports.openOutputDevice (0);
    ports.sendProgramSelect (16, 7);
    ports.sendProgramSelect (-1, 7);

    EXPECT_TRUE (atA.received().empty());
}

// A select made while no output has ever been open reaches no output, yet
// the throttle counts it as before: a select right after the first opening
// goes at once and once more when the throttle's 100 ms end.
TEST_F (TwoOutputs, ASelectBeforeTheFirstOutputOpensStillCountsForTheThrottle)
{
    const Bytes select301 { 0xF0, 0x07, 0x46, 0x01, 0x00, 0x20, 0x05, 0x02, 0x2D, 0xF7 };

    ports.sendProgramSelect (5, 300);
    clock.advance (40);
    ports.openOutputDevice (0);
    ports.sendProgramSelect (5, 301);

    EXPECT_EQ (atA.receivedBytes(), (std::vector<Bytes> { select301 }));

    // The repeat comes 100 ms after the immediate send at 1040, so it is stamped 1140.
    clock.advance (100);
    ASSERT_TRUE (pumpMessagesUntil ([&] { return atA.received().size() == 2; }, 5000));

    const auto received = atA.received();
    EXPECT_EQ (bytesOf (received[1].message), select301);
    EXPECT_EQ (received[0].millisecond, 1040.0);
    EXPECT_EQ (received[1].millisecond, 1140.0);
}

// A host's scan builds and deletes instances that never open an output: they
// start no sender thread. The first opened output starts it.
TEST (PortControlSender, StartsItsThreadWhenAnOutputIsFirstOpened)
{
    SimulatedInstrument instrument;
    SimulatedMidiSystem midi;
    midi.addDevice (false, "A", &instrument);
    // Threads present before the control exists; a sender started later is the one missing from
    // this set.
    const auto before = senderThreads();

    MIDI_PORTS_Control ports { midi };
    ports.updateDeviceList (false);
    ports.sendProgramSelect (0, 1);
    // With no thread started, waitUntilSent (0) must still return true.
    EXPECT_TRUE (ports.waitUntilSent (0));

    const auto now = senderThreads();
    // std::includes on the two sorted sets checks that every thread present now was already there
    // before.
    EXPECT_TRUE (std::includes (before.begin(), before.end(), now.begin(), now.end())) << "no sender thread has started";

    ports.openOutputDevice (0);
    EXPECT_NE (awaitNewSenderThread (before), 0);
}

TEST (PortControlInput, AnOpenedInputDeliversWhatTheInstrumentSendsOnItsOwnThreadUntilClosed)
{
    SimulatedInstrument zt6;
    SimulatedMidiSystem midi;
    const auto port = midi.addDevice (true, "ZT6", &zt6);
    RecordingCallback callback;

    MIDI_PORTS_Control ports { midi };
    ports.updateDeviceList (true);
    // true lists the input direction; the callback is handed over when the input is opened.
    ports.openInputDevice (0, callback);

    EXPECT_TRUE (ports.inputOpen);
    EXPECT_EQ (ports.inputIndex, 0);
    EXPECT_EQ (ports.inputNames, juce::StringArray ({ "ZT6" }));

    zt6.send (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100));
    zt6.send (juce::MidiMessage::controllerEvent (2, 7, 90));
    ASSERT_TRUE (zt6.waitUntilSent (2000));

    EXPECT_EQ (callback.received(), (std::vector<Bytes> { noteOn, { 0xB1, 0x07, 0x5A } }));
    // Delivery happened on a thread other than the test's.
    EXPECT_NE (callback.threads[0], juce::Thread::getCurrentThreadId());

    // After closing, the note-off is sent but never delivered, the port count is 0, and inputIndex
    // keeps 0.
    ports.closeDevice (true, 0);
    zt6.send (juce::MidiMessage::noteOff (1, 60));
    ASSERT_TRUE (zt6.waitUntilSent (2000));

    EXPECT_FALSE (ports.inputOpen);
    EXPECT_EQ (ports.inputIndex, 0);
    EXPECT_EQ (midi.openPortCount (port), 0);
    EXPECT_EQ (callback.received().size(), 2u);
}

TEST (PortControlInput, AnInputThatFailsToOpenLeavesTheDirectionClosed)
{
    SimulatedMidiSystem midi;
    // The only listed input refuses to open, so inputOpen is false and inputIndex is -1.
    midi.refuseToOpen (midi.addDevice (true, "ZT6"));
    RecordingCallback callback;

    MIDI_PORTS_Control ports { midi };
    ports.updateDeviceList (true);
    ports.openInputDevice (0, callback);

    EXPECT_FALSE (ports.inputOpen);
    EXPECT_EQ (ports.inputIndex, -1);
}

TEST (SimulatedInstrumentMisbehaviour, ASilentInstrumentSendsNothingAndALateOneHoldsMessagesBack)
{
    SimulatedInstrument zt6;
    RecordingCallback callback;
    // The instrument is wired straight to the callback, with no port control in between.
    zt6.connect (callback);

    zt6.setSilent (true);
    zt6.send (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100));
    ASSERT_TRUE (zt6.waitUntilSent (2000));
    EXPECT_TRUE (callback.received().empty());

    zt6.setSilent (false);
    // A late instrument holds each message back by its lateness, here 80 ms, checked against the
    // millisecond counter.
    zt6.setLateBy (80);
    const auto start = juce::Time::getMillisecondCounter();
    zt6.send (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100));
    ASSERT_TRUE (zt6.waitUntilSent (2000));

    EXPECT_GE (juce::Time::getMillisecondCounter() - start, 80u);
    EXPECT_EQ (callback.received(), (std::vector<Bytes> { noteOn }));
    zt6.disconnect (callback);
}
