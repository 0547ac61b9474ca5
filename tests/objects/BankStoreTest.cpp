/*
 * Checks how BankStore indexes a bank image in which each slot's object sits between a numbered
 * open marker and a matching numbered close marker, and how it reads, replaces and saves those
 * slots. Stores are built either from a map of slot number to object text, through LoadedStore, or
 * from images written by hand with BankImageFormat. Reads go through copySlot, slotName,
 * programCategory, copyRange or a View handed to read. Writes go through replaceSlot, release and
 * save. Each test builds its own store, and the unsaved-changes test calls markSaved before the
 * change it measures.
 */
#include <gtest/gtest.h>
#include <functional>

#include "objects/BankStore.h"
#include "objects/ObjectTypeCode.h"
#include "objects/BankImageFixture.h"

namespace
{
    // These objects start with a name that slotName returns padded with blanks to 20 characters.
    // The piano object is 60 bytes long, since copyRange at offset 60 of slot 1 already reads its
    // close marker.
    const juce::String piano = namedObject ("Grand Piano", 40);
    const juce::String strings = namedObject ("Slow Strings", 70);
    const juce::String pad = namedObject ("Glass Pad", 30);

    // Builds a store from a map of slot to object text; the store indexes slots up to one beyond
    // highestSlot.
    struct LoadedStore
    {
        LoadedStore (int type, int slotCount, const std::map<int, juce::String>& objects, int highestSlot)
        {
            loadObjects (store, type, slotCount, bytesOfEach (objects), highestSlot);
        }

        BankStore store;
    };
}

TEST (BankImageFormat, WritesSlotsBetweenTheirNumberedAndInnerMarkers)
{
    // The expected image for each type when slot 7 holds "abc": bank types wrap each slot in an
    // inner data marker and the whole image in bank markers, while arp and alg have only the
    // numbered marker. The slot number is written as four digits, so 7 becomes 0007.
    struct Case { int type; const char* expected; };
    const Case cases[] =
    {
        { ObjectTypeCode::program, "Prog*Bank>Prog*Dat*>0007Prog_Dat*>abc<Prog_Dat*<Prog*Dat*0007<Prog*Bank" },
        { ObjectTypeCode::setup,   "Set**Bank>Set**Dat*>0007Set*-Dat*>abc<Set*-Dat*<Set**Dat*0007<Set**Bank" },
        { ObjectTypeCode::fxChain, "FX***Bank>FX***Data>0007FX*-*Data>abc<FX*-*Data<FX***Data0007<FX***Bank" },
        { ObjectTypeCode::arp,     "Arp *Dat*>0007abc<Arp *Dat*0007" },
        { ObjectTypeCode::alg,     "Alg**Data>0007abc<Alg**Data0007" },
    };

    for (auto& c : cases)
    {
        const auto& markers = *BankImageFormat::markersFor (c.type);
        juce::MemoryBlock image;
        BankImageFormat::appendBankOpen (image, markers);
        BankImageFormat::appendSlot (image, markers, 7, "abc", 3);
        BankImageFormat::appendBankClose (image, markers);
        EXPECT_EQ (asText (image), c.expected) << c.type;
    }

    // fxPreset and code 0 have no markers, so the lookup gives null rather than a marker set.
    EXPECT_EQ (BankImageFormat::markersFor (ObjectTypeCode::fxPreset), nullptr);
    EXPECT_EQ (BankImageFormat::markersFor (0), nullptr);
}

TEST (BankStore, ReadsEachSlotsObjectAndNameAndLeavesEmptySlotsEmpty)
{
    for (const int type : { ObjectTypeCode::program, ObjectTypeCode::setup, ObjectTypeCode::keymap })
    {
        // highestSlot 6 lets the index reach slot 7. That way slot 6, the last slot, is also
        // checked as empty.
        LoadedStore loaded (type, 6, { { 1, piano }, { 2, strings }, { 5, pad } }, 6);
        const auto& store = loaded.store;

        EXPECT_EQ (asText (store.copySlot (1)), piano) << type;
        EXPECT_EQ (asText (store.copySlot (2)), strings) << type;
        EXPECT_EQ (asText (store.copySlot (5)), pad) << type;
        EXPECT_EQ (store.slotName (1), "Grand Piano         ") << type;
        EXPECT_EQ (store.slotName (5), "Glass Pad           ") << type;

        // Slot 0, a negative slot, empty slots inside the bank and slots far beyond it all give
        // empty results rather than failing.
        for (const int empty : { 0, 3, 4, 6, 7, 8, 100, -1 })
        {
            EXPECT_EQ (store.copySlot (empty).getSize(), 0u) << type << " slot " << empty;
            EXPECT_TRUE (store.slotName (empty).isEmpty()) << type << " slot " << empty;
            EXPECT_TRUE (store.programCategory (empty).isEmpty()) << type << " slot " << empty;
        }
    }
}

TEST (BankStore, AnObjectTooShortForAFullNameHasNoName)
{
    // 24 bytes is the shortest object that still reads, and at that length it gets no name; at 23
    // bytes copySlot already returns nothing.
    LoadedStore loaded (ObjectTypeCode::program, 3, { { 1, juce::String ("x").paddedRight ('y', 24) },
                                                      { 2, juce::String ("x").paddedRight ('y', 23) } }, 3);

    EXPECT_EQ (loaded.store.copySlot (1).getSize(), 24u);
    EXPECT_TRUE (loaded.store.slotName (1).isEmpty());
    EXPECT_EQ (loaded.store.copySlot (2).getSize(), 0u);
}

TEST (BankStore, NamesDropZeroAndHighBytesButKeepBlanks)
{
    juce::MemoryBlock object (40);
    object.fillWith ('.');
    // Copies 20 bytes: "Bright", 0x80, " Piano", 0xFF, 0x00, "Grand". The name drops the two high
    // bytes and the zero byte, keeps the blank and ignores the '.' filler beyond byte 20.
    object.copyFrom ("Bright\x80 Piano\xff\x00Grand", 0, 20);

    BankStore store;
    loadObjects (store, ObjectTypeCode::program, 2, { { 1, object } }, 1);
    EXPECT_EQ (store.slotName (1), "Bright PianoGrand");
}

TEST (BankStore, LoadingIndexesOneSlotBeyondTheHighestAsked)
{
    // highestSlot 4 gives a slotLimit of 5. Slot 6 is never indexed and reads empty, even though
    // its object is in the image.
    LoadedStore loaded (ObjectTypeCode::program, 6, { { 1, piano }, { 6, strings } }, 4);
    EXPECT_EQ (loaded.store.read ([] (const BankStore::View& v) { return v.slotLimit(); }), 5);
    EXPECT_EQ (loaded.store.copySlot (6).getSize(), 0u);
    EXPECT_EQ (asText (loaded.store.copySlot (1)), piano);
}

// The slot whose successor was not indexed still reads its object: its end is
// where its own close marker stands.
TEST (BankStore, TheLastIndexedSlotReadsItsObjectUpToItsCloseMarker)
{
    // Slot 4 is the last indexed slot. It ends at its own close marker, and when it is empty it
    // reads as empty.
    LoadedStore loaded (ObjectTypeCode::fxChain, 4, { { 3, piano }, { 4, strings } }, 3);
    EXPECT_EQ (asText (loaded.store.copySlot (4)), strings);
    EXPECT_EQ (loaded.store.slotName (4), "Slow Strings        ");

    LoadedStore emptyLast (ObjectTypeCode::fxChain, 4, { { 3, piano } }, 3);
    EXPECT_EQ (emptyLast.store.copySlot (4).getSize(), 0u);
}

TEST (BankStore, AMissingMarkerEmptiesOnlyItsOwnSlot)
{
    auto image = bankImageWith (ObjectTypeCode::program, 5, { { 2, piano }, { 3, strings }, { 4, pad } });
    // The open marker's digits for slot 3 no longer parse. Only slot 3 is lost; slots 2 and 4
    // still read their whole objects.
    auto text = asText (image).replace ("Prog*Dat*>0003", "Prog*Dat*>00x3");

    BankStore store;
    store.loadBankImage (ObjectTypeCode::program, bytesOf (text), 5);

    EXPECT_EQ (asText (store.copySlot (2)), piano);
    EXPECT_EQ (store.copySlot (3).getSize(), 0u);
    EXPECT_TRUE (store.slotName (3).isEmpty());
    EXPECT_EQ (asText (store.copySlot (4)), pad);
}

TEST (BankStore, MarkersAreFoundOnlyBehindThePreviousFoundSlot)
{
    // Slots are written in the order 2, 1, 3. The search finds slot 1 and then looks for slot 2
    // only behind it, so slot 2 stays at offset 0 (not found) while slot 3 is still found.
    const auto& markers = *BankImageFormat::markersFor (ObjectTypeCode::program);
    juce::MemoryBlock image;
    BankImageFormat::appendSlot (image, markers, 2, piano.toRawUTF8(), (size_t) piano.length());
    BankImageFormat::appendSlot (image, markers, 1, strings.toRawUTF8(), (size_t) strings.length());
    BankImageFormat::appendSlot (image, markers, 3, pad.toRawUTF8(), (size_t) pad.length());

    BankStore store;
    store.loadBankImage (ObjectTypeCode::program, image, 3);

    EXPECT_EQ (store.read ([] (const BankStore::View& v) { return v.offsetOf (2); }), 0);
    EXPECT_EQ (asText (store.copySlot (1)), strings);
    EXPECT_EQ (asText (store.copySlot (3)), pad);
}

TEST (BankStore, ImagesWithoutTheTypesMarkersGiveNoReadableSlotAndStayAsTheyWere)
{
    const auto programImage = bankImageWith (ObjectTypeCode::program, 3, { { 1, piano } });
    const auto foreign = bytesOf ("this is a text file, not a bank image");

    // keepsImage says whether the store holds the loaded bytes: it does for a type with markers,
    // even if the markers are absent; it holds nothing for fxPreset or an unknown code.
    struct Case { int type; juce::MemoryBlock image; bool keepsImage; };
    const Case cases[] =
    {
        { ObjectTypeCode::program, foreign, true },
        { ObjectTypeCode::setup, programImage, true },
        { ObjectTypeCode::fxPreset, programImage, false },
        { 999, programImage, false },
    };

    for (auto& c : cases)
    {
        BankStore store;
        store.loadBankImage (c.type, c.image, 8);

        for (int slot = 0; slot <= 9; ++slot)
        {
            EXPECT_EQ (store.copySlot (slot).getSize(), 0u) << c.type;
            EXPECT_TRUE (store.slotName (slot).isEmpty()) << c.type;
        }

        // No slot was found, so the replace must leave the image exactly as loaded.
        store.replaceSlot (1, bytesOf (pad), nullptr, 0);
        EXPECT_EQ (asText (imageOf (store)), c.keepsImage ? asText (c.image) : juce::String()) << c.type;
    }
}

TEST (BankStore, ProgramCategoryNamesTheCategoryByteOfProgramsOnly)
{
    struct Case { juce::uint8 byte; const char* expected; };
    // The category byte at offset 30: 0 gives dashes, 1 to 14 give names, and anything else is
    // printed as a signed byte, so 200 becomes -56 and 255 becomes -1.
    const Case cases[] =
    {
        { 0, "-----------" }, { 1, "PIANO" }, { 2, "E. PIANO" }, { 8, "BRASS / WIND" }, { 11, "GUITAR / BASS" },
        { 14, "FM" }, { 15, "15" }, { 127, "127" }, { 200, "-56" }, { 255, "-1" },
    };

    for (auto& c : cases)
    {
        auto object = namedObject ("Category", 40);
        juce::MemoryBlock bytes = bytesOf (object);
        bytes[30] = (char) c.byte;

        BankStore store;
        loadObjects (store, ObjectTypeCode::program, 2, { { 1, bytes } }, 2);
        EXPECT_EQ (store.programCategory (1), c.expected) << (int) c.byte;
    }

    // Only program objects have a category; setups give an empty one.
    LoadedStore setups (ObjectTypeCode::setup, 2, { { 1, piano } }, 2);
    EXPECT_TRUE (setups.store.programCategory (1).isEmpty());
}

TEST (BankStore, ReplacingASlotKeepsEveryOtherSlotAndSurvivesAReload)
{
    const auto longer = namedObject ("Long Replacement", 500, '#');
    const char head[] = "HEAD-";

    // The cases are a longer object, a 24-byte object (20-byte name plus 4), head bytes placed in
    // front of the object, and an empty object that empties slot 2. What reads back is the head
    // followed by the object.
    struct Case { juce::String object; const void* head; size_t headSize; juce::String expected; };
    const Case cases[] =
    {
        { longer, nullptr, 0, longer },
        { namedObject ("Tiny", 4), nullptr, 0, namedObject ("Tiny", 4) },
        { longer, head, 5, "HEAD-" + longer },
        { {}, nullptr, 0, {} },
    };

    for (auto& c : cases)
    {
        for (const int type : { ObjectTypeCode::program, ObjectTypeCode::song })
        {
            LoadedStore loaded (type, 6, { { 1, piano }, { 2, strings }, { 3, pad }, { 5, piano } }, 5);
            loaded.store.replaceSlot (2, bytesOf (c.object), c.head, c.headSize);

            BankStore reloaded;
            // Reloading the edited image shows that the markers written by replaceSlot can be
            // parsed again, with slot 4 still empty between its neighbours.
            reloaded.loadBankImage (type, imageOf (loaded.store), 5);

            for (auto* store : { &loaded.store, &reloaded })
            {
                EXPECT_EQ (asText (store->copySlot (2)), c.expected) << type;
                EXPECT_EQ (asText (store->copySlot (1)), piano) << type;
                EXPECT_EQ (asText (store->copySlot (3)), pad) << type;
                EXPECT_EQ (asText (store->copySlot (5)), piano) << type;
                EXPECT_EQ (store->copySlot (4).getSize(), 0u) << type;
            }
        }
    }
}

TEST (BankStore, ReplacingTheLastIndexedSlotKeepsTheObjectReadable)
{
    // Slot 4 lies at the edge of the index (highestSlot 3). Replacing it must move its close
    // marker with it, so that the slot still ends there.
    LoadedStore loaded (ObjectTypeCode::fxChain, 4, { { 1, piano }, { 4, pad } }, 3);
    auto& store = loaded.store;

    store.replaceSlot (4, bytesOf (strings), nullptr, 0);
    EXPECT_EQ (asText (store.copySlot (4)), strings);

    store.replaceSlot (4, bytesOf (piano), "ab", 2);
    EXPECT_EQ (asText (store.copySlot (4)), "ab" + piano);
    EXPECT_EQ (asText (store.copySlot (1)), piano);
    // The new object is followed directly by the inner close marker, the numbered close marker and
    // the bank close marker.
    EXPECT_TRUE (asText (imageOf (store)).endsWith ("ab" + piano + "<FX*-*Data<FX***Data0004<FX***Bank"));
}

TEST (BankStore, ReplacingASlotWhoseMarkerIsMissingChangesNothing)
{
    const auto text = asText (bankImageWith (ObjectTypeCode::program, 4, { { 1, piano }, { 2, strings }, { 3, pad } }));

    BankStore store;
    // Slot 2 cannot be found, and slots 0, 5, 9 and -1 fall outside the index of slots 1 to 4.
    // Each replace leaves the image byte for byte as it was.
    store.loadBankImage (ObjectTypeCode::program, bytesOf (text.replace ("Prog*Dat*>0002", "Prog*Dat*>000x")), 3);
    const auto before = imageOf (store);

    for (const int slot : { 2, 0, 5, 9, -1 })
        store.replaceSlot (slot, bytesOf (pad), nullptr, 0);

    EXPECT_EQ (imageOf (store), before);
}

TEST (BankStore, ReplacingALastSlotWithoutCloseMarkerChangesNothing)
{
    const auto text = asText (bankImageWith (ObjectTypeCode::program, 4, { { 1, piano }, { 4, strings } }));

    BankStore store;
    // With its close marker broken, slot 4 has no end. It reads empty and cannot be replaced.
    store.loadBankImage (ObjectTypeCode::program, bytesOf (text.replace ("<Prog*Dat*0004", "<Prog*Dat*000x")), 3);
    const auto before = imageOf (store);

    EXPECT_EQ (store.copySlot (4).getSize(), 0u);
    store.replaceSlot (4, bytesOf (pad), nullptr, 0);
    EXPECT_EQ (imageOf (store), before);
}

// copyRange takes a slot, an offset from that slot's start and a count. Only the image bounds
// limit it; slot 0 and slot 4, which lies outside this index, give nothing.
TEST (BankStore, CopyRangeReadsInsideTheImageOnly)
{
    LoadedStore loaded (ObjectTypeCode::program, 3, { { 1, piano }, { 2, strings } }, 2);
    const auto& store = loaded.store;

    EXPECT_EQ (asText (store.copyRange (1, 0, 5)), "Grand");
    EXPECT_EQ (asText (store.copyRange (2, 5, 7)), "Strings");

    // The range is tested against the image, not the object: it may run on into the markers.
    EXPECT_EQ (asText (store.copyRange (1, 60, 10)), "<Prog_Dat*");

    const auto imageSize = (int) imageOf (store).getSize();
    EXPECT_EQ (store.copyRange (1, imageSize, 1).getSize(), 0u);
    EXPECT_EQ (store.copyRange (1, -1, 4).getSize(), 0u);
    EXPECT_EQ (store.copyRange (1, 0, -4).getSize(), 0u);
    EXPECT_EQ (store.copyRange (0, 0, 4).getSize(), 0u);
    EXPECT_EQ (store.copyRange (4, 0, 4).getSize(), 0u);
}

// copyBytes pads positions outside the block with zeros: offset 4, count 4 of "abcdef" gives "ef"
// and two zeros, and offset -2, count 3 gives two zeros and "a". A zero count or an empty block
// gives an empty result.
TEST (BankStore, CopyBytesFillsWhatLiesOutsideTheBlockWithZeros)
{
    const auto block = bytesOf ("abcdef");

    EXPECT_EQ (asText (copyBytes (block, 1, 3)), "bcd");
    EXPECT_EQ (copyBytes (block, 4, 4), juce::MemoryBlock ("ef\0\0", 4));
    EXPECT_EQ (copyBytes (block, -2, 3), juce::MemoryBlock ("\0\0a", 3));
    EXPECT_EQ (copyBytes (block, 2, 0).getSize(), 0u);
    EXPECT_EQ (copyBytes ({}, 0, 3).getSize(), 0u);
}

TEST (BankStore, AnImageCutInsideAnObjectReadsWithoutLeavingIt)
{
    auto image = bankImageWith (ObjectTypeCode::program, 3, { { 1, piano }, { 2, strings }, { 3, pad } });
    const auto text = asText (image);
    // Cuts the image five bytes into slot 2's object. Slot 2 then has no end and reads empty, and
    // slots 3 and 4 are not in the image at all.
    const int cut = text.indexOf ("Slow Strings") + 5;

    BankStore store;
    store.loadBankImage (ObjectTypeCode::program, juce::MemoryBlock (image.getData(), (size_t) cut), 3);

    EXPECT_EQ (asText (store.copySlot (1)), piano);

    for (int slot = 2; slot <= 4; ++slot)
    {
        EXPECT_EQ (store.copySlot (slot).getSize(), 0u);
        EXPECT_EQ (store.copyRange (slot, 0, 4).getSize(), 0u);
    }
}

TEST (BankStore, MarkersAreFoundAmongStrayTagBytesAndNotWhenTheirDigitsAreCut)
{
    // Objects full of the tag's last byte and of broken markers: only whole
    // markers with four digits count.
    const auto decoy = namedObject ("Decoy", 0) + ">>Prog*Dat*>Prog*Dat*>00Prog*Dat*x0002>";
    const auto image = bankImageWith (ObjectTypeCode::program, 3, { { 1, decoy }, { 2, piano }, { 3, pad } });

    BankStore store;
    store.loadBankImage (ObjectTypeCode::program, image, 3);
    EXPECT_EQ (asText (store.copySlot (1)), decoy);
    EXPECT_EQ (asText (store.copySlot (2)), piano);
    EXPECT_EQ (asText (store.copySlot (3)), pad);

    // Cut inside slot 4's digits: slot 4's marker is gone, so slot 3 cannot end.
    const auto text = asText (bankImageWith (ObjectTypeCode::program, 4, { { 3, pad } }));
    // The marker text is 14 characters long, so cutting at +12 leaves only two of its four digits.
    // Slot 4 is then not found (offset 0), while slot 3's start is still found.
    const int cut = text.indexOf ("Prog*Dat*>0004") + 12;
    store.loadBankImage (ObjectTypeCode::program, bytesOf (text.substring (0, cut)), 3);
    EXPECT_EQ (store.read ([] (const BankStore::View& v) { return v.offsetOf (4); }), 0);
    EXPECT_NE (store.read ([] (const BankStore::View& v) { return v.offsetOf (3); }), 0);
}

TEST (BankStore, EveryChangeToTheImageMarksItUnsavedUntilItIsSaved)
{
    const auto image = bankImageWith (ObjectTypeCode::program, 4, { { 1, piano }, { 2, strings } });
    const auto writeSucceeds = [] (const BankStore::View&) { return true; };

    struct Case { const char* change; std::function<void (BankStore&)> apply; bool marks; };
    // Loading and any replace that really changes a slot mark the store unsaved. Emptying an
    // already empty slot, replacing outside the index and reading do not.
    const Case cases[] =
    {
        { "load",                     [&] (BankStore& s) { s.loadBankImage (ObjectTypeCode::program, image, 3); }, true },
        { "replace a filled slot",    [] (BankStore& s) { s.replaceSlot (1, bytesOf (pad), nullptr, 0); },        true },
        { "fill an empty slot",       [] (BankStore& s) { s.replaceSlot (3, bytesOf (pad), nullptr, 0); },        true },
        { "empty a filled slot",      [] (BankStore& s) { s.replaceSlot (2, {}, nullptr, 0); },                   true },
        { "release",                  [] (BankStore& s) { s.release(); },                                         true },
        { "empty an empty slot",      [] (BankStore& s) { s.replaceSlot (3, {}, nullptr, 0); },                   false },
        { "replace outside the index", [] (BankStore& s) { s.replaceSlot (9, bytesOf (pad), nullptr, 0); },       false },
        { "read",                     [] (BankStore& s) { s.copySlot (1); s.slotName (2); },                      false },
    };

    for (auto& c : cases)
    {
        BankStore store;
        store.loadBankImage (ObjectTypeCode::program, image, 3);
        EXPECT_TRUE (store.hasUnsavedChanges()) << "a fresh load";

        store.markSaved();
        c.apply (store);
        EXPECT_EQ (store.hasUnsavedChanges(), c.marks) << c.change;

        // A save whose writer reports success clears the flag in every case.
        EXPECT_TRUE (store.save (writeSucceeds));
        EXPECT_FALSE (store.hasUnsavedChanges()) << c.change;
    }
}

TEST (BankStore, AFailedSaveKeepsTheImageUnsavedAndTheWriterSeesTheWholeImage)
{
    const auto image = bankImageWith (ObjectTypeCode::setup, 3, { { 2, strings } });
    BankStore store;
    store.loadBankImage (ObjectTypeCode::setup, image, 2);

    juce::MemoryBlock written;
    // The writer gets a View of the whole image; returning false makes save fail and leaves the
    // flag set.
    EXPECT_FALSE (store.save ([&written] (const BankStore::View& v)
    {
        written = juce::MemoryBlock (v.data(), v.size());
        return false;
    }));

    EXPECT_TRUE (written == image);
    EXPECT_TRUE (store.hasUnsavedChanges());
}
