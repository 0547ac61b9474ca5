// Setup objects: the 462-byte common block and four zones, each laid out so
// that the zone walk passes it exactly: head, first list, second list, eight
// tagged blocks, the program block with three length-prefixed blocks, and the
// controller list at the tail.
#include "FactoryObjects.h"
#include "ObjectWriter.h"
#include "objects/SetupObject.h"

namespace
{
    constexpr int nameLength = 20;
    constexpr int commonSize = SetupObject::commonBlockSize;
    constexpr int zoneCount = 4;
    // Each list always holds this many entries: filled ones first, then short empty markers.
    constexpr int firstListEntries = 28;
    constexpr int secondListEntries = 30;
    constexpr int firstEntrySize = 53;
    constexpr int secondEntrySize = 157;
    constexpr int taggedBlocks = 8;
    constexpr int tagZeroBlockSize = 10;
    constexpr int programBlockSize = 56;
    constexpr int tailHeadSize = 54;    // up to the controller entries
    constexpr int zoneActive = 2;       // the zone status the instrument plays (1 mutes the zone)

    struct KeyRange
    {
        int low, high;
    };

    // One description line "name | category | four zone categories".
    struct SetupLine
    {
        juce::String name;
        int category;
        std::vector<int> zoneCategories;
    };

    // Returns the zones' key ranges, which the zones repeat in their heads.
    std::vector<KeyRange> writeCommon (ObjectWriter& object, const SetupLine& setup, Random64& random)
    {
        std::vector<KeyRange> keyRanges;

        object.putText (0, setup.name, nameLength);
        object.putText (20, "ZT5", 3);
        object.put8 (23, 3);
        object.put8 (26, setup.category);
        object.put8 (67, zoneCount);

        for (int k = 0; k < zoneCount; ++k)
        {
            const int lowKey = random.between (0, 60);
            // The high key is at least 12 above the low one: a low of 60 gives a high of 72..127.
            const KeyRange keys { lowKey, random.between (lowKey + 12, 127) };
            keyRanges.push_back (keys);

            // Per-zone values sit in arrays of fixed stride; zone 2's low key is the 16-bit word
            // at 106 and its high key the word at 138.
            object.put8 ((size_t) (70 + k), 1);
            object.put8 ((size_t) (86 + k), k);
            object.put16 ((size_t) (102 + 2 * k), keys.low);
            object.put16 ((size_t) (134 + 2 * k), keys.high);
            object.put8 ((size_t) (199 + 2 * k), random.between (80, 127));
            object.put8 ((size_t) (231 + 2 * k), random.between (32, 96));
        }

        object.put16 (294, random.between (80, 140));
        // Sizes the common block to exactly commonSize, so the first zone starts right after it.
        object.put8 (commonSize - 1, 0);
        return keyRanges;
    }

    // A filled entry is 53 bytes with its index at byte 2; an empty one is the 3 bytes 0, 0, 0xFF.
    // Two filled entries give 2 × 53 + 26 × 3 = 184 bytes.
    void appendFirstList (ObjectWriter& object, int filled, Random64& random)
    {
        for (int i = 0; i < firstListEntries; ++i)
        {
            // Captured before the entry is appended, so the puts below address bytes inside this
            // entry.
            const auto start = object.size();

            if (i >= filled)
            {
                object.appendZeros (2);
                object.append8 (0xFF);
                continue;
            }

            object.appendZeros (firstEntrySize);
            object.put8 (start + 2, i);
            object.put16 (start + 3, random.between (0, 127));
            object.put16 (start + 13, random.between (0, 127));
            object.put16 (start + 15, random.between (0, 127));
            object.put8 (start + 17, random.between (0, 100));
            object.put8 (start + 20, random.between (0, 15));
            object.put8 (start + 22, random.between (0, 15));
        }
    }

    // A filled entry is 157 bytes with its index at byte 3; an empty one is 0, 0, 0, 0xFF.
    void appendSecondList (ObjectWriter& object, int filled, Random64& random)
    {
        for (int i = 0; i < secondListEntries; ++i)
        {
            const auto start = object.size();

            if (i >= filled)
            {
                object.appendZeros (3);
                object.append8 (0xFF);
                continue;
            }

            object.appendZeros (secondEntrySize);
            object.put8 (start + 2, random.between (0, 100));
            object.put8 (start + 3, i);
            object.put16 (start + 4, random.between (0, 127));
            object.put16 (start + 24, random.between (0, 127));
            object.put16 (start + 26, random.between (0, 127));
            object.put8 (start + 32, random.between (0, 15));
            object.put8 (start + 34, random.between (0, 15));

            // Bytes 44 through 54 inclusive: eleven values.
            for (size_t b = 44; b <= 54; ++b)
                object.put8 (start + b, random.between (0, 127));
        }
    }

    void appendZone (ObjectWriter& object, int zoneIndex, int program, KeyRange keys, std::pair<int, int> firstRange,
                     std::pair<int, int> secondRange, Random64& random)
    {
        // The zone head is 40 bytes; its key range repeats the common block's range for this zone.
        const auto zone = object.size();
        object.appendZeros (40);
        object.put8 (zone, 0x03);
        object.put8 (zone + 1, 0x1B);
        object.put8 (zone + 2, zoneActive);
        object.put8 (zone + 3, zoneIndex);
        object.put8 (zone + 18, keys.low);
        object.put8 (zone + 19, keys.high);

        // A 32-bit count precedes each list, and it is always the full capacity, not the filled
        // number.
        object.append32 ((juce::uint32) firstListEntries);
        appendFirstList (object, random.between (firstRange.first, firstRange.second), random);

        object.appendZeros (4);
        object.append32 ((juce::uint32) secondListEntries);
        appendSecondList (object, random.between (secondRange.first, secondRange.second), random);

        object.appendZeros (taggedBlocks * tagZeroBlockSize);    // every tag 0

        // The program block, its byte 45 not 1 and its byte 52 not positive: the
        // chain of length-prefixed blocks follows.
        const auto programBlock = object.size();
        object.appendZeros (programBlockSize);
        // The chosen program's slot, as a 16-bit number at the block's byte 20.
        object.put16 (programBlock + 20, program);

        for (int block = 0; block < 3; ++block)
        {
            // Each block is 6 header bytes plus 8..40 random bytes, so 14..46 bytes.
            const int length = random.between (8, 40);
            object.append16 (0);
            object.append8 (1);
            object.append8 (0);
            object.append16 (length);

            for (int i = 0; i < length; ++i)
                object.append8 (random.between (0, 127));
        }

        // The tail: controller entries (0, controller, value, 0xFF) from its byte 54.
        const auto tail = object.size() - 1;
        // The tail starts at the last byte already written, so 53 added zeros bring its length to
        // 54 and the controller entries begin at its byte 54.
        object.appendZeros (tailHeadSize - 1);
        object.put16 (tail + 45, random.between (0, 127));

        std::vector<std::pair<int, int>> controllers { { 7, random.between (90, 127) }, { 10, 64 } };

        // Zones 0 and 2 get controller 1 (value 0) first, so they carry three entries, and zones 1
        // and 3 two.
        if (zoneIndex % 2 == 0)
            controllers.insert (controllers.begin(), { 1, 0 });

        // The entry count is the 16-bit word at the tail's bytes 52 and 53.
        object.put16 (tail + 52, (int) controllers.size());

        for (auto [controller, value] : controllers)
        {
            object.append8 (0);
            object.append8 (controller);
            object.append8 (value);
            object.append8 (0xFF);
        }

        object.appendZeros (2);
    }

    std::vector<SetupLine> setupLinesOf (const Description& description)
    {
        std::vector<SetupLine> setups;

        for (auto& line : description.values ("setup"))
        {
            const auto fields = fieldsOf (line, "|");

            // A line needs exactly three '|' fields, and exactly four numbers in the last one.
            if (fields.size() != 3 || numbersOf (fields[2]).size() != zoneCount)
                fail ("bad setup line: " + line);

            setups.push_back ({ fields[0], fields[1].getIntValue(), numbersOf (fields[2]) });
        }

        return setups;
    }
}

BankObjects makeSetups (const Description& description, const std::vector<ProgramSummary>& programs)
{
    const auto slots = slotList (description.value ("slots"));
    const auto setups = setupLinesOf (description);
    const auto firstRange = description.numberPair ("first-entries");
    const auto secondRange = description.numberPair ("second-entries");
    const auto trailer = description.numberPair ("trailer");
    Random64 random ((juce::uint64) description.number ("seed"));

    // Setups take slots one to one, in line order.
    if (setups.size() != slots.size())
        fail ("setups and slots differ in number");

    // Only the upper bounds are checked against the lists' capacity.
    if (firstRange.second > firstListEntries || secondRange.second > secondListEntries)
        fail ("more filled entries than a list holds");

    std::map<int, std::vector<int>> programsOfCategory;

    // Slots are kept in program order for each category.
    for (auto& program : programs)
        programsOfCategory[program.category].push_back (program.slot);

    BankObjects objects;

    for (size_t s = 0; s < setups.size(); ++s)
    {
        ObjectWriter object;
        const auto keyRanges = writeCommon (object, setups[s], random);

        for (int zone = 0; zone < zoneCount; ++zone)
        {
            // A category with no programs gets an empty list from operator[], which the check
            // below rejects.
            const auto& candidates = programsOfCategory[setups[s].zoneCategories[(size_t) zone]];

            if (candidates.empty())
                fail ("no program of category " + juce::String (setups[s].zoneCategories[(size_t) zone]));

            // Zones draw programs independently, so two zones may share one.
            const int program = candidates[(size_t) random.between (0, (int) candidates.size() - 1)];
            appendZone (object, zone, program, keyRanges[(size_t) zone], firstRange, secondRange, random);
        }

        // Zeros after the fourth zone, their count drawn from the trailer range.
        object.appendZeros ((size_t) random.between (trailer.first, trailer.second));
        objects[slots[s]] = object.block();
    }

    checkSizes (description, objects, "setup");
    return objects;
}
