#pragma once

#include <memory>
#include <juce_core/juce_core.h>

// A queue of event words with a fixed capacity, allocated once. The editor
// drains it when its window is open; while it is closed nothing does, so past
// the capacity the oldest words give way. Appending never allocates, which the
// audio thread relies on. The owner guards it with its lock. The room is not
// cleared: a word is only ever read after it was pushed.
template <typename Word>
class BoundedWordQueue
{
public:
    explicit BoundedWordQueue (int capacityToUse)
        : words (new Word[(size_t) capacityToUse]), capacity (capacityToUse) {}

    void push (Word word) noexcept
    {
        if (count == capacity)
        {
            head = (head + 1) % capacity;
            --count;
        }

        words[(size_t) ((head + count) % capacity)] = word;
        ++count;
    }

    // Appends every queued word, oldest first, to `dest` and leaves the queue
    // empty. Allocates nothing when `dest` has room for size() more words.
    void moveAllInto (juce::Array<Word>& dest)
    {
        for (int i = 0; i < count; ++i)
            dest.add (words[(size_t) ((head + i) % capacity)]);

        head = count = 0;
    }

    // Every queued word, oldest first; the queue is left empty.
    juce::Array<Word> takeAll()
    {
        juce::Array<Word> taken;
        taken.ensureStorageAllocated (count);
        moveAllInto (taken);
        return taken;
    }

    int size() const noexcept { return count; }
    int getCapacity() const noexcept { return capacity; }

private:
    std::unique_ptr<Word[]> words;
    int capacity;
    int head = 0, count = 0;
};
