#pragma once

#include <cstddef>
#include <juce_core/juce_core.h>

// The bytes of one bank image: a few megabytes filled at once from a file and
// then read through. Its memory comes from the images released last in this
// process where one is large enough (see KeptImageMemory), and goes back there.
//
// The calls mirror juce::MemoryBlock's, so that the whole-file reader fills either.
class BankImageMemory
{
public:
    BankImageMemory() noexcept = default;
    BankImageMemory (const void* bytes, size_t size);
    ~BankImageMemory();

    BankImageMemory (BankImageMemory&& other) noexcept;
    BankImageMemory& operator= (BankImageMemory&& other) noexcept;

    void* getData() noexcept                 { return bytes; }
    const void* getData() const noexcept     { return bytes; }
    size_t getSize() const noexcept          { return size; }
    bool isEmpty() const noexcept            { return size == 0; }

    // The first min (old, new) bytes stay; bytes added are not initialised.
    // Size 0 gives the memory back. Shrinking keeps the memory.
    void setSize (size_t newSize);
    void reset() noexcept;
    void swapWith (BankImageMemory& other) noexcept;

private:
    void* bytes = nullptr;
    size_t size = 0;
    size_t capacity = 0;

    JUCE_DECLARE_NON_COPYABLE (BankImageMemory)
};
