/*
 * Each access to the message or its status holds messageLock for one copy. putMessage wakes its
 * listeners only after it has released the lock. prepareTransfer touches only the transfer fields,
 * which are left unlocked.
 */
#include "objects/FIFO_Class.h"

void FIFO_Class::putMessage (const juce::uint8* bytes, size_t size)
{
    {
        const juce::ScopedLock guard (messageLock);
        message.replaceAll (bytes, size);
        status = MailboxStatus::messageWaiting;
    }

    sendChangeMessage();
}

FIFO_Class::Arrival FIFO_Class::arrival() const
{
    const juce::ScopedLock guard (messageLock);
    return { message, status };
}

int FIFO_Class::getStatus() const
{
    const juce::ScopedLock guard (messageLock);
    return status;
}

void FIFO_Class::setStatus (int newStatus)
{
    const juce::ScopedLock guard (messageLock);
    status = newStatus;
}

// objectSize, bytesExpected and objectData keep the values from the previous transfer. Only the
// IDs, type, state and chunkOffset start over.
void FIFO_Class::prepareTransfer (int type, int first, int last, int state)
{
    checkMode = true;
    currentId = firstId = first;
    lastId = last;
    objectType = type;
    chunkOffset = 0;
    transferState = state;
}
