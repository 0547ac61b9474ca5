// FX chain objects: name, effect items, the marker byte 20 behind four zero
// bytes, the effect count 349 bytes behind the marker, the effect entries
// (ID, four bytes, value count, values) and the chain's control labels.
#include "FactoryObjects.h"
#include "ObjectWriter.h"

namespace
{
    constexpr int nameLength = 20;
    // Written after the four zero bytes that follow the effect items.
    constexpr int markerByte = 20;
    constexpr int countBehindMarker = 349;
    // Bounds the marker's offset and so the number of effects a template may hold.
    constexpr int highestMarkerOffset = 59;

    struct EffectKind
    {
        juce::String name;
        std::vector<int> ids;
        int fewestValues, mostValues;
        std::vector<LabelSpec> labels;
    };

    struct Template
    {
        juce::String name;
        std::vector<const EffectKind*> kinds;
    };

    std::vector<EffectKind> effectKindsOf (const Description& description)
    {
        std::vector<EffectKind> kinds;

        for (auto& line : description.values ("effect"))
        {
            // Each effect line has four '|' fields: name, IDs to choose from, the fewest and most
            // value counts, and labels.
            const auto fields = fieldsOf (line, "|");
            const auto counts = numbersOf (fields[2]);

            if (fields.size() != 4 || counts.size() != 2)
                fail ("bad effect line: " + line);

            kinds.push_back ({ fields[0], numbersOf (fields[1]), counts[0], counts[1], labelsOf (fields[3]) });
        }

        return kinds;
    }

    std::vector<Template> templatesOf (const Description& description, const std::vector<EffectKind>& kinds)
    {
        std::vector<Template> templates;

        for (auto& line : description.values ("template"))
        {
            const auto fields = fieldsOf (line, "|");

            if (fields.size() != 2)
                fail ("bad template line: " + line);

            Template chain { fields[0], {} };

            for (auto& kindName : fieldsOf (fields[1], ","))
            {
                auto kind = std::find_if (kinds.begin(), kinds.end(), [&] (auto& k) { return k.name == kindName; });

                if (kind == kinds.end())
                    fail ("unknown effect kind " + kindName);

                // Templates point into kinds, which must outlive them unchanged; makeFxChains
                // keeps both alive through its whole loop.
                chain.kinds.push_back (&*kind);
            }

            const int effects = (int) chain.kinds.size();

            // The marker's offset works out as 26 + 4 × effects: eight effects give 58, nine give
            // 62, past 59.
            if (effects < 1 || 26 + 4 * effects > highestMarkerOffset)
                fail ("a template needs one to eight effects: " + line);

            templates.push_back (chain);
        }

        return templates;
    }

    juce::MemoryBlock chainObject (const juce::String& name, const Template& chain, Random64& random,
                                   std::vector<SectionLabel>& labels)
    {
        const int effects = (int) chain.kinds.size();
        std::vector<int> ids;

        // The IDs are all drawn before any value count, and this order of draws fixes the output
        // for a given seed.
        for (auto* kind : chain.kinds)
            ids.push_back (kind->ids[(size_t) random.between (0, (int) kind->ids.size() - 1)]);

        ObjectWriter object;
        object.putText (0, name, nameLength);
        object.append16 (0x000A);

        for (int i = 0; i < effects; ++i)
        {
            object.append16 (0);
            object.append8 (i + 1);
            object.append8 (0);
        }

        object.appendZeros (4);
        object.append8 (markerByte);
        // The marker, 348 zero bytes, then the count, so the count sits 349 bytes past the marker.
        object.appendZeros (countBehindMarker - 1);
        object.append8 (effects);

        for (int i = 0; i < effects; ++i)
        {
            const auto* kind = chain.kinds[(size_t) i];
            // Between fewestValues and mostValues inclusive; each value is drawn from 0 to 127 and
            // written in two bytes.
            const int valueCount = random.between (kind->fewestValues, kind->mostValues);

            object.append16 (ids[(size_t) i]);
            object.append16 (0);
            object.append16 (0);
            object.append16 (valueCount);

            for (int v = 0; v < valueCount; ++v)
                object.append16 (random.between (0, 127));
        }

        // labels is shared across calls as an output, so it is cleared to hold only this chain's
        // labels.
        labels.clear();

        for (auto* kind : chain.kinds)
            for (auto& label : kind->labels)
                if (std::none_of (labels.begin(), labels.end(), [&] (auto& l) { return l.id == label.id; }))
                    labels.push_back ({ label.id, random.between (0, 127), label.name });

        appendLabelSection (object, labels);
        return object.block();
    }
}

BankObjects makeFxChains (const Description& description, std::vector<FxChainSummary>& chains)
{
    const auto slots = slotList (description.value ("runs"));
    const auto kinds = effectKindsOf (description);
    const auto templates = templatesOf (description, kinds);
    const auto qualifiers = fieldsOf (description.value ("qualifiers"), ",");
    // The description's seed fixes every draw, so the same description yields the same bank.
    Random64 random ((juce::uint64) description.number ("seed"));

    if (templates.empty() || qualifiers.isEmpty())
        fail ("FX chains need templates and qualifiers");

    BankObjects objects;
    std::map<juce::String, int> timesUsed;
    std::vector<SectionLabel> labels;

    for (size_t k = 0; k < slots.size(); ++k)
    {
        // Templates cycle with each slot, and the qualifier moves on after each full round: with 3
        // templates and 2 qualifiers, slots 0 to 2 take qualifier 0, slots 3 to 5 qualifier 1, and
        // slot 6 qualifier 0 again.
        const auto& chain = templates[k % templates.size()];
        const auto base = qualifiers[(int) ((k / templates.size()) % (size_t) qualifiers.size())] + " " + chain.name;
        const int used = timesUsed[base]++;
        // A repeated base gets its use count: the second "Q Name" becomes "Q Name 2".
        auto name = used == 0 ? base : base + " " + juce::String (used + 1);

        if (name.length() > nameLength)
            name = chain.name + " " + juce::String (used + 1);

        objects[slots[k]] = chainObject (name, chain, random, labels);
        // Records the controller of the chain's first label as built just above.
        chains.push_back ({ slots[k], labels.front().id });
    }

    // Sizes are checked only after every chain has been built.
    checkSizes (description, objects, "FX chain");
    return objects;
}
