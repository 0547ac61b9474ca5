// Program objects: the 250-byte header, the layers, the control label section
// at T (250 + 318 x layers, 10425 for 32 layers), the virtual parameter table
// behind the labels, and a further section carried unread.
#include "FactoryObjects.h"
#include "ObjectWriter.h"
#include "objects/ProgramObject.h"

namespace
{
    using ProgramObject::nameLength;
    using ProgramObject::headerSize;
    using ProgramObject::layerSize;
    // Id of the label that opens every program's label section; it carries the category's text and
    // no value.
    constexpr int descriptionLabel = 128;
    // Programs of this category number get an 'x' at header byte 157.
    constexpr int organCategory = 4;
    // Upper bound on virtual parameter table entries: one per taken label plus the three chain
    // entries.
    constexpr int mostTableEntries = 43;

    // Written as the first byte of each table entry.
    enum SubSystem { synth = 1, auxOne = 2, auxTwo = 3, programInsert = 4 };

    struct Category
    {
        int number;
        int count;
        std::vector<int> layerCounts;
        juce::StringArray names;      // shuffled, at least count of them
        std::vector<LabelSpec> labels;
        juce::String text;
    };

    // Every ordered pair of distinct words whose joined length, with the one blank, fits
    // nameLength; "Warm" and "Pad" give "Warm Pad" (8). The shuffle draws from the bank's
    // generator, so it changes every later draw.
    juce::StringArray shuffledNames (const Description& section, Random64& random)
    {
        std::vector<juce::String> pairs;

        for (auto& first : fieldsOf (section.value ("first"), ","))
            for (auto& second : fieldsOf (section.value ("second"), ","))
                if (first != second && first.length() + 1 + second.length() <= nameLength)
                    pairs.push_back (first + " " + second);

        random.shuffle (pairs);
        return juce::StringArray (pairs.data(), (int) pairs.size());
    }

    std::vector<Category> categoriesOf (const Description& description, Random64& random)
    {
        std::vector<Category> categories;

        for (auto& section : description.sections())
        {
            // The category number is the text after "category" in the section name, so "category
            // 4" gives 4.
            Category category { section.name().fromFirstOccurrenceOf ("category", false, false).trim().getIntValue(),
                                section.number ("count"),
                                numbersOf (section.value ("layers")),
                                shuffledNames (section, random),
                                labelsOf (section.value ("labels")),
                                section.value ("text") };

            if (category.names.size() < category.count)
                fail ("too few names in [" + section.name() + "]");

            if (category.layerCounts.empty() || category.labels.empty())
                fail ("layers and labels needed in [" + section.name() + "]");

            categories.push_back (category);
        }

        return categories;
    }

    int labelSectionOffset (int layers)
    {
        // For a full program the fixed offset lies one byte before headerSize + layerSize × 32, so
        // the label section overlaps the last layer's final byte.
        return layers == ProgramObject::fullLayerCount ? ProgramObject::fullLayerLabelOffset
                                                       : headerSize + layerSize * layers;
    }

    int labelValue (Random64& random)
    {
        // One draw in four (a 0 from 0..3) gives -1, written later as "no value"; otherwise
        // 0..127.
        return random.between (0, 3) == 0 ? -1 : random.between (0, 127);
    }

    void writeHeader (ObjectWriter& object, const juce::String& name, int category, int layers,
                      const FxChainSummary (&chains)[3], Random64& random)
    {
        object.putText (0, name, nameLength);
        object.putText (20, "ZT5", 3);
        object.put8 (23, 4);
        object.put8 (24, 8);
        object.putText (25, "ZT5", 3);
        object.put8 (28, 3);
        object.put8 (29, 3);
        object.put8 (30, category);
        object.put8 (31, random.between (0, 3));
        object.put8 (60, layers);
        // One draw places the channel in the mix (one draw, so the rest of the
        // bank keeps its sequence): a level of −12..0 dB, and the centre for
        // three programs in four, the fourth up to R: 20 (the pan byte is read
        // unsigned, so a program cannot start to the left).
        const int placement = random.between (0, 13 * 4 * 20 - 1);
        // placement is 0..1039; for 40, level = -(40 % 13) = -1, and 40 / 13 = 3, whose quarter 3
        // gives pan 1 + 40 / 52 = 1. For 90, level is -12 and (90 / 13) % 4 = 2 keeps the centre.
        const int level = -(placement % 13);
        const int pan = (placement / 13) % 4 == 3 ? 1 + placement / (13 * 4) : 0;
        // The masked byte holds the level in two's complement, so -12 is stored as 0xF4.
        object.put8 (80, level & 0xFF);
        object.put8 (83, pan);
        object.put8 (108, 1);
        object.put16 (109, chains[0].slot);
        object.put8 (111, 0x80 | random.between (20, 60));
        object.put8 (112, 0x80 | random.between (10, 40));
        object.put16 (121, chains[1].slot);
        object.put16 (133, chains[2].slot);

        if (category == organCategory)
            object.put8 (157, 'x');

        // Writing the last header byte makes the object exactly headerSize long, whatever the
        // earlier writes reached.
        object.put8 (headerSize - 1, 0);
    }

    // Each layer: its number, key range, velocity range and level; the label
    // section of a 32-layer program takes the last layer's last byte.
    void writeLayers (ObjectWriter& object, int layers, Random64& random)
    {
        // Computed before the layers so the final put8 can size the object to exactly this offset.
        const auto labelSection = (size_t) labelSectionOffset (layers);

        for (int k = 0; k < layers; ++k)
        {
            const auto start = (size_t) (headerSize + layerSize * k);
            // Low key and low velocity are drawn first, so each high bound is drawn from low..127
            // and is never below it.
            const int lowKey = random.between (0, 96);
            const int lowVelocity = random.between (1, 96);

            object.put8 (start, k + 1);
            object.put8 (start + 2, lowKey);
            object.put8 (start + 3, random.between (lowKey, 127));
            object.put8 (start + 4, lowVelocity);
            object.put8 (start + 5, random.between (lowVelocity, 127));
            object.put8 (start + 6, random.between (64, 127));
        }

        // Grows the object to the label section offset so that appendLabelSection, which appends
        // at size(), starts there. With two layers, put8 (885) gives size 886 = 250 + 636.
        object.put8 (labelSection - 1, 0);
    }

    juce::MemoryBlock programObject (const juce::String& name, const Category& category, int layers,
                                     const FxChainSummary (&chains)[3], std::pair<int, int> trailer,
                                     int sizeFloor, Random64& random)
    {
        ObjectWriter object;
        writeHeader (object, name, category.number, layers, chains, random);
        writeLayers (object, layers, random);

        const int available = (int) category.labels.size();
        // At least two labels are taken when two or more exist, otherwise all of them. They are
        // taken consecutively from firstTaken, wrapping round, so none repeats: with 5 labels,
        // firstTaken 3 and taken 4 give indices 3, 4, 0, 1.
        const int taken = random.between (juce::jmin (2, available), available);
        const int firstTaken = random.between (0, available - 1);

        std::vector<SectionLabel> labels { { descriptionLabel, -1, category.text } };

        for (int j = 0; j < taken; ++j)
        {
            const auto& label = category.labels[(size_t) ((firstTaken + j) % available)];
            labels.push_back ({ label.id, labelValue (random), label.name });
        }

        appendLabelSection (object, labels);

        struct Entry { int subSystem, id, value, controller; };
        std::vector<Entry> entries;

        // Starts at 1 to skip the description label. Each taken label gets a synth entry
        // controlled by its own id, with a value drawn anew rather than the label's value.
        for (size_t j = 1; j < labels.size(); ++j)
            entries.push_back ({ synth, labels[j].id, labelValue (random), labels[j].id });

        entries.push_back ({ programInsert, chains[0].firstLabelId, -1, -1 });
        entries.push_back ({ auxOne, chains[1].firstLabelId, -1, -1 });
        entries.push_back ({ auxTwo, chains[2].firstLabelId, -1, -1 });

        if ((int) entries.size() > mostTableEntries)
            fail ("too many table entries");

        // Section word 3, the entry count, then four bytes per entry; a -1 passes through append8
        // as 0xFF.
        object.append16 (0x0003);
        object.append16 ((int) entries.size());

        for (auto& entry : entries)
            for (int byte : { entry.subSystem, entry.id, entry.value, entry.controller })
                object.append8 (byte);

        // The trailer's 4-byte word and length count in trailerSize. It is raised to reach
        // sizeFloor: an object of 900 bytes, a floor of 1000 and a draw of 30 give 100, so 96
        // zeros follow. The draw happens either way, which keeps the random sequence fixed.
        const int trailerSize = juce::jmax (random.between (trailer.first, trailer.second),
                                            sizeFloor - (int) object.size());
        object.append16 (0x0004);
        // The length field excludes the section word and itself.
        object.append16 (trailerSize - 4);
        object.appendZeros ((size_t) trailerSize - 4);
        return object.block();
    }
}

BankObjects makePrograms (const Description& description, const std::vector<FxChainSummary>& chains,
                          std::vector<ProgramSummary>& programs)
{
    const auto slots = slotList (description.value ("slots"));
    const auto trailer = description.numberPair ("trailer");
    const int sizeFloor = description.numberPair ("sizes").first;
    // One generator, seeded from the description, feeds every program in turn, so any extra or
    // reordered draw changes all later programs.
    Random64 random ((juce::uint64) description.number ("seed"));
    const auto categories = categoriesOf (description, random);

    if (chains.empty())
        fail ("programs need FX chains");

    BankObjects objects;
    // Slots are consumed in order across categories, in description order; the first category
    // takes the first slots.
    size_t next = 0;

    for (auto& category : categories)
    {
        for (int i = 0; i < category.count; ++i, ++next)
        {
            if (next >= slots.size())
                fail ("more programs than slots");

            // Layer counts cycle: with counts 1, 2, 4, the fifth program (i = 4) gets 2.
            const int layers = category.layerCounts[(size_t) i % category.layerCounts.size()];
            // Each of the three chains is drawn independently, so one chain may serve several
            // roles.
            const auto chainAt = [&] { return chains[(size_t) random.between (0, (int) chains.size() - 1)]; };
            const FxChainSummary programChains[3] { chainAt(), chainAt(), chainAt() };

            objects[slots[next]] = programObject (category.names[i], category, layers, programChains,
                                                  trailer, sizeFloor, random);
            // Records slot and category; makeSetups picks zone programs by this category.
            programs.push_back ({ slots[next], category.number });
        }
    }

    // Every listed slot must hold exactly one program.
    if (next != slots.size())
        fail ("fewer programs than slots");

    checkSizes (description, objects, "program");
    return objects;
}
