/*
 * Checks StsGrid's starting look, selection by ID and by step, what fill and setColumns reset, the
 * event words it queues, ID formatting and painting. FactoryProgramGrid builds the factory stores
 * once for its whole suite. It gives each test a fresh SelectorGrid over the program list, filled
 * with gridBlock and gridLowerBlock. The other tests use a grid with no store and set its rows
 * directly. takeGridEvents empties the queue, so each expectation covers only the calls since the
 * last take.
 */
#include <gtest/gtest.h>

#include "kit/StsGrid.h"
#include "kit/GridEvents.h"
#include "kit/ListStores.h"
#include "kit/SelectorGrid.h"
#include "kit/SkinTestPictures.h"
#include "support/ChangeCounter.h"

namespace
{
    class FactoryProgramGrid : public ::testing::Test
    {
    protected:
        // The stores are built once and shared by every test in the suite; TearDownTestSuite
        // releases them after the last test.
        static void SetUpTestSuite()    { factory = std::make_unique<FactoryStores>(); }
        static void TearDownTestSuite() { factory.reset(); }

        // Each test gets a new selector, so selection and queued words do not carry over between
        // tests.
        void SetUp() override
        {
            selector = std::make_unique<SelectorGrid> (&factory->programs());
            selector->grid.fill (gridBlock, gridLowerBlock);
        }

        StsGrid& grid() { return selector->grid; }

        static inline std::unique_ptr<FactoryStores> factory;
        std::unique_ptr<SelectorGrid> selector;
    };
}

TEST (StsGrid, StartsWithTheLookEveryOwnerSetsAndNothingListed)
{
    StsGrid grid (nullptr);

    EXPECT_EQ (grid.rowHeight, 34);
    EXPECT_EQ (grid.idFontSize, 14);
    EXPECT_EQ (grid.nameFontSize, 15);
    EXPECT_EQ (grid.categoryFontSize, 11);
    EXPECT_EQ (grid.hitColumnCount, 2);
    EXPECT_EQ (grid.rowColour.getARGB(), 0u);
    EXPECT_EQ (grid.selectedRowColour.getARGB(), 0x22606060u);
    EXPECT_EQ (grid.idColour.getARGB(), 0xffaaaaaau);
    EXPECT_EQ (grid.selectedNameColour.getARGB(), 0xffffffffu);
    EXPECT_EQ (grid.listWidth, 242);
    EXPECT_EQ (grid.selectedId, 1);
    EXPECT_EQ (grid.rowCount, 0);
    EXPECT_TRUE (grid.isOpaque());
    // With no rows, a down-arrow key is not consumed.
    EXPECT_FALSE (grid.keyPressed (juce::KeyPress (juce::KeyPress::downKey)));
    EXPECT_EQ (grid.backImage.getBounds(), juce::Rectangle<int> (0, 0, 246, 360));
    EXPECT_EQ (grid.thumbImage.getBounds(), juce::Rectangle<int> (0, 0, 25, 43));
}

TEST_F (FactoryProgramGrid, SelectingAnIdShowsItsRowAndPostsWhatWasAsked)
{
    // ID 2043 is on row 1136, which is out of the view, so topRow becomes 1127, the last top row
    // for 1141 rows; passing false posts only the 14 word.
    grid().selectId (2043, false);
    EXPECT_EQ (grid().selectedRow, 1136);
    EXPECT_EQ (grid().topRow, 1127);
    EXPECT_EQ (takeGridEvents (grid()), (Posted { { 14, 2043 } }));

    // Passing true adds the 7 word, and the view jumps back so that row 4 is its top.
    grid().selectId (5, true);
    EXPECT_EQ (grid().selectedRow, 4);
    EXPECT_EQ (grid().topRow, 4);
    EXPECT_EQ (takeGridEvents (grid()), (Posted { { 14, 5 }, { 7, 5 } }));

    // The fill lists no row for ID 1500, so the selection, selectedId and the queue stay as they
    // were.
    grid().selectId (1500, true);
    EXPECT_EQ (grid().selectedRow, 4);
    EXPECT_EQ (grid().selectedId, 5);
    EXPECT_TRUE (takeGridEvents (grid()).empty());
}

TEST_F (FactoryProgramGrid, AFillDropsTheSelectionButKeepsTheIdAndPostsNothing)
{
    grid().selectId (2043, false);
    takeGridEvents (grid());

    // gridEverySlot lists 8192 rows and resets row, view and scroll, but selectedId stays 2043.
    grid().fill (gridEverySlot, 0);
    EXPECT_EQ (grid().rowCount, 8192);
    EXPECT_EQ (grid().selectedRow, -1);
    EXPECT_EQ (grid().topRow, 0);
    EXPECT_EQ (grid().scrollPos, 0);
    EXPECT_EQ (grid().selectedId, 2043);
    EXPECT_EQ (grid().fillMode, gridEverySlot);
    EXPECT_TRUE (takeGridEvents (grid()).empty());
}

TEST (StsGrid, AnIdListedTwiceEndsOnItsLastRowAndIsChosenOnce)
{
    SelectorGrid selector (nullptr);
    selector.grid.setRows ({ 4, 9, 4, 12 });
    // Each match posts a 14 word as the search passes it, the selection ends on the last match
    // (row 2), and the 7 word follows once.
    selector.grid.selectId (4, true);

    EXPECT_EQ (selector.grid.selectedRow, 2);
    EXPECT_EQ (takeGridEvents (selector.grid), (Posted { { 14, 4 }, { 14, 4 }, { 7, 4 } }));
}

TEST (StsGrid, MovingTheSelectionStopsAtTheEndsButAlwaysChoosesTheSelectedId)
{
    SelectorGrid selector (nullptr);
    auto& grid = selector.grid;
    grid.setRows ({ 11, 22, 33 });

    // With nothing selected, a step up finds no row, but it still posts 7 with the starting
    // selectedId of 1.
    grid.moveSelection (-1);
    EXPECT_EQ (grid.selectedRow, -1);
    EXPECT_EQ (takeGridEvents (grid), (Posted { { 7, 1 } }));

    grid.moveSelection (1);
    EXPECT_EQ (grid.selectedRow, 0);
    EXPECT_EQ (takeGridEvents (grid), (Posted { { 14, 11 }, { 7, 11 } }));

    // The step of 2 reaches row 2 and posts 14 and 7; the next step is clamped there and posts
    // only another 7.
    grid.moveSelection (2);
    grid.moveSelection (1);
    EXPECT_EQ (grid.selectedRow, 2);
    EXPECT_EQ (takeGridEvents (grid), (Posted { { 14, 33 }, { 7, 33 }, { 7, 33 } }));

    // After the rows are emptied, a step posts 7 with the kept selectedId, 33.
    grid.setRows ({});
    grid.moveSelection (1);
    EXPECT_EQ (grid.selectedRow, -1);
    EXPECT_EQ (takeGridEvents (grid), (Posted { { 7, 33 } }));
}

TEST_F (FactoryProgramGrid, MovingPastTheLastRowKeepsTheViewAtTheEnd)
{
    grid().selectId (2047, false);
    takeGridEvents (grid());
    // ID 2047 is on row 1140, the last row, so the step is clamped, the view stays at 1127 and
    // only 7 is posted.
    grid().moveSelection (1);

    EXPECT_EQ (grid().selectedRow, 1140);
    EXPECT_EQ (grid().topRow, 1127);
    EXPECT_EQ (takeGridEvents (grid()), (Posted { { 7, 2047 } }));
}

TEST (StsGrid, WordsCarryTheObjectTypeAsIndexAndTypeWithTheChannel)
{
    StsGrid grid (nullptr);
    // objectType is packed into both the index and the type field of each word, next to the
    // channel and the value.
    grid.objectType = 133;
    grid.channel = 9;
    grid.setRows ({ 300 });
    grid.selectId (300, false);

    ASSERT_EQ (grid.events.size(), 1);
    const auto word = grid.events[0];
    EXPECT_EQ (KitEventWord::code (word), 14);
    EXPECT_EQ (KitEventWord::index (word), 133);
    EXPECT_EQ (KitEventWord::type (word), 133);
    EXPECT_EQ (KitEventWord::channel (word), 9);
    EXPECT_EQ (KitEventWord::value (word), 300);
}

TEST (StsGrid, PostingTellsARegisteredOwnerOnceForWordsQueuedTogether)
{
    StsGrid grid (nullptr);
    ChangeCounter owner (grid);
    grid.setRows ({ 1, 2 });
    // selectId with true queues two words in one call, and the owner is told once for both.
    grid.selectId (2, true);

    EXPECT_EQ (owner.arrived(), 1);
    EXPECT_EQ (grid.events.size(), 2);
}

TEST (StsGrid, SettingColumnsDropsTheSelectionAndExaminesEveryColumn)
{
    StsGrid grid (nullptr);
    grid.setRows ({ 1, 2, 3 });
    grid.selectId (2, false);
    grid.setColumns ({ 50, 100, 50 });

    EXPECT_EQ (grid.selectedRow, -1);
    EXPECT_EQ (grid.hitColumnCount, 3);
    EXPECT_EQ (grid.columnWidths, juce::Array<int> ({ 50, 100, 50 }));
}

TEST (StsGrid, FormatsTheIdOfARowAndZerosOutsideTheRows)
{
    StsGrid grid (nullptr);
    grid.setRows ({ 5, 77, 512, 2047 });

    // IDs are padded to four digits, and any index outside 0 to rowCount − 1 gives "0000".
    EXPECT_EQ (grid.formatId (0), "0005");
    EXPECT_EQ (grid.formatId (1), "0077");
    EXPECT_EQ (grid.formatId (3), "2047");
    EXPECT_EQ (grid.formatId (4), "0000");
    EXPECT_EQ (grid.formatId (-1), "0000");
}

TEST (StsGrid, PaintsRowSeparatorsEvery34PixelsAndTheThumbInTheStrip)
{
    SelectorGrid selector (nullptr);
    auto& grid = selector.grid;
    grid.backImage = skintest::solid (246, 360, juce::Colours::transparentBlack);
    grid.thumbImage = skintest::solid (25, 43, juce::Colours::red);
    grid.setRows (idsFrom (1, 40));

    // With a transparent back image, each row boundary at y 34·i shows a grey line followed by a
    // black pixel.
    const auto picture = selector.paint();

    for (int i = 0; i < 14; ++i)
    {
        EXPECT_EQ (picture.getPixelAt (120, 34 * i).getARGB(), 0xff555555u) << i;
        EXPECT_EQ (picture.getPixelAt (120, 34 * i + 1).getARGB(), 0xff000000u) << i;
    }

    // The thumb covers x 244 to 268, the 25 columns of its picture.
    EXPECT_EQ (picture.getPixelAt (244, grid.thumbY + 20), juce::Colours::red);
    EXPECT_EQ (picture.getPixelAt (268, grid.thumbY + 20), juce::Colours::red);
    EXPECT_NE (picture.getPixelAt (243, grid.thumbY + 20), juce::Colours::red);
    EXPECT_NE (picture.getPixelAt (269, grid.thumbY + 20), juce::Colours::red);
    EXPECT_EQ (grid.thumbY, 0);
}

TEST (StsGrid, AListThatFitsDrawsNoThumb)
{
    SelectorGrid selector (nullptr);
    selector.grid.thumbImage = skintest::solid (25, 43, juce::Colours::red);
    // 14 rows fill the view exactly, so the strip at x 250 stays free of the thumb's red.
    selector.grid.setRows (idsFrom (1, 14));
    const auto picture = selector.paint();

    for (int y = 0; y < 476; y += 5)
        EXPECT_NE (picture.getPixelAt (250, y), juce::Colours::red) << y;
}
