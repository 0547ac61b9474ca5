#include "core/InstrumentOutbox.h"

// The queue is a ring of records, each with a sequence number (after Dmitry
// Vyukov's bounded queue): a record at position p is free for a writer when its
// sequence is p, holds a published message when it is p + 1, and is free again
// for the next lap when the reader sets it to p + capacity.

InstrumentOutbox::InstrumentOutbox (int capacityInRecords)
{
    const auto capacity = (size_t) juce::nextPowerOfTwo (juce::jmax (2, capacityInRecords));
    cells.reset (new Record[capacity]);   // not value-initialised: see Record
    sequences.reset (new std::atomic<size_t>[capacity]);   // each is set just below
    mask = capacity - 1;

    for (size_t i = 0; i < capacity; ++i)
        sequences[i].store (i, std::memory_order_relaxed);

    gathered.reserve (4096);
}

bool InstrumentOutbox::claim (int records, size_t& first) noexcept
{
    if (records > capacity())
        return false;

    while (! tryClaim (records, first))
        if (! giveWayOldestClockTick())
            return tryClaim (records, first);

    return true;
}

bool InstrumentOutbox::tryClaim (int records, size_t& first) noexcept
{
    auto position = enqueuePosition.load (std::memory_order_relaxed);

    for (;;)
    {
        bool claimedByAnother = false;

        for (int r = 0; r < records && ! claimedByAnother; ++r)
        {
            const auto wanted = position + (size_t) r;
            const auto behind = (std::ptrdiff_t) (sequenceAt (wanted).load (std::memory_order_acquire) - wanted);

            if (behind < 0)
                return false;   // still holds a message of the previous lap: full

            claimedByAnother = behind > 0;
        }

        if (claimedByAnother)
        {
            position = enqueuePosition.load (std::memory_order_relaxed);
            continue;
        }

        if (enqueuePosition.compare_exchange_weak (position, position + (size_t) records, std::memory_order_relaxed))
        {
            first = position;
            return true;
        }
    }
}

bool InstrumentOutbox::giveWayOldestClockTick() noexcept
{
    auto position = dequeuePosition.load (std::memory_order_relaxed);
    if (sequenceAt (position).load (std::memory_order_acquire) != position + 1
         || cellAt (position).kind.load (std::memory_order_relaxed) != Kind::clockTick)
        return false;

    // Succeeds only if no one took the head meanwhile, so it is still the tick just looked at.
    if (! dequeuePosition.compare_exchange_strong (position, position + 1, std::memory_order_relaxed))
        return true;   // the head moved on: there may be room now

    release (position, 1);
    return true;
}

void InstrumentOutbox::release (size_t first, int records) noexcept
{
    for (int r = 0; r < records; ++r)
    {
        const auto position = first + (size_t) r;
        sequenceAt (position).store (position + mask + 1, std::memory_order_release);
    }
}

bool InstrumentOutbox::takeNext (Taken& message)
{
    readerBusy.store (true);
    auto position = dequeuePosition.load (std::memory_order_relaxed);

    for (;;)
    {
        const auto ahead = (std::ptrdiff_t) (sequenceAt (position).load (std::memory_order_acquire) - (position + 1));

        if (ahead < 0)
        {
            readerBusy.store (false);
            return false;   // nothing published at the head yet
        }

        if (ahead > 0)
        {
            position = dequeuePosition.load (std::memory_order_relaxed);   // a tick gave way
            continue;
        }

        if (dequeuePosition.compare_exchange_weak (position, position + 1, std::memory_order_relaxed))
            break;
    }

    // The head is ours now. Its continuation records are no clock ticks, so no
    // writer takes them; they were published before the head.
    const auto& head = cellAt (position);
    takenFirst = position;
    takenRecords = head.records;

    if (takenRecords > 1)
        dequeuePosition.store (position + (size_t) takenRecords, std::memory_order_relaxed);

    message.kind = head.kind.load (std::memory_order_relaxed);
    message.dueMs = head.dueMs;

    if (takenRecords == 1)
    {
        message.bytes = head.bytes;
        message.size = head.size;
        return true;
    }

    gathered.clear();

    for (int r = 0; r < takenRecords; ++r)
    {
        const auto& record = cellAt (position + (size_t) r);
        gathered.insert (gathered.end(), record.bytes, record.bytes + record.size);
    }

    message.bytes = gathered.data();
    message.size = (int) gathered.size();
    return true;
}

void InstrumentOutbox::finishTaken() noexcept
{
    release (takenFirst, takenRecords);
    readerBusy.store (false);
}

bool InstrumentOutbox::hasTakenUpTo (size_t position) const noexcept
{
    return dequeuePosition.load() >= position && ! readerBusy.load();
}
