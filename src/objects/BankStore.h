#pragma once

#include <atomic>
#include <shared_mutex>
#include <juce_core/juce_core.h>

#include "objects/BankImageFormat.h"
#include "objects/BankImageMemory.h"
#include "objects/BankSlotIndex.h"
#include "objects/ObjectBytes.h"

// The bank of one object type: the bank image held whole, byte for byte what
// the bank data file holds, with the index of where each slot's object begins
// (searched as far as readers ask, see BankSlotIndex). Slot n holds the object
// with ID n.
//
// Threads: the host's threads and the MIDI input thread read while the message
// thread replaces slots, so each store has a reader-writer lock. Every reader
// holds it shared for the whole read; loadBankImage and replaceSlot hold it
// exclusively, so a reader never sees a freed or half-replaced image. Readers
// that extend the index meet under the index's own mutex.
//
// Every change to the image (a load, replaceSlot, release) marks the store as
// changed, so that its bank data file is written only when it no longer holds
// the image.
//
// Reads never fail and never leave the image: a byte at or past its end reads
// as 0, a slot without an object reads empty.
class BankStore
{
public:
    BankStore() = default;
    ~BankStore() { release(); }

    // Offsets are 32-bit; an image beyond this is held but not indexed.
    static constexpr juce::int64 largestIndexableImage = std::numeric_limits<int>::max() / 2;

    // Replaces the store's contents with the image, whose slots
    // 1 .. highestSlot + 1 are indexed. A type without markers leaves the store empty.
    // The first form takes the memory itself, the second a copy of the block.
    void loadBankImage (int type, BankImageMemory&& image, int highestSlot);
    void loadBankImage (int type, const juce::MemoryBlock& image, int highestSlot);

    // The slot's object, or an empty block.
    juce::MemoryBlock copySlot (int slot) const;

    // size bytes from the slot's object offset + offset, or an empty block when
    // the slot holds nothing or the range leaves the image.
    juce::MemoryBlock copyRange (int slot, int offset, int size) const;

    // The slot then holds head followed by object; its markers stay in place.
    // A slot whose marker was not found, or whose end cannot be found, is left alone.
    void replaceSlot (int slot, const juce::MemoryBlock& object, const void* head, size_t headSize);

    // The object's 20-character name (blanks kept, bytes 0 and 128..255 dropped), or empty.
    juce::String slotName (int slot) const;

    // The category name of a program slot, or empty.
    juce::String programCategory (int slot) const;

    void release();

    // Whether the image changed since it was last marked as saved.
    bool hasUnsavedChanges() const noexcept { return changedSinceSaved; }

    // The image is what its file holds (just read from it).
    void markSaved() noexcept { changedSinceSaved = false; }

    // Hands the image to the writer, which returns whether it stored it whole,
    // and then marks it as saved. No change can slip in between.
    template <typename Writer>
    bool save (Writer&& writer)
    {
        std::shared_lock<std::shared_mutex> guard (lock);

        if (! writer (View (*this)))
            return false;

        changedSinceSaved = false;
        return true;
    }

    // A read-only look at the image and its index, valid only inside read().
    class View
    {
    public:
        int objectType() const noexcept;
        const BankSlotLayout& layout() const noexcept;
        int slotLimit() const noexcept;

        // First object byte of the slot; 0 when its marker was not found or the
        // slot lies outside the index.
        int offsetOf (int slot) const;

        // Where the next slot's object would begin: the successor's offset, or,
        // when the successor's marker is missing (the last indexed slot), the
        // place implied by this slot's own close marker. 0 when unknown.
        int nextOffsetOf (int slot) const;

        // Next offset minus this offset, framing included; 0 for a slot without offset.
        int rawDistance (int slot) const;

        // The object's size in bytes, 0 for an empty or unreadable slot.
        int length (int slot) const;

        // The signed category byte of the slot's object; 0 when the object ends
        // before the byte.
        int categoryValue (int slot) const;

        // As BankStore::copyRange.
        juce::MemoryBlock copyRange (int slot, int offset, int size) const;

        // The slot's object read in place, reaching to the image's end: readers
        // walk the object by its own contents, and no read leaves the image.
        // Empty for a slot whose offset lies past the end.
        ObjectBytes objectBytes (int slot) const;

        const juce::uint8* data() const noexcept;
        size_t size() const noexcept;

    private:
        friend class BankStore;
        explicit View (const BankStore& s) noexcept : store (s) {}
        const BankStore& store;
    };

    template <typename Reader>
    auto read (Reader&& reader) const
    {
        std::shared_lock<std::shared_mutex> guard (lock);
        return reader (View (*this));
    }

private:
    int offsetBehindCloseMarker (int slot, int objectOffset) const;

    mutable std::shared_mutex lock;
    BankImageMemory image;
    int objectType = 0;
    mutable BankSlotIndex index;       // grows as readers ask for slots
    const BankImageMarkers* markers = nullptr;
    BankSlotLayout layout {};
    std::atomic<bool> changedSinceSaved { false };

    JUCE_DECLARE_NON_COPYABLE (BankStore)
};

// The name of a program category; any other number in decimal.
juce::String programCategoryName (int category);

// size bytes of the block from position (bytes outside the block read as 0),
// or an empty block when the block is empty or size is not positive.
juce::MemoryBlock copyBytes (const juce::MemoryBlock& block, int position, int size);
juce::MemoryBlock copyBytes (const void* bytes, size_t available, int position, int size);
