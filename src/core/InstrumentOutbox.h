#pragma once

#include <atomic>
#include <memory>
#include <type_traits>
#include <vector>
#include <juce_core/juce_core.h>

// Messages on their way to the instrument, between the threads that send
// (the audio thread among them) and the one thread that hands them to the
// port. A bounded queue of fixed-size records allocated once: writers claim
// records with a compare-and-swap and never wait or allocate; one reader at a
// time takes them out, oldest first. A message longer than one record takes
// several consecutive records.
//
// When the queue is full, a writer first makes clock ticks at the head give
// way (the oldest records, sent late or not at all they hurt least); if the
// head is anything else the new message is dropped and counted.
class InstrumentOutbox
{
public:
    enum class Kind : juce::uint8
    {
        message,         // bytes to send as they are
        clockTick,       // a single F8, the first to give way
        programSelect    // channel, value / 128, value % 128 for the throttle
    };

    static constexpr int bytesPerRecord = 44;

    explicit InstrumentOutbox (int capacityInRecords = 4096);

    // Queues a message of `size` bytes, byte i being byteAt (i), due at
    // `dueMs` on the millisecond counter. False when it had to be dropped.
    template <typename ByteAt>
    bool post (Kind kind, double dueMs, int size, ByteAt&& byteAt) noexcept
    {
        const int records = recordsFor (size);
        size_t first = 0;

        if (size <= 0 || ! claim (records, first))
        {
            dropped.fetch_add (1, std::memory_order_relaxed);
            return false;
        }

        // The continuation records are published before the head, so a reader
        // that sees the head sees the whole message.
        for (int r = records; --r >= 0;)
        {
            auto& record = cellAt (first + (size_t) r);
            const int offset = r * bytesPerRecord;
            record.size = (juce::uint8) juce::jmin (bytesPerRecord, size - offset);

            for (int i = 0; i < record.size; ++i)
                record.bytes[i] = (juce::uint8) byteAt (offset + i);

            record.kind.store (kind, std::memory_order_relaxed);
            record.records = (juce::uint16) records;
            record.dueMs = dueMs;
            sequenceAt (first + (size_t) r).store (first + (size_t) r + 1, std::memory_order_release);
        }

        return true;
    }

    bool post (Kind kind, double dueMs, const juce::uint8* bytes, int size) noexcept
    {
        return post (kind, dueMs, size, [bytes] (int i) { return bytes[i]; });
    }

    // One message taken out: its kind, due time and bytes (valid during the call).
    struct Taken
    {
        Kind kind;
        double dueMs;
        const juce::uint8* bytes;
        int size;
    };

    // Takes out every message published so far, oldest first, handing each to
    // `handle`. Only one thread may read at a time. Returns how many it took.
    template <typename Handle>
    int takeAll (Handle&& handle)
    {
        int taken = 0;

        for (Taken message; takeNext (message); ++taken)
        {
            handle (message);
            finishTaken();
        }

        return taken;
    }

    // True when no message is claimed and not yet taken out.
    bool isEmpty() const noexcept
    {
        return enqueuePosition.load() == dequeuePosition.load();
    }

    // The position after the last message claimed so far, and whether every
    // message before a position has been taken out and handled (or has given way).
    size_t claimedEnd() const noexcept { return enqueuePosition.load (std::memory_order_acquire); }
    bool hasTakenUpTo (size_t position) const noexcept;

    int droppedMessages() const noexcept { return dropped.load (std::memory_order_relaxed); }
    int capacity() const noexcept { return (int) mask + 1; }

private:
    // A record's content, written by its writer before the record is
    // published and read only after. It is left unset when the ring is built,
    // so a new outbox writes only its sequence numbers, which lie apart from
    // the records: an instance that sends nothing does not fill 4096 records.
    struct Record
    {
        double dueMs;
        std::atomic<Kind> kind;   // also read by writers looking for a tick to give way
        juce::uint8 size;
        juce::uint16 records;
        juce::uint8 bytes[bytesPerRecord];
    };

    static_assert (std::is_trivially_default_constructible_v<Record>);

    static int recordsFor (int size) noexcept { return juce::jmax (1, (size + bytesPerRecord - 1) / bytesPerRecord); }

    Record& cellAt (size_t position) noexcept { return cells[position & mask]; }
    const Record& cellAt (size_t position) const noexcept { return cells[position & mask]; }
    std::atomic<size_t>& sequenceAt (size_t position) noexcept { return sequences[position & mask]; }

    bool claim (int records, size_t& first) noexcept;
    bool tryClaim (int records, size_t& first) noexcept;
    bool giveWayOldestClockTick() noexcept;
    void release (size_t first, int records) noexcept;

    bool takeNext (Taken& message);
    void finishTaken() noexcept;

    std::unique_ptr<Record[]> cells;
    std::unique_ptr<std::atomic<size_t>[]> sequences;
    size_t mask;
    alignas (64) std::atomic<size_t> enqueuePosition { 0 };
    alignas (64) std::atomic<size_t> dequeuePosition { 0 };
    alignas (64) std::atomic<int> dropped { 0 };

    // The reader's own: the message being handed out, gathered when it spans records.
    size_t takenFirst = 0;
    int takenRecords = 0;
    std::atomic<bool> readerBusy { false };
    std::vector<juce::uint8> gathered;

    JUCE_DECLARE_NON_COPYABLE (InstrumentOutbox)
};
