/*
 * Holds a bank image's bytes in a raw buffer whose capacity may exceed its size. A first
 * allocation asks KeptImageMemory::take before falling back to malloc, growth uses realloc with an
 * eighth to spare, and reset hands the buffer to KeptImageMemory::keepOrFree. Moves only swap the
 * three fields, so a moved-from object ends up empty.
 */
#include "objects/BankImageMemory.h"
#include "objects/KeptImageMemory.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

BankImageMemory::BankImageMemory (const void* source, size_t sourceSize)
{
    setSize (sourceSize);

    if (sourceSize > 0)
        std::memcpy (bytes, source, sourceSize);
}

BankImageMemory::~BankImageMemory()
{
    reset();
}

BankImageMemory::BankImageMemory (BankImageMemory&& other) noexcept
{
    // The members start empty, so the swap takes other's memory and leaves other empty.
    swapWith (other);
}

BankImageMemory& BankImageMemory::operator= (BankImageMemory&& other) noexcept
{
    // taken holds other's memory; after the swap it holds this object's old memory and gives it
    // back when it goes out of scope.
    BankImageMemory taken (std::move (other));
    swapWith (taken);
    return *this;
}

void BankImageMemory::setSize (size_t newSize)
{
    if (newSize == 0)
    {
        reset();
        return;
    }

    if (newSize > capacity)
    {
        size_t newCapacity = 0;
        void* memory = nullptr;

        // A first allocation tries KeptImageMemory, which sets newCapacity when it answers memory,
        // and otherwise mallocs exactly newSize.
        if (bytes == nullptr)
        {
            memory = KeptImageMemory::take (newSize, newCapacity);

            if (memory == nullptr)
            {
                newCapacity = newSize;
                memory = std::malloc (newCapacity);
            }
        }
        else
        {
            // Slots replaced one after the other grow the image in small
            // steps: room for an eighth more keeps the moves few.
            newCapacity = newSize + newSize / 8;
            // Growing to 1000 bytes asks for 1125; realloc keeps the contents, and on failure the
            // old block stays in place.
            memory = std::realloc (bytes, newCapacity);
        }

        if (memory == nullptr)
            throw std::bad_alloc();   // the image stays as it was

        bytes = memory;
        capacity = newCapacity;
    }

    // Shrinking lowers only size; the memory and capacity stay.
    size = newSize;
}

void BankImageMemory::reset() noexcept
{
    // The memory and its capacity go to KeptImageMemory::keepOrFree, after which the fields read
    // as empty.
    KeptImageMemory::keepOrFree (bytes, capacity);
    bytes = nullptr;
    size = capacity = 0;
}

void BankImageMemory::swapWith (BankImageMemory& other) noexcept
{
    std::swap (bytes, other.bytes);
    std::swap (size, other.size);
    std::swap (capacity, other.capacity);
}
