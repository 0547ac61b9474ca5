/*
 * Builds bank images as text markers around object bytes. Each object type has a row of tags:
 * framed types wrap every slot in inner markers and the whole bank in bank tags, while the others
 * only have numbered open and close tags. A slot is written as the numbered open marker, the inner
 * open when framed, the object bytes, then closeSequence with the inner close when framed and the
 * numbered close marker.
 */
#include "objects/BankImageFormat.h"
#include "objects/ObjectTypeCode.h"

namespace
{
    // Program, setup and FX chain rows carry every tag; the other types have only the numbered
    // open and close tags and null in the other places.
    const BankImageMarkers allMarkers[] =
    {
        { ObjectTypeCode::program, "Prog*Bank>", "Prog*Dat*>", "Prog_Dat*>", "<Prog_Dat*", "<Prog*Dat*", "<Prog*Bank" },
        { ObjectTypeCode::setup,   "Set**Bank>", "Set**Dat*>", "Set*-Dat*>", "<Set*-Dat*", "<Set**Dat*", "<Set**Bank" },
        { ObjectTypeCode::fxChain, "FX***Bank>", "FX***Data>", "FX*-*Data>", "<FX*-*Data", "<FX***Data", "<FX***Bank" },

        { ObjectTypeCode::intonationTable, nullptr, "IntT*Dat*>", nullptr, nullptr, "<IntT*Dat*", nullptr },
        { ObjectTypeCode::song,            nullptr, "Song*Dat*>", nullptr, nullptr, "<Song*Dat*", nullptr },
        { ObjectTypeCode::keymap,          nullptr, "KeyM*Dat*>", nullptr, nullptr, "<KeyM*Dat*", nullptr },
        { ObjectTypeCode::alg,             nullptr, "Alg**Data>", nullptr, nullptr, "<Alg**Data", nullptr },
        { ObjectTypeCode::sample,          nullptr, "Samp*Dat*>", nullptr, nullptr, "<Samp*Dat*", nullptr },
        { ObjectTypeCode::shiftPattern,    nullptr, "PatS*Dat*>", nullptr, nullptr, "<PatS*Dat*", nullptr },
        { ObjectTypeCode::velocityPattern, nullptr, "PatV*Dat*>", nullptr, nullptr, "<PatV*Dat*", nullptr },
        { ObjectTypeCode::arp,             nullptr, "Arp *Dat*>", nullptr, nullptr, "<Arp *Dat*", nullptr },
    };

    void appendText (juce::MemoryBlock& image, const char* text)
    {
        // Copies exactly tagLength bytes and no terminator, so every tag given here must be at
        // least that long.
        image.append (text, (size_t) BankImageFormat::tagLength);
    }
}

namespace BankImageFormat
{
    const BankImageMarkers* markersFor (int objectType) noexcept
    {
        for (auto& markers : allMarkers)
            if (markers.objectType == objectType)
                return &markers;

        return nullptr;
    }

    BankSlotLayout slotLayoutOf (const BankImageMarkers& markers) noexcept
    {
        switch (markers.objectType)
        {
            // Program slots have their own layout, setup and FX chain share one, and every other
            // type, unknown ones too, gets the default.
            case ObjectTypeCode::program: return { 30, 31, 20, 68, 24 };
            case ObjectTypeCode::setup:
            case ObjectTypeCode::fxChain: return { 26, 26, 20, 68, 24 };
            default:                      return { 50, 50, 0, 28, 14 };
        }
    }

    juce::MemoryBlock numberedMarker (const char* tag, int slot)
    {
        juce::MemoryBlock marker (tag, (size_t) tagLength);
        // The slot is clamped to 0..highestNumberedSlot and zero-padded to digitCount digits, so a
        // slot of -5 is written as slot 0.
        const auto digits = juce::String (juce::jlimit (0, highestNumberedSlot, slot)).paddedLeft ('0', digitCount);
        marker.append (digits.toRawUTF8(), (size_t) digitCount);
        return marker;
    }

    juce::MemoryBlock closeSequence (const BankImageMarkers& markers, int slot)
    {
        juce::MemoryBlock sequence;

        if (markers.isFramed())
            appendText (sequence, markers.innerClose);

        // The inner close comes before the numbered close, the reverse of the order in which
        // appendSlot opens a slot.
        sequence.append (numberedMarker (markers.numberedCloseTag, slot).getData(), (size_t) numberedMarkerLength);
        return sequence;
    }

    void appendBankOpen (juce::MemoryBlock& image, const BankImageMarkers& markers)
    {
        // Types without bank tags add nothing here, so their images are just slots one after
        // another.
        if (markers.bankOpen != nullptr)
            appendText (image, markers.bankOpen);
    }

    void appendBankClose (juce::MemoryBlock& image, const BankImageMarkers& markers)
    {
        if (markers.bankClose != nullptr)
            appendText (image, markers.bankClose);
    }

    void appendSlot (juce::MemoryBlock& image, const BankImageMarkers& markers, int slot,
                     const void* object, size_t objectSize)
    {
        image.append (numberedMarker (markers.numberedOpenTag, slot).getData(), (size_t) numberedMarkerLength);

        if (markers.isFramed())
            appendText (image, markers.innerOpen);

        // An empty object still gets its full set of open and close markers.
        if (objectSize > 0)
            image.append (object, objectSize);

        const auto close = closeSequence (markers, slot);
        image.append (close.getData(), close.getSize());
    }
}
