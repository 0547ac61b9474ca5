#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What the transfer loop does after an object has arrived.
namespace TransferState
{
    enum : int
    {
        none         = 0,
        receiveRange = 786,   // request the next ID
        fetchOne     = 787    // store the object, then end the transfer
    };
}

namespace MailboxStatus
{
    enum : int
    {
        transferEnded  = 13,
        messageWaiting = 2012
    };
}

// The transfer mailbox: the one place where an instrument message is handed
// from the MIDI input thread to the object transfer on the message thread, and
// the state of the one transfer in progress. It is never shown.
//
// The message and its status are written on the MIDI input thread, so they are
// reached only through the calls below, each of which holds messageLock for one
// copy: a reader gets a whole message and the status that came with it. Every
// other field belongs to the message thread.
class FIFO_Class : public juce::Component,
                   public juce::ChangeBroadcaster
{
public:
    struct Arrival
    {
        juce::MemoryBlock message;   // the instrument message without its 0xF0
        int status = 0;
    };

    FIFO_Class() = default;
    ~FIFO_Class() override = default;

    // A message has arrived (its bytes after the 0xF0): it replaces the one
    // held, read or not, the status becomes messageWaiting, and the listeners
    // are woken on the message thread.
    void putMessage (const juce::uint8* bytes, size_t size);

    // The message held and the status, as one pair.
    Arrival arrival() const;

    int getStatus() const;
    void setStatus (int newStatus);

    // Opens a transfer of type's IDs first..last (one ID for a single fetch):
    // the replies are awaited from the first ID's info on. Message thread.
    void prepareTransfer (int type, int first, int last, int state);

    juce::int32 lastId = 0;
    juce::int32 firstId = 0;
    juce::int32 transferState = TransferState::none;
    bool checkMode = false;
    juce::int32 currentId = 0;
    juce::int32 objectType = 0;
    juce::int32 objectSize = 0;
    juce::int32 chunkOffset = 0;
    juce::int32 bytesExpected = 0;
    juce::MemoryBlock objectData;

private:
    mutable juce::CriticalSection messageLock;
    juce::MemoryBlock message;
    int status = 0;

    JUCE_DECLARE_NON_COPYABLE (FIFO_Class)
};
