/*
 * Checks LibPreview's painting, the mapping from a program's category and sub-category to a cell
 * of its icon sheet, and fillPreview. fillPreview reads each channel's program number from a
 * record and looks up that program's name and categories in a program store. recordPlaying and
 * programObject build the bytes by hand, and ProgramStore loads two programs into an
 * ObjProgramBankClass. onlyColour tells whether an area of a picture holds one colour alone.
 */
#include <gtest/gtest.h>

#include "arrangements/LibPreview.h"
#include "arrangements/PreviewFilling.h"
#include "objects/BankImageFixture.h"
#include "objects/ObjProgramBankClass.h"
#include "objects/ObjectTypeCode.h"
#include "support/PaintedAlone.h"

namespace
{
    const juce::Colour previewBackground (0xff373535);

    // A 300-byte record whose channels play the given programs (the rest 0).
    juce::MemoryBlock recordPlaying (std::initializer_list<int> programs)
    {
        // Each program goes in as two bytes, high byte first, from byte 24 on: channel 1 takes
        // bytes 24 and 25 and channel 2 takes 26 and 27, so 512 writes 0x02, 0x00.
        juce::MemoryBlock record (300, true);
        int offset = 24;
        for (int program : programs)
        {
            record[(size_t) offset++] = (char) (program >> 8);
            record[(size_t) offset++] = (char) (program & 0xFF);
        }
        return record;
    }

    // A program of 60 bytes: its name, then its category and sub-category at bytes 30 and 31.
    juce::MemoryBlock programObject (const juce::String& name, int category, int subCategory)
    {
        juce::MemoryBlock object (60);
        object.fillWith (0);
        // The name is padded with blanks to 20 bytes and fills bytes 0 to 19; bytes 20 to 29 and
        // 32 to 59 stay zero.
        object.copyFrom (name.paddedRight (' ', 20).toRawUTF8(), 0, 20);
        object[30] = (char) category;
        object[31] = (char) subCategory;
        return object;
    }

    struct ProgramStore
    {
        ProgramStore()
        {
            // Only slots 7 and 12 get programs; a program number with no object behind it reads
            // with an empty name and category 0.
            loadObjects (programs.bankStore, ObjectTypeCode::program, 12,
                         { { 7, programObject ("Soft Hall", 14, 2) }, { 12, programObject ("Last", 3, 2) } }, 12);
        }

        ObjProgramBankClass programs;
    };

    bool onlyColour (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
    {
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt (x, y).getARGB() != colour.getARGB())
                    return false;
        return true;
    }
}

TEST (LibPreview, AFreshPreviewPaintsOnlyItsBackground)
{
    LibPreview preview;
    preview.setBounds (0, 0, 340, 520);
    preview.setVisible (true);
    preview.title = "not yet";

    // Setting a title alone paints nothing over the background, and the row labels already run
    // from "1." to "16.".
    EXPECT_TRUE (onlyColour (paintedAlone (preview), preview.getLocalBounds(), previewBackground));
    EXPECT_EQ (preview.rowLabels[0], "1.");
    EXPECT_EQ (preview.rowLabels[15], "16.");
}

TEST (LibPreview, CategoriesChooseTheirCellOfTheSheet)
{
    // A missing cell means nothing is drawn. Category 0 maps to (0, 0) whatever its sub, and some
    // categories take a column other than their own number, such as 5 going to column 9 and 10 to
    // column 19. Categories 14 and 20 keep their sub as the row, but only up to 4.
    struct Case { int category, sub; std::optional<juce::Point<int>> cell; };
    const Case cases[] {
        { 0, 0, juce::Point<int> (0, 0) },   { 0, 9, juce::Point<int> (0, 0) },
        { 1, 3, juce::Point<int> (1, 2) },   { 1, 5, juce::Point<int> (1, 0) },
        { 2, 1, juce::Point<int> (2, 1) },   { 3, 2, juce::Point<int> (3, 1) },
        { 4, 4, juce::Point<int> (4, 3) },   { 5, 1, juce::Point<int> (9, 1) },
        { 6, 3, juce::Point<int> (6, 0) },   { 7, 2, juce::Point<int> (5, 0) },
        { 7, 3, juce::Point<int> (8, 0) },   { 7, 9, juce::Point<int> (7, 0) },
        { 8, 0, juce::Point<int> (10, 0) },  { 9, 0, juce::Point<int> (12, 0) },
        { 10, 0, juce::Point<int> (19, 0) }, { 11, 2, juce::Point<int> (14, 0) },
        { 11, 1, juce::Point<int> (13, 0) }, { 12, 2, juce::Point<int> (16, 0) },
        { 12, 0, juce::Point<int> (15, 0) }, { 13, 4, juce::Point<int> (20, 0) },
        { 14, 2, juce::Point<int> (14, 2) }, { 20, 4, juce::Point<int> (20, 4) },
        { 14, 7, std::nullopt },             { 14, 5, std::nullopt },
        { 21, 0, std::nullopt },             { 25, 0, std::nullopt },
        { 255, 255, std::nullopt },
    };

    for (const auto& c : cases)
        EXPECT_EQ (LibPreview::iconCell (c.category, c.sub), c.cell) << c.category << "/" << c.sub;
}

TEST (LibPreview, EachRowDrawsItsCellAndACellOffTheSheetDrawsNothing)
{
    LibPreview preview;
    preview.setBounds (0, 0, 340, 520);
    // Turning blank off lets the rows draw: row 1 gets category 14/2, and row 2 gets category 25,
    // which has no cell.
    preview.blank = false;
    preview.categories[0] = 14;
    preview.subCategories[0] = 2;
    preview.categories[1] = 25;

    const auto painted = paintedAlone (preview);

    // The cell at column 14, row 2 as it looks over the preview's background.
    juce::Image cell (juce::Image::ARGB, 49, 24, true);
    {
        juce::Graphics g (cell);
        g.fillAll (previewBackground);
        // The cell is cut from the sheet at (700, 50), 49 by 24, and laid over the background the
        // way the preview would paint it.
        g.drawImageAt (preview.iconSheet.getClippedImage ({ 700, 50, 49, 24 }), 0, 0);
    }

    bool sameAsCell = true;
    // Row 1's picture lies at (36, 33); row 2's picture, checked below, lies 30 pixels lower at
    // (36, 63).
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 49; ++x)
            sameAsCell = sameAsCell && painted.getPixelAt (36 + x, 33 + y) == cell.getPixelAt (x, y);

    EXPECT_TRUE (sameAsCell) << "row 1 shows the cell at column 14, row 2";
    EXPECT_TRUE (onlyColour (painted, { 36, 63, 49, 24 }, previewBackground)) << "row 2 shows no picture";
}

TEST (LibPreview, TheFillerReadsTheRecordsProgramsAndTheStoresNamesAndCategories)
{
    ProgramStore store;
    LibPreview preview;

    // Channels 1 to 7 play these numbers and channels 8 to 16 play 0. Numbers print with at least
    // four digits, so 65535 keeps all five. Only programs 7 and 12, on channels 1 and 6, are in
    // the store.
    fillPreview (preview, recordPlaying ({ 7, 42, 512, 4100, 8, 12, 65535 }), "Hip Hop", store.programs);

    EXPECT_EQ (preview.title, "Hip Hop");
    EXPECT_EQ (preview.programNumbers, juce::StringArray ({ "0007", "0042", "0512", "4100", "0008", "0012", "65535",
                                                            "0000", "0000", "0000", "0000", "0000", "0000", "0000", "0000", "0000" }));
    EXPECT_EQ (preview.programNames[0], "Soft Hall           ");
    EXPECT_EQ (preview.categories[0], 14);
    EXPECT_EQ (preview.subCategories[0], 2);
    EXPECT_EQ (preview.programNames[5], "Last                ") << "the last indexed slot reads up to its close marker";
    EXPECT_EQ (preview.categories[5], 3);

    for (int channel : { 1, 2, 3, 4, 6, 7 })
    {
        EXPECT_EQ (preview.programNames[channel], "") << "channel " << channel + 1 << ": no program in the store, or an empty slot";
        EXPECT_EQ (preview.categories[channel], 0) << channel;
        EXPECT_EQ (preview.subCategories[channel], 0) << channel;
    }
}

TEST (LibPreview, AShortRecordReadsAsProgramZeroPastItsEnd)
{
    ProgramStore store;
    LibPreview preview;
    auto record = recordPlaying ({ 7, 7 });
    // Bytes 24 to 26 remain, so channel 2 keeps its high byte 0 but loses its low byte; it reads 0
    // rather than 7, which shows that a byte past the end counts as 0.
    record.setSize (27);   // channel 2's low byte is gone

    fillPreview (preview, record, "cut", store.programs);
    EXPECT_EQ (preview.programNumbers[0], "0007");
    EXPECT_EQ (preview.programNumbers[1], "0000");
    EXPECT_EQ (preview.programNumbers[15], "0000");
}
