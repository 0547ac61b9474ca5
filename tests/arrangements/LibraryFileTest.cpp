/*
 * Checks the library format from its numbers up: SevenBitLength fields, LibraryEntry names,
 * LibraryFile's reading of an image into entries with a LibraryRead verdict, its writing, and its
 * files on disk under a ScopedTempHome. Image builds test images field by field. arrangementData
 * gives 327 bytes of data, which addEntry turns into a 627-byte entry of 300 header bytes and 327
 * data bytes; with its length field, that entry takes 637 bytes in an image.
 */
#include <gtest/gtest.h>

#include "arrangements/LibraryEntry.h"
#include "arrangements/LibraryFile.h"
#include "arrangements/SevenBitLength.h"
#include "support/ByteList.h"
#include "support/ProcessorRig.h"
#include "support/ScopedTempHome.h"

namespace
{
    using Bytes = std::vector<juce::uint8>;

    Bytes sevenBitLength (juce::uint32 value)
    {
        // The buffer is prefilled with 0xEE and cut to the count that write returns: 10 bytes for
        // every value in the cases except 0, which writes none.
        Bytes bytes (SevenBitLength::size, 0xEE);
        bytes.resize (SevenBitLength::write (bytes.data(), value));
        return bytes;
    }

    juce::MemoryBlock blockOf (const Bytes& bytes)
    {
        return bytes.empty() ? juce::MemoryBlock() : juce::MemoryBlock (bytes.data(), bytes.size());
    }

    // An image put together field by field: numbers as SevenBitLengths, entries as raw bytes.
    struct Image
    {
        Image& number (juce::uint32 value)  { auto b = sevenBitLength (value); bytes.insert (bytes.end(), b.begin(), b.end()); return *this; }
        // Writing 0 gives no bytes, so zeros is how a zero count or zero length goes into an
        // image: ten zero bytes read as 0.
        Image& zeros (size_t count)         { bytes.insert (bytes.end(), count, 0); return *this; }
        Image& entry (const juce::MemoryBlock& e) { number ((juce::uint32) e.getSize()); bytes.insert (bytes.end(), e.begin(), e.end()); return *this; }
        juce::MemoryBlock block() const     { return blockOf (bytes); }

        Bytes bytes;
    };

    juce::MemoryBlock arrangementData (juce::uint8 fill)
    {
        // A 27-byte marker followed by a 300-byte record of fill makes 327 bytes in all.
        juce::MemoryBlock data ("ZT6PluginSettingsVersion100", 27);
        juce::MemoryBlock record (300);
        record.fillWith (fill);
        data.append (record.getData(), record.getSize());
        return data;
    }

    juce::MemoryBlock entryNamed (const juce::String& name, juce::uint8 fill)
    {
        LibraryFile library;
        library.addEntry (name, arrangementData (fill));
        // These are the bytes addEntry makes for one entry, taken out so they can be put into
        // images by hand.
        return *library.entries[0];
    }

    std::vector<size_t> entrySizes (const LibraryFile& library)
    {
        std::vector<size_t> sizes;
        for (auto* entry : library.entries)
            sizes.push_back (entry->getSize());
        return sizes;
    }

    // A library holding one entry, "Old", that a rejected image must leave in place.
    LibraryFile libraryWithOldEntry()
    {
        LibraryFile library;
        library.addEntry ("Old", arrangementData (1));
        return library;
    }
}

TEST (SevenBitLength, WritesSevenBitsAByteLowestFirst)
{
    struct Case { juce::uint32 value; Bytes bytes; };
    // 627 = 0x73 + 4 × 128; 16384 = 2^14 sets the third group; 0x7FFFFFFF needs 31 bits, which is
    // four full groups and then 0x07.
    const Case cases[] =
    {
        { 3,           { 0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
        { 627,         { 0x73, 0x04, 0, 0, 0, 0, 0, 0, 0, 0 } },
        { 16384,       { 0, 0, 0x01, 0, 0, 0, 0, 0, 0, 0 } },
        { 0x7FFFFFFF,  { 0x7F, 0x7F, 0x7F, 0x7F, 0x07, 0, 0, 0, 0, 0 } },
        { 0,           {} },
    };

    for (auto& c : cases)
    {
        EXPECT_EQ (sevenBitLength (c.value), c.bytes) << c.value;

        // Zero writes no bytes, so it is not read back here.
        if (c.value != 0)
            EXPECT_EQ ((juce::uint32) SevenBitLength::read (blockOf (c.bytes), 0), c.value) << c.value;
    }
}

TEST (SevenBitLength, ReadsModulo2To32AsASignedNumberAndZerosPastTheEnd)
{
    struct Case { const char* what; Bytes image; juce::int64 position; juce::int32 value; };
    // Four groups give 28 bits, so byte 4 adds bits 28 to 31: 0x10 lands on bit 32 and wraps out,
    // while 0x08 is bit 31, the sign bit. A read at position 2 of four bytes finds 0x73 and 0x04
    // followed by zeros, giving 627.
    const Case cases[] =
    {
        { "byte 4 of 0x10 wraps to 0",   { 0, 0, 0, 0, 0x10, 0, 0, 0, 0, 0 }, 0, 0 },
        { "byte 4 of 0x08 is the sign",  { 0, 0, 0, 0, 0x08, 0, 0, 0, 0, 0 }, 0, std::numeric_limits<juce::int32>::min() },
        { "all groups full is -1",       { 0x7F, 0x7F, 0x7F, 0x7F, 0x0F },    0, -1 },
        { "bytes 5..9 add nothing",      { 5, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF }, 0, 5 },
        { "cut short after two bytes",   { 9, 9, 0x73, 0x04 },                2, 627 },
        { "wholly past the end",         { 1, 2, 3 },                         3, 0 },
    };

    for (auto& c : cases)
        EXPECT_EQ (SevenBitLength::read (blockOf (c.image), c.position), c.value) << c.what;
}

TEST (LibraryEntry, NamesKeepTheirFirst256PrintableBytes)
{
    struct Case { const char* what; juce::String written; juce::String read; };
    // The entry stays 627 bytes whatever the name, so the name lives in a fixed field. 300 "ab"s
    // keep 256 characters, and the byte 13 between A and B is dropped.
    const Case cases[] =
    {
        { "300 characters keep 256",   juce::String::repeatedString ("ab", 150), juce::String::repeatedString ("ab", 128) },
        { "an accent and a blank go",  juce::CharPointer_UTF8 ("Caf\xc3\xa9 "), "Caf" },
        { "leading blanks stay",       "  Pad",                                  "  Pad" },
        { "bytes below 14 are skipped", juce::String ("A") + juce::String::charToString (13) + "B", "AB" },
    };

    for (auto& c : cases)
    {
        LibraryFile library;
        library.addEntry (c.written, arrangementData (7));

        EXPECT_EQ (library.entryName (0), c.read) << c.what;
        EXPECT_EQ (library.entryData (0), arrangementData (7)) << c.what;
        EXPECT_EQ (library.entries[0]->getSize(), 627u) << c.what;
    }
}

TEST (LibraryEntry, AFullLengthNameFillsItsFieldWithoutATerminator)
{
    LibraryFile library;
    library.addEntry (juce::String::repeatedString ("N", 300), {});

    // The header is 256 bytes of name followed by 44 zero bytes; a 256-byte name ends at byte 255
    // with no zero after it inside its field.
    const auto entry = bytesIn (*library.entries[0]);
    ASSERT_EQ (entry.size(), 300u) << "no data, a header only";
    EXPECT_EQ (entry[255], 'N');
    EXPECT_EQ (Bytes (entry.begin() + 256, entry.end()), Bytes (44, 0));
    EXPECT_TRUE (library.entryData (0).isEmpty());
}

TEST (LibraryEntry, AnEntryShorterThanItsHeaderHasNoNameAndNoData)
{
    LibraryFile library;
    // A count of 1 followed by one 10-byte entry, which is shorter than the 300-byte header.
    ASSERT_TRUE (library.loadFromBlock (Image().number (1).entry (juce::MemoryBlock ("Short name", 10)).block()));

    EXPECT_EQ (library.entryName (0), "");
    EXPECT_TRUE (library.entryData (0).isEmpty());
    EXPECT_EQ (library.entryName (5), "") << "outside the list";
}

TEST (LibraryFile, TheReaderTakesWellFormedImagesAndRejectsMalformedOnes)
{
    const auto full = entryNamed ("Full", 3);
    const auto cutTo = [] (Image image, size_t size) { image.bytes.resize (size); return image.block(); };
    // Each full entry takes 10 length bytes and 627 bytes of its own, so with the 10-byte count
    // the first entry ends at byte 647 and the second at 1284.
    const auto fourEntries = Image().number (4).entry (full).entry (full).entry (full).entry (full);

    struct Case
    {
        const char* what;
        juce::MemoryBlock image;
        LibraryRead read;
        std::vector<size_t> sizes;          // of the entries afterwards
        const char* firstName;
    };

    // A length of 0 holds no entry. Four entries cut to 600 bytes leave none whole, since the
    // first ends at 647, while 1000 bytes leave one. At 652 bytes, the second length field has
    // only 5 of its 10 bytes.
    const Case cases[] =
    {
        { "11 bytes",                    Image().number (1).zeros (1).block(),                         LibraryRead::malformed, { 627 }, "Old" },
        { "a count of 0",                Image().zeros (12).block(),                                   LibraryRead::malformed, { 627 }, "Old" },
        { "a count of -1",               Image().number (0xFFFFFFFF).zeros (2).block(),                LibraryRead::malformed, { 627 }, "Old" },
        { "an entry of 2^31-1 bytes",    Image().number (2).entry (full).number (0x7FFFFFFF).zeros (5).block(), LibraryRead::malformed, { 627 }, "Old" },
        { "an entry longer than any",    Image().number (1).number ((juce::uint32) LibraryFile::largestEntry + 1).zeros (5).block(), LibraryRead::malformed, { 627 }, "Old" },
        { "the longest entry, cut short", Image().number (1).number ((juce::uint32) LibraryFile::largestEntry).zeros (5).block(),
                                                                                                        LibraryRead::cutShort,  {},    "" },
        { "no bytes: the empty library", juce::MemoryBlock(),                                          LibraryRead::whole,     {},    "" },
        { "12 bytes counting 2^31-1",    Image().number (0x7FFFFFFF).zeros (2).block(),                LibraryRead::cutShort,  {},    "" },
        { "a count of 5 with 2 entries", Image().number (5).entry (full).entry (full).block(),         LibraryRead::cutShort,  { 627, 627 }, "Full" },
        { "a last entry cut short",      [&] { auto i = Image().number (2).entry (full).entry (full); i.bytes.resize (i.bytes.size() - 100); return i.block(); }(),
                                                                                                        LibraryRead::cutShort,  { 627 }, "Full" },
        { "cut short, then one more",    [&] { auto i = Image().number (3).entry (full).entry (full); i.bytes.resize (i.bytes.size() - 100); return i.block(); }(),
                                                                                                        LibraryRead::cutShort,  { 627 }, "Full" },
        { "four entries cut to 600 bytes", cutTo (fourEntries, 600),                                   LibraryRead::cutShort,  {},    "" },
        { "four entries cut to 1000 bytes", cutTo (fourEntries, 1000),                                 LibraryRead::cutShort,  { 627 }, "Full" },
        { "the length of the next cut",  cutTo (Image().number (2).entry (full).entry (full), 652),    LibraryRead::cutShort,  { 627 }, "Full" },
        { "a length of 0 holds nothing", Image().number (3).entry (full).zeros (10).entry (full).block(), LibraryRead::whole,  { 627, 627 }, "Full" },
        { "a count of 2 with 3 entries", Image().number (2).entry (full).entry (full).entry (full).block(), LibraryRead::trailing, { 627, 627 }, "Full" },
        { "a second library appended",   [&] { auto i = Image().number (1).entry (full); auto second = Image().number (1).entry (full);
                                               i.bytes.insert (i.bytes.end(), second.bytes.begin(), second.bytes.end()); return i.block(); }(),
                                                                                                        LibraryRead::trailing, { 627 }, "Full" },
    };

    for (auto& c : cases)
    {
        // Cut-short and whole results replace the Old entry with what was read, even when that is
        // nothing; a trailing result keeps the entries that the count names.
        auto library = libraryWithOldEntry();

        EXPECT_EQ (library.takeImage (c.image), c.read) << c.what;
        EXPECT_EQ (entrySizes (library), c.sizes) << c.what;
        EXPECT_EQ (library.entryName (0), c.firstName) << c.what;
    }
}

// Every entry takes at least its ten length bytes, so a count cannot ask for
// more rows than the bytes can hold, whatever it says; one that says more is
// cut short.
TEST (LibraryFile, ACountIsBoundedByTheBytesThatFollowIt)
{
    // 4 MiB of zeros after the one entry hold at most about 419,000 ten-byte length fields, far
    // below 4,000,000, and zero lengths add no entries, so Only is all that remains.
    const auto image = Image().number (4000000).entry (entryNamed ("Only", 1)).zeros (4 * 1024 * 1024).block();

    LibraryFile library;
    ASSERT_EQ (library.takeImage (image), LibraryRead::cutShort);
    ASSERT_EQ (library.entries.size(), 1);
    EXPECT_EQ (library.entryName (0), "Only");
}

// An entry that ends early holds zeros where the arrangement's values were:
// it is no arrangement to apply, and is left out with what follows it.
TEST (LibraryFile, AnEntryCutShortIsLeftOutWithEverythingAfterIt)
{
    const auto first = entryNamed ("First", 0x11), last = entryNamed ("Last", 0xAB);
    auto image = Image().number (3).entry (first).entry (last).entry (first);
    // The third entry takes 637 bytes, so cutting 737 removes it whole along with the last 100
    // bytes of the second entry, which is then left out too.
    image.bytes.resize (image.bytes.size() - 737);

    LibraryFile library;
    ASSERT_EQ (library.takeImage (image.block()), LibraryRead::cutShort);
    ASSERT_EQ (library.entries.size(), 1);
    EXPECT_EQ (bytesIn (*library.entries[0]), bytesIn (first));
}

// The writer counts only the entries it writes, so that what it wrote reads
// back whole, with the same entries in the same order.
TEST (LibraryFile, AnEmptyEntryIsLeftOutOfTheImageAndOfItsCount)
{
    struct Case { const char* what; std::vector<const char*> entries; std::vector<const char*> readBack; };
    const Case cases[] {
        { "between two full ones",  { "First", "", "Third" }, { "First", "Third" } },
        { "first and last",         { "", "Second", "" },     { "Second" } },
        { "only empty ones",        { "", "" },               {} },
    };

    for (const auto& c : cases)
    {
        LibraryFile library;
        for (auto* name : c.entries)
        {
            // An empty name in a case adds an empty block as the entry itself, not through
            // addEntry.
            if (*name == 0)
                library.entries.add (new juce::MemoryBlock());
            else
                library.addEntry (name, arrangementData (1));
        }

        const auto image = library.image();
        // Each written entry takes 10 + 627 = 637 bytes after the 10-byte count, so two entries
        // make 1284; with none written the image is empty, not a count of 0.
        EXPECT_EQ (image.getSize(), c.readBack.empty() ? 0u : 10u + 637u * c.readBack.size()) << c.what;

        LibraryFile reread;
        EXPECT_EQ (reread.takeImage (image), LibraryRead::whole) << c.what;
        std::vector<juce::String> names;
        for (int i = 0; i < reread.entries.size(); ++i)
            names.push_back (reread.entryName (i));
        EXPECT_EQ (names, std::vector<juce::String> (c.readBack.begin(), c.readBack.end())) << c.what;
    }
}

TEST (LibraryFile, LengthsOf2To14AndMoreReadBackAsWritten)
{
    LibraryFile library;
    // The entry is 300 + 40000 = 40300 bytes, above 2^14 = 16384, so its length needs a third
    // seven-bit group.
    juce::MemoryBlock bigData (40000);
    bigData.fillWith (0x5A);
    library.addEntry ("Big", bigData);

    LibraryFile reread;
    ASSERT_TRUE (reread.loadFromBlock (library.image()));
    ASSERT_EQ (reread.entries.size(), 1);
    EXPECT_EQ (reread.entryData (0), bigData);
}

TEST (LibraryFile, ShortEntryDataChangesNothingWhenApplied)
{
    // A crafted entry of 317 bytes: its data is the bare 17-byte marker.
    auto entry = LibraryEntry::make ("Crafted", juce::MemoryBlock ("ZT6PluginSettings", 17));
    // 317 bytes are the 300 header bytes plus the 17-byte marker, with no record after it.
    LibraryFile library;
    ASSERT_TRUE (library.loadFromBlock (Image().number (1).entry (entry).block()));
    const auto data = library.entryData (0);
    ASSERT_EQ (data.getSize(), 17u);

    ProcessorRig rig;
    auto& controller = rig.controller();
    std::vector<int> valuesBefore;
    for (int row = 0; row < controller.paramValue.size(); ++row)
        valuesBefore.push_back (controller.paramValue[row]);

    // Applying the short data must leave every parameter value as it was and send no bytes.
    rig.processor->setCurrentProgramStateInformation (data.getData(), (int) data.getSize());

    std::vector<int> valuesAfter;
    for (int row = 0; row < controller.paramValue.size(); ++row)
        valuesAfter.push_back (controller.paramValue[row]);

    EXPECT_EQ (valuesAfter, valuesBefore);
    EXPECT_TRUE (rig.receivedBytes().empty());
}

class LibraryFileOnDisk : public ::testing::Test
{
protected:
    juce::File file (const char* name) const { return home.home().getChildFile (name); }

    ScopedTempHome home;
};

TEST_F (LibraryFileOnDisk, TheDefaultFileLiesInThePluginFolder)
{
    // getLibraryFile resolves under the temporary home's plugin folder.
    EXPECT_EQ (getLibraryFile(), home.pluginFile ("Lib.zt6arrlib"));
}

TEST_F (LibraryFileOnDisk, AFileWrittenReadsBackAndCountsAsSaved)
{
    LibraryFile library;
    library.addEntry ("One", arrangementData (1));
    library.addEntry ("Two", arrangementData (2));
    ASSERT_TRUE (library.modified);

    ASSERT_TRUE (library.writeLibraryFile (file ("set.zt6arrlib")));
    // A successful write clears modified, and the whole read below clears it too, even though it
    // was set first.
    EXPECT_FALSE (library.modified);

    LibraryFile reread;
    reread.modified = true;
    ASSERT_EQ (reread.readLibraryFile (file ("set.zt6arrlib")), LibraryRead::whole);
    EXPECT_FALSE (reread.modified);
    EXPECT_EQ (reread.entryName (1), "Two");
    EXPECT_EQ (reread.entryData (1), arrangementData (2));
}

TEST_F (LibraryFileOnDisk, ReadingNothingOrAFolderChangesNothingAndTellsWhichItFound)
{
    auto library = libraryWithOldEntry();
    file ("folder").createDirectory();

    // A missing path or an empty File reads as missing, and a folder reads as notAFile; each
    // leaves the entry and the modified flag as they were.
    const struct { juce::File path; LibraryRead found; } cases[] {
        { file ("missing.zt6arrlib"), LibraryRead::missing },
        { juce::File(),               LibraryRead::missing },
        { file ("folder"),            LibraryRead::notAFile },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (library.readLibraryFile (c.path), c.found) << c.path.getFullPathName();
        EXPECT_EQ (library.entryName (0), "Old");
        EXPECT_TRUE (library.modified);
    }
}

TEST_F (LibraryFileOnDisk, AMalformedFileIsReadButKeepsTheEntriesAndTheFlag)
{
    ASSERT_TRUE (file ("bad.zt6arrlib").replaceWithData ("0123456789", 10));
    auto library = libraryWithOldEntry();

    EXPECT_EQ (library.readLibraryFile (file ("bad.zt6arrlib")), LibraryRead::malformed);
    EXPECT_EQ (entrySizes (library), std::vector<size_t> { 627 });
    EXPECT_TRUE (library.modified);
}

// An empty list is written as an empty library, so that entries the user
// deleted do not come back from the file.
TEST_F (LibraryFileOnDisk, AnEmptyLibraryIsWrittenAndReadBackEmpty)
{
    const auto target = file ("kept.zt6arrlib");
    ASSERT_TRUE (target.replaceWithText ("the old library"));

    LibraryFile library;
    library.modified = true;

    // The old text is replaced by nothing: the file is cut to 0 bytes, which reads back as a
    // whole, empty library.
    EXPECT_TRUE (library.writeLibraryFile (target));
    EXPECT_EQ (target.getSize(), 0);
    EXPECT_FALSE (library.modified);

    auto reread = libraryWithOldEntry();
    EXPECT_EQ (reread.readLibraryFile (target), LibraryRead::whole);
    EXPECT_TRUE (reread.entries.isEmpty());
}
