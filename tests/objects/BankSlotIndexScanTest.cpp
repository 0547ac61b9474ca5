/*
 * Checks that every byte-scan method this machine offers finds exactly the places that plain code
 * finds. The first test compares ByteScan::forEachPlace with a byte-by-byte loop over a 640-byte
 * buffer, with '>' placed around block boundaries and tried over many start, end and skip lengths.
 * The second gives BankSlotIndex images built to trip a scanner: look-alike tags, slots out of
 * order, duplicates, markers cut at the end, and every shift within a block. It requires the
 * offsets that offsetsFoundSlotAfterSlot finds, whichever slot is asked for first. The last test
 * does the same over the factory FX chain image.
 */
#include <array>
#include <functional>
#include <gtest/gtest.h>

#include "objects/BankDataFiles.h"
#include "objects/BankSlotIndex.h"
#include "objects/ByteScanPlaces.h"
#include "objects/ObjectTypeCode.h"
#include "objects/BankImageFixture.h"

// The slot index scans with the fastest method the machine has; every method
// must find exactly what the plain slot-after-slot search finds.
namespace
{
    // Only the methods that isAvailable reports are tested, so on a machine without AVX2 the tests
    // cover less.
    std::vector<ByteScan::Method> availableMethods()
    {
        std::vector<ByteScan::Method> methods;

        for (const auto method : { ByteScan::Method::portable, ByteScan::Method::avx2 })
            if (ByteScan::isAvailable (method))
                methods.push_back (method);

        return methods;
    }

    const char* nameOf (ByteScan::Method method)
    {
        return method == ByteScan::Method::avx2 ? "avx2" : "portable";
    }

    // Places of '>' clustered around the 16-, 32-, 64- and 128-byte boundaries.
    constexpr int placesOfValue[] = { 0, 1, 15, 16, 31, 32, 33, 63, 64, 65, 127, 128, 129, 130, 200, 201, 202, 203,
                                      204, 205, 206, 207, 255, 256, 300, 383, 384, 511, 512, 600, 638, 639 };

    // The callback returns where the scan resumes: the found place plus advance, clamped to end.
    // With advance 64 and begin 0, the '>' at 0 is handed over, those at 1, 15, 16, 31, 32, 33 and
    // 63 are passed over, and 64 comes next.
    std::vector<int> placesHandedOver (ByteScan::Method method, const juce::uint8* bytes, int begin, int end, int advance)
    {
        std::vector<int> places;
        ByteScan::forEachPlace (method, bytes + begin, bytes + end, '>', [&] (const juce::uint8* place)
        {
            places.push_back ((int) (place - bytes));
            return bytes + juce::jmin (end, places.back() + advance);
        });
        return places;
    }

    // The reference follows the same skipping rule and needs no clamp, because the loop stops once
    // at reaches end.
    std::vector<int> placesByteByByte (const juce::uint8* bytes, int begin, int end, int advance)
    {
        std::vector<int> places;

        for (int at = begin; at < end;)
        {
            if (bytes[at] != '>')
            {
                ++at;
                continue;
            }

            places.push_back (at);
            at += advance;
        }

        return places;
    }
}

// Every start and end against the blocks, and readers that pass over a few
// bytes, a line or several blocks behind each place.
TEST (ByteScan, EveryMethodHandsOverThePlacesAByteByByteScanFinds)
{
    // alignas (64) fixes where the block boundaries fall, so the listed places sit just before, on
    // and after them.
    alignas (64) std::array<juce::uint8, 640> bytes;
    bytes.fill ('x');

    for (const int place : placesOfValue)
        bytes[(size_t) place] = '>';

    // Every begin from 0 to 260 is tried against each offset within the first blocks and against
    // the '>' clusters up to 256.
    for (const auto method : availableMethods())
        for (int begin = 0; begin <= 260; ++begin)
            for (const int end : { begin, begin + 1, begin + 63, begin + 64, begin + 129, 511, 512, 513, 639, 640 })
                for (const int advance : { 1, 2, 14, 24, 64, 127, 200 })
                    if (end >= begin && end <= (int) bytes.size())
                        ASSERT_EQ (placesHandedOver (method, bytes.data(), begin, end, advance),
                                   placesByteByByte (bytes.data(), begin, end, advance))
                            << nameOf (method) << ", bytes " << begin << ".." << end << ", advance " << advance;
}

namespace
{
    struct ImageCase
    {
        juce::String name;
        std::function<juce::MemoryBlock (int type)> image;
    };

    // Slots are asked for up to 60, beyond the 50 or 20 slots the images frame, so slots without a
    // marker must come out as 0, as in the plain search.
    constexpr int slotLimit = 60;

    // Objects of many sizes, so that the markers fall at many places of a block.
    std::map<int, juce::String> objectsOfManySizes (int count)
    {
        std::map<int, juce::String> objects;

        // Each slot with slot % 9 == 4 (4, 13, 22, ...) stays empty, and body sizes of slot * 37 %
        // 150 spread the markers over a block; slot 5, for example, gets 185 % 150 = 35 bytes.
        for (int slot = 1; slot <= count; ++slot)
            if (slot % 9 != 4)
                objects[slot] = namedObject ("Slot " + juce::String (slot), slot * 37 % 150);

        return objects;
    }

    juce::MemoryBlock soundImage (int type)
    {
        return bankImageWith (type, 50, objectsOfManySizes (50));
    }

    juce::MemoryBlock markersBackToBack (int type, std::initializer_list<int> slots)
    {
        juce::String text;

        for (const int slot : slots)
            text << openMarkerText (type, slot);

        return bytesOf (text);
    }

    std::vector<ImageCase> imageCases()
    {
        std::vector<ImageCase> cases =
        {
            { "sound", soundImage },
            { "tag look-alikes", [] (int type)
                {
                    // The open marker text for slot 0 without its last four characters; the
                    // near-misses below are built from it.
                    const auto tag = openMarkerText (type, 0).dropLastCharacters (4);
                    auto objects = objectsOfManySizes (20);
                    // Slot 3's object holds near-misses of slot 4's marker: a non-digit in the
                    // number, the tag without its first character, and a sign in place of a digit.
                    // The index must treat them as the plain search does.
                    objects[3] = namedObject (">>>>", 0) + tag + "0x04" + tag.substring (1) + "0004" + ">>>" + tag + "-004";
                    // Markers of out-of-range slots, and tags with a '#' replacing one character,
                    // placed ahead of slots that do exist.
                    objects[6] = namedObject ("Far slots", 0) + tag + "9999" + tag + "0000" + tag.replaceSection (3, 1, "#") + "0007"
                               + tag.replaceSection (8, 1, "#") + "0007";
                    objects[9] = namedObject ("Only >", 0, '>');
                    return bankImageWith (type, 20, objects);
                } },
            { "out of order and duplicated", [] (int type) { return slotsInOrder (type, { 3, 1, 2, 2, 5, 4, 4, 6, 1, 7, 9, 8, 9 }); } },
            { "markers back to back", [] (int type) { return markersBackToBack (type, { 1, 2, 2, 3, 4, 5, 5, 5, 6, 8, 7, 9, 10 }); } },
        };

        // A marker cut after each of its digits, at the image's end.
        for (int digits = 0; digits <= BankImageFormat::digitCount; ++digits)
            cases.push_back ({ "ending in a marker with " + juce::String (digits) + " digits", [digits] (int type)
            {
                // With digits from 0 up to digitCount, the image ends in slot 51's marker cut
                // after that many digits; at digitCount the marker is whole.
                const auto cut = openMarkerText (type, 51).dropLastCharacters (BankImageFormat::digitCount - digits);
                return bytesOf (asText (soundImage (type)) + cut);
            } });

        // Every marker at every place of a block.
        for (int shift = 1; shift <= 130; ++shift)
            cases.push_back ({ "shifted by " + juce::String (shift), [shift] (int type)
            {
                // Leading '>' bytes, from 1 to 130 of them, move every marker across each position
                // of a 64- and a 128-byte block.
                return bytesOf (juce::String::repeatedString (">", shift) + asText (soundImage (type)));
            } });

        return cases;
    }

    // Asks for firstAsked before the ascending pass, so that the index can start searching from
    // deep in the image. The loop overwrites that first answer, so only its effect on the later
    // answers is compared.
    std::vector<int> offsetsOfEverySlot (BankSlotIndex& index, const juce::MemoryBlock& image, int type, int limit,
                                         int firstAsked)
    {
        const auto& markers = *BankImageFormat::markersFor (type);
        // reset must come before offsetOf; it sets the tag searched for, the bytes skipped past a
        // found marker and the highest slot.
        index.reset (markers.numberedOpenTag, BankImageFormat::slotLayoutOf (markers).markerSkip, limit);
        const auto* bytes = static_cast<const juce::uint8*> (image.getData());
        std::vector<int> offsets ((size_t) limit + 1, 0);
        offsets[(size_t) firstAsked] = index.offsetOf (firstAsked, bytes, image.getSize());

        for (int slot = 1; slot <= limit; ++slot)
            offsets[(size_t) slot] = index.offsetOf (slot, bytes, image.getSize());

        return offsets;
    }
}

TEST (BankSlotIndexScan, EveryMethodFindsTheOffsetsOfTheSlotAfterSlotSearch)
{
    for (const auto method : availableMethods())
    {
        for (const int type : { ObjectTypeCode::fxChain, ObjectTypeCode::song })
        {
            for (auto& imageCase : imageCases())
            {
                const auto image = imageCase.image (type);
                const auto expected = offsetsFoundSlotAfterSlot (image, type, slotLimit);

                for (const int firstAsked : { 1, 7, slotLimit })
                {
                    // A fresh index for every case, so that nothing found for one image or first
                    // slot carries over to the next.
                    BankSlotIndex index (method);
                    EXPECT_EQ (offsetsOfEverySlot (index, image, type, slotLimit, firstAsked), expected)
                        << nameOf (method) << ", type " << type << ", " << imageCase.name << ", slot " << firstAsked << " first";
                }
            }
        }
    }
}

// The factory image, searched as an instance's start asks (one slot deep in
// it) and then whole.
TEST (BankSlotIndexScan, EveryMethodFindsTheFactoryChainsOffsets)
{
    const auto& bank = *BankDataFiles::bankOf (ObjectTypeCode::fxChain);
    const juce::MemoryBlock image (bank.factoryImage, (size_t) bank.factoryImageSize);
    // The limit is one past highestSlot, so the slot just beyond the bank is searched too and must
    // match the plain search.
    const int limit = bank.highestSlot + 1;
    const auto expected = offsetsFoundSlotAfterSlot (image, bank.objectType, limit);
    // The factory image must hold a marker for slot factorySlotCount, so a wrong or empty image
    // cannot pass by matching all zeros.
    ASSERT_NE (expected[(size_t) BankImageFormat::factorySlotCount], 0);

    for (const auto method : availableMethods())
    {
        BankSlotIndex index (method);
        EXPECT_EQ (offsetsOfEverySlot (index, image, bank.objectType, limit, 4073), expected) << nameOf (method);
    }
}
