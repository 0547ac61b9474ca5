/*
 * Tests gridRows, which turns a store, a mode and an argument into the list of slot numbers a grid
 * shows. Most tests share factory stores that are built once for the suite. The others load a few
 * programs by hand to probe store reach and short objects. The category expectations are rebuilt
 * independently by reading byte 30 of each copied slot. formatObjectId's zero padding is checked
 * at the end.
 */
#include <gtest/gtest.h>

#include "kit/GridRows.h"
#include "kit/StsGrid.h"
#include "objects/FactoryBankFixture.h"
#include "kit/ListStores.h"

namespace
{
    class FactoryGridRows : public ::testing::Test
    {
    protected:
        // The factory stores are built once for the whole suite, shared read-only by its tests,
        // and released after the last one.
        static void SetUpTestSuite()    { factory = std::make_unique<FactoryStores>(); }
        static void TearDownTestSuite() { factory.reset(); }

        static std::vector<int> rowsOf (const BankStore& store, int mode, int arg)
        {
            return asVector (gridRows (&store, mode, arg));
        }

        // The category byte of every slot below the store's limit, read from its copied object.
        static std::map<int, std::vector<int>> slotsByCategory (const BankStore& store)
        {
            std::map<int, std::vector<int>> slots;
            // The slot limit is read through the store's read callback. Every slot below it is
            // then copied one at a time.
            const int limit = store.read ([] (const BankStore::View& view) { return view.slotLimit(); });

            for (int slot = 0; slot < limit; ++slot)
            {
                const auto object = store.copySlot (slot);
                // Byte 30 is read as signed, so bytes of 0x80 and above give negative categories.
                // An object of 30 bytes or fewer falls into category 0.
                const int category = object.getSize() > 30 ? (int) (juce::int8) object[30] : 0;
                slots[category].push_back (slot);
            }

            return slots;
        }

        static inline std::unique_ptr<FactoryStores> factory;
    };
}

TEST_F (FactoryGridRows, BlockAndFilledModesListTheFactoryPrograms)
{
    const auto programs = joined (slotRange (1, 1136), slotRange (2043, 2047));
    const auto& store = factory->programs();

    EXPECT_EQ (rowsOf (store, gridBlock, gridLowerBlock), programs);
    EXPECT_EQ (rowsOf (store, gridFilled, 0), programs);
    // Every-slot mode starts at slot 1, and gridEveryUpperSlot starts at 4096. The factory bank
    // has nothing in the upper block.
    EXPECT_EQ (rowsOf (store, gridEverySlot, 0), slotRange (1, 8192));
    EXPECT_EQ (rowsOf (store, gridBlock, gridEveryUpperSlot), slotRange (4096, 8192));
    EXPECT_TRUE (rowsOf (store, gridBlock, gridUpperBlock).empty());
}

TEST_F (FactoryGridRows, ModesAndArgumentsOutsideTheTableListNothing)
{
    const auto& store = factory->programs();

    // An unknown argument, gridNothing, or an unknown mode all yield an empty list rather than a
    // fallback.
    for (const auto& [mode, arg] : std::vector<std::pair<int, int>> { { gridBlock, 7 }, { gridBlock, -1 }, { gridNothing, 0 },
                                                                       { gridNothing, 5 }, { 5, 0 }, { -1, 0 }, { 99, 1 } })
        EXPECT_TRUE (rowsOf (store, mode, arg).empty()) << mode << " " << arg;

    // A null store also yields nothing.
    EXPECT_TRUE (asVector (gridRows (nullptr, gridEverySlot, 0)).empty());
}

TEST_F (FactoryGridRows, CategoryModeListsExactlyTheSlotsOfThatCategory)
{
    const auto& store = factory->programs();
    const auto expected = slotsByCategory (store);

    // Category 0 holds slot 0 and every empty slot besides the programs without a family.
    const auto& uncategorised = expected.at (0);
    EXPECT_EQ (uncategorised.front(), 0);
    EXPECT_GT (uncategorised.size(), 8191u - 1141u);

    // Every signed byte value is tried, so gridRows reporting a slot under any category the
    // reference map lacks would fail.
    for (int category = -128; category <= 127; ++category)
    {
        const auto found = expected.find (category);
        EXPECT_EQ (rowsOf (store, gridCategory, category), found != expected.end() ? found->second : std::vector<int>())
            << category;
    }

    // Each of categories 1 to 14 has at least one factory program.
    for (int category = 1; category <= 14; ++category)
        EXPECT_FALSE (rowsOf (store, gridCategory, category).empty()) << category;
}

TEST_F (FactoryGridRows, SetupsListByBlockAndFxChainCategoriesComeAsTheirLists)
{
    EXPECT_EQ (rowsOf (factory->setups(), gridBlock, gridLowerBlock), filledSlots (factory->setups()));

    auto& chains = *factory->objects.fxChains;
    // The category index is built before categoryLists is read. setRows then copies the list into
    // rows and sets rowCount to its size.
    chains.buildCategoryIndex();
    StsGrid grid (&chains.bankStore);
    grid.setRows (chains.categoryLists[0]);
    EXPECT_EQ (asVector (grid.rows), asVector (chains.categoryLists[0]));
    EXPECT_EQ (grid.rowCount, chains.categoryLists[0].size());
}

TEST (GridRows, UpperBlocksNeedAStoreThatReachesThem)
{
    BankStore store;
    // With the limit at 3999 the store never reaches slot 4096, so both upper modes are empty.
    // Every-slot mode returns 4000 entries.
    loadPrograms (store, { { 3, programWithCategory ("Low", 1) }, { 3999, programWithCategory ("High", 2) } }, 3999);

    EXPECT_EQ (asVector (gridRows (&store, gridBlock, gridLowerBlock)), (std::vector<int> { 3, 3999 }));
    EXPECT_TRUE (asVector (gridRows (&store, gridBlock, gridUpperBlock)).empty());
    EXPECT_TRUE (asVector (gridRows (&store, gridBlock, gridEveryUpperSlot)).empty());
    EXPECT_EQ (gridRows (&store, gridEverySlot, 0).size(), 4000);
}

TEST (GridRows, ProgramsCutBeforeTheirCategoryByteCountAsUncategorised)
{
    BankStore store;
    loadPrograms (store, { { 1, programWithCategory ("Whole", 5) },
                           { 2, programWithCategory ("Cut Short", 5, 25) },
                           { 3, programWithCategory ("Just Holds It", 5, 31) },
                           { 4, programWithCategory ("Negative", -3) } }, 4);

    // The 25-byte object ends before byte 30 and joins slot 0 in category 0. The 31-byte one just
    // holds it and counts as category 5. Category -3 keeps its sign.
    EXPECT_EQ (asVector (gridRows (&store, gridCategory, 5)), (std::vector<int> { 1, 3 }));
    EXPECT_EQ (asVector (gridRows (&store, gridCategory, 0)), (std::vector<int> { 0, 2 }));
    EXPECT_EQ (asVector (gridRows (&store, gridCategory, -3)), (std::vector<int> { 4 }));
}

TEST (GridRows, IdsShowAtLeastFourDigits)
{
    // Ids are padded with zeros to four digits; longer ids, such as 10000, are shown whole.
    const std::pair<int, const char*> cases[] = { { 0, "0000" }, { 5, "0005" }, { 7, "0007" }, { 42, "0042" }, { 77, "0077" },
                                                  { 123, "0123" }, { 512, "0512" }, { 1024, "1024" }, { 2047, "2047" },
                                                  { 10000, "10000" } };

    for (auto& [id, text] : cases)
        EXPECT_EQ (formatObjectId (id), text) << id;
}
