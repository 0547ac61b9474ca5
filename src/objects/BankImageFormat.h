#pragma once

#include <juce_core/juce_core.h>

// A bank image holds one object type's bank as text-framed slots, with no
// header, lengths or terminator:
//
//   [bank open]  for n = 1, 2, ...: numbered open (tag + n as four digits),
//                [inner open], object bytes, [inner close], numbered close
//                (tag + the same digits)  [bank close]
//
// Program, setup and FX chain images are framed (bank and inner markers); the
// other types carry the numbered markers only.
struct BankImageMarkers
{
    int objectType;
    const char* bankOpen;          // null for the numbered-only types
    const char* numberedOpenTag;
    const char* innerOpen;         // null for the numbered-only types
    const char* innerClose;        // null for the numbered-only types
    const char* numberedCloseTag;
    const char* bankClose;         // null for the numbered-only types

    bool isFramed() const noexcept { return innerOpen != nullptr; }
};

// Where the category bytes sit inside an object, and the numbers of the
// slot-length formula  length(n) = offset(n + 1) + lengthAdd - framingLength - offset(n).
struct BankSlotLayout
{
    int categoryByte;
    int subCategoryByte;
    int lengthAdd;
    int framingLength;
    int markerSkip;       // from a numbered open marker to the slot's first object byte
};

namespace BankImageFormat
{
    constexpr int tagLength = 10;
    constexpr int digitCount = 4;
    constexpr int numberedMarkerLength = tagLength + digitCount;
    constexpr int highestNumberedSlot = 9999;   // four digits
    constexpr int factorySlotCount = 8192;

    // Null for a type without an image (FX presets, unknown codes).
    const BankImageMarkers* markersFor (int objectType) noexcept;

    BankSlotLayout slotLayoutOf (const BankImageMarkers& markers) noexcept;

    // The tag followed by the slot's four digits.
    juce::MemoryBlock numberedMarker (const char* tag, int slot);

    // What stands right behind a slot's object: the inner close marker (framed
    // images) and the numbered close marker.
    juce::MemoryBlock closeSequence (const BankImageMarkers& markers, int slot);

    // Writers: the bank frame and one slot with its object.
    void appendBankOpen (juce::MemoryBlock& image, const BankImageMarkers& markers);
    void appendBankClose (juce::MemoryBlock& image, const BankImageMarkers& markers);
    void appendSlot (juce::MemoryBlock& image, const BankImageMarkers& markers, int slot,
                     const void* object, size_t objectSize);
}
