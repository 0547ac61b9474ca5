/*
 * Builds the three dumps that send one program slot to the instrument, and the raw label bytes of
 * a slot for ZT5Class. Each helper reads through a BankStore view handed to it by a single read
 * call, so all three dumps of a slot come from the same view. A slot whose object is no longer
 * than 20 bytes counts as empty: every helper then returns empty data, and the two sections get no
 * length header either.
 */
#include "objects/ProgramDumps.h"

#include "objects/BankStore.h"
#include "objects/ProgramObject.h"
#include "objects/ZT5Class.h"

namespace
{
    // Shorter objects are the markers of an empty slot.
    constexpr int longestEmptySlot = 20;

    // A length of exactly 20 is still an empty slot; from 21 bytes on, the slot is read as an
    // object.
    bool holdsObject (const BankStore::View& view, int slot)
    {
        return view.length (slot) > longestEmptySlot;
    }

    // Copies count bytes starting at position, one at a time through object.at; a negative count
    // gives an empty block.
    juce::MemoryBlock bytesAt (ObjectBytes object, juce::int64 position, int count)
    {
        juce::MemoryBlock out ((size_t) juce::jmax (0, count));
        auto* bytes = static_cast<juce::uint8*> (out.getData());

        for (int i = 0; i < count; ++i)
            bytes[i] = object.at (position + i);

        return out;
    }

    // The control label section, read by its own counts; empty for a slot without an object.
    juce::MemoryBlock labelBlock (const BankStore::View& view, int slot)
    {
        if (! holdsObject (view, slot))
            return {};

        // The section starts at T, found from the layer count, and its size comes from walking the
        // labels' name lengths from there.
        const auto object = view.objectBytes (slot);
        const int start = ProgramObject::labelSectionOffset (object);
        return bytesAt (object, start, ProgramObject::labelSectionSize (object, start));
    }

    // The table's head and entries; a slot too short for a program holds an
    // empty table where its header would end.
    juce::MemoryBlock virtualTable (const BankStore::View& view, int slot)
    {
        if (! holdsObject (view, slot))
            return {};

        const auto object = view.objectBytes (slot);

        // A raw distance under 50 marks a slot without a program: the four bytes at 254 are sent
        // as the table's head, and no entries are read.
        if (view.rawDistance (slot) < ProgramObject::shortestProgramDistance)
            return bytesAt (object, ProgramObject::noProgramTableOffset, ProgramObject::labelHeaderSize);

        return bytesAt (object, ProgramObject::virtualTableOffset (object), ProgramObject::virtualTableSize (object));
    }

    // Read from the slot's own bytes only: a short object is followed by the
    // next slot, which is not this program's.
    juce::MemoryBlock headerFields (const BankStore::View& view, int slot)
    {
        if (! holdsObject (view, slot))
            return {};

        const auto reaching = view.objectBytes (slot);
        // own is reaching cut to the slot's length. With a length of 100, own.size is 100 even
        // when the view reaches further, so bytes 100..157 are read past own's end rather than
        // from the next slot's bytes.
        const ObjectBytes own { reaching.data, juce::jmin (reaching.size, (juce::int64) view.length (slot)) };

        // 133 bytes from 25 (25..157), then the 20 name bytes: 153 bytes in all, which is
        // headerDumpSize.
        auto fields = bytesAt (own, ProgramDumps::headerFieldsStart, ProgramDumps::headerFieldsCount);
        fields.append (bytesAt (own, 0, ProgramObject::nameLength).getData(), ProgramObject::nameLength);
        return fields;
    }

    juce::MemoryBlock withHeaderUnlessEmpty (const juce::MemoryBlock& data)
    {
        // An empty section stays empty rather than becoming a 4-byte header that says 0.
        return data.isEmpty() ? juce::MemoryBlock() : ProgramDumps::withLengthHeader (data);
    }
}

void ZT5Class::programBytes (int slot, juce::MemoryBlock& out) const
{
    // The raw label section, without the length header that the dump adds.
    out = programBank->bankStore.read ([slot] (const BankStore::View& view) { return labelBlock (view, slot); });
}

namespace ProgramDumps
{
    std::array<ProgramDump, 3> ofSlot (const BankStore& programs, int slot)
    {
        return programs.read ([slot] (const BankStore::View& view)
        {
            // Labels, then table, then header: the order the instrument takes them in. The header
            // dump carries no length header.
            return std::array<ProgramDump, 3>
            {
                ProgramDump { labelPart, sectionMode, withHeaderUnlessEmpty (labelBlock (view, slot)) },
                ProgramDump { tablePart, sectionMode, withHeaderUnlessEmpty (virtualTable (view, slot)) },
                ProgramDump { headerPart, headerMode, headerFields (view, slot) }
            };
        });
    }

    juce::MemoryBlock withLengthHeader (const juce::MemoryBlock& data)
    {
        const auto length = (juce::uint32) data.getSize();
        // Most significant byte first: 70000 bytes (0x00011170) give the header 00 01 11 70.
        const juce::uint8 header[lengthHeaderSize] { (juce::uint8) (length >> 24), (juce::uint8) (length >> 16),
                                                     (juce::uint8) (length >> 8), (juce::uint8) length };
        juce::MemoryBlock out (header, lengthHeaderSize);
        out.append (data.getData(), data.getSize());
        return out;
    }
}
