#include <gtest/gtest.h>

#include "objects/BankImageMemory.h"
#include "objects/KeptImageMemory.h"

#include <algorithm>
#include <vector>

namespace
{
    // Byte i of a test image.
    juce::uint8 patternByte (size_t i) { return (juce::uint8) (i * 31 + i / 4093); }

    BankImageMemory patterned (size_t size)
    {
        BankImageMemory memory;
        memory.setSize (size);
        auto* bytes = static_cast<juce::uint8*> (memory.getData());

        for (size_t i = 0; i < size; ++i)
            bytes[i] = patternByte (i);

        return memory;
    }

    // Index of the first byte that does not follow the pattern, or `size`.
    size_t patternRunOf (const BankImageMemory& memory, size_t size)
    {
        const auto* bytes = static_cast<const juce::uint8*> (memory.getData());

        for (size_t i = 0; i < size; ++i)
            if (bytes[i] != patternByte (i))
                return i;

        return size;
    }
}

// Growing within the memory, beyond it (the bytes move) and shrinking, with
// sizes on both sides of the smallest block worth keeping.
TEST (BankImageMemory, ResizingKeepsTheBytesBothSizesShare)
{
    constexpr size_t megabyte = 1 << 20;
    struct Case { size_t from, to; };
    const Case cases[] =
    {
        { 100, 5000 },
        { KeptImageMemory::smallestKeptBlock - 1, KeptImageMemory::smallestKeptBlock + 1 },
        { 5000, 100 },
        { megabyte - 1, megabyte + 1 },
        { 3 * megabyte / 2, 2 * megabyte },
        { 3 * megabyte / 2, 5 * megabyte / 2 },
        { 3 * megabyte, megabyte / 2 },
        { 2 * megabyte, 2 * megabyte + 1 },
    };

    for (auto& c : cases)
    {
        auto memory = patterned (c.from);
        memory.setSize (c.to);

        ASSERT_EQ (memory.getSize(), c.to);
        EXPECT_EQ (patternRunOf (memory, std::min (c.from, c.to)), std::min (c.from, c.to)) << c.from << " -> " << c.to;

        // The whole new size can be written.
        static_cast<juce::uint8*> (memory.getData())[c.to - 1] = 7;
    }
}

TEST (BankImageMemory, CopiesMovesAndEmpties)
{
    const auto source = patterned (3 << 20);
    BankImageMemory copy (source.getData(), source.getSize());
    ASSERT_EQ (copy.getSize(), source.getSize());
    EXPECT_NE (copy.getData(), source.getData());
    EXPECT_EQ (patternRunOf (copy, copy.getSize()), copy.getSize());

    const auto* place = copy.getData();
    BankImageMemory moved (std::move (copy));
    EXPECT_EQ (moved.getData(), place);
    EXPECT_TRUE (copy.isEmpty());

    BankImageMemory assigned;
    assigned = std::move (moved);
    EXPECT_EQ (assigned.getData(), place);
    EXPECT_EQ (assigned.getSize(), source.getSize());

    assigned.setSize (0);
    EXPECT_TRUE (assigned.isEmpty());
    EXPECT_EQ (assigned.getData(), nullptr);

    const BankImageMemory empty (nullptr, 0);
    EXPECT_TRUE (empty.isEmpty());
}

namespace
{
    // Addresses of released images of the given sizes, released in this order.
    std::vector<const void*> releaseImages (const std::vector<size_t>& sizes)
    {
        std::vector<const void*> places;

        for (auto size : sizes)
        {
            BankImageMemory image;
            image.setSize (size);
            places.push_back (image.getData());
        }

        return places;
    }

    const void* placeOfNewImage (BankImageMemory& image, size_t size)
    {
        image.setSize (size);
        return image.getData();
    }
}

// A host creating instances one after the other: the next images lie in the
// memory the last ones released, each in the smallest block it fits.
TEST (BankImageMemory, ReleasedImagesServeTheNextOnesInTheSmallestBlockThatFits)
{
    constexpr size_t base = 8 << 20, step = 64 << 10;
    std::vector<size_t> sizes;

    // As many as are kept, so that the keeping holds these alone.
    for (int i = 0; i < KeptImageMemory::keptBlockLimit; ++i)
        sizes.push_back (base + (size_t) i * step);

    const auto places = releaseImages (sizes);

    BankImageMemory fitting, larger, exact;
    EXPECT_EQ (placeOfNewImage (fitting, base + 5 * step - 1), places[5]);
    EXPECT_EQ (placeOfNewImage (exact, base + 3 * step), places[3]);

    const auto* largerPlace = placeOfNewImage (larger, base + (size_t) KeptImageMemory::keptBlockLimit * step);
    EXPECT_EQ (std::find (places.begin(), places.end(), largerPlace), places.end());

    // Two released fill the keeping again; a third pushes out the block
    // released longest ago.
    fitting.reset();
    exact.reset();
    larger.reset();

    BankImageMemory smallest;
    EXPECT_EQ (placeOfNewImage (smallest, base), places[1]);
}

// Instances of one project closed together leave blocks of one size; an
// instance created then, and each one after it, takes the block released last.
TEST (BankImageMemory, OfReleasedBlocksOfOneSizeTheOneReleasedLastServesFirst)
{
    // Larger than any block kept before, so that all of these are fresh and of this size.
    constexpr size_t size = 16 << 20;
    std::vector<BankImageMemory> images ((size_t) KeptImageMemory::keptBlockLimit);

    for (auto& image : images)
        image.setSize (size);

    const auto* releasedLast = images.back().getData();

    for (auto& image : images)
        image.reset();

    for (int instance = 0; instance < 3; ++instance)
    {
        BankImageMemory next;
        EXPECT_EQ (placeOfNewImage (next, size), releasedLast) << "instance " << instance;
    }
}
