/*
 * Tests the FX chain selection page: its slot caption and category lookup, and its button layout
 * for a given width. They also cover what it shows for a chain, how category buttons filter the
 * list, what words the keypad, step, select-none and close buttons post, and what it paints. The
 * fixture fills a controller's FX chain store with four chains and two categorised objects, lists
 * them for channel index 4, slot 3, and shows the page on demand. Clicks go through MouseDriver.
 * takeWords reads the posted words once the grid's events have been processed.
 */
#include <gtest/gtest.h>

#include "core/MidiCntrState.h"
#include "objects/BankImageFixture.h"
#include "objects/FxChainFixture.h"
#include "objects/ObjFXChainClass.h"
#include "objects/ObjectTypeCode.h"
#include "pages/FxcSelClass.h"
#include "support/ControllerRig.h"
#include "support/MessagePump.h"
#include "support/MouseDriver.h"
#include "support/PaintedAlone.h"

namespace
{
    // An object of the given size whose category byte (26 in an FX chain,
    // where it is the sub-type byte too) holds the category.
    juce::MemoryBlock categorisedObject (const juce::String& name, juce::uint8 category, int size)
    {
        // The category is written into byte 26 of the object's bytes.
        auto object = bytesOf (namedObject (name, size - 20));
        static_cast<juce::uint8*> (object.getData())[26] = category;
        return object;
    }

    // The FX chain page of a controller whose store holds a few chains, built
    // and listed as the editor opens it for AUX 1 of channel 5 (channel 4).
    class FxChainPageTest : public ::testing::Test
    {
    protected:
        FxChainPageTest()
        {
            // Six objects in a 40-slot store. Slots 31 and 32 are not built as chains: one has a
            // category byte of 0xF0, the other is only 40 bytes long.
            loadObjects (rig.controller->objects.fxChains->bankStore, ObjectTypeCode::fxChain, 40,
                         { { 3, fxChainObject (chainOf ({ 4 }, "Small Hall")) },
                           { 12, fxChainObject (chainOf ({ 4 }, "Plate")) },
                           { 20, fxChainObject (chainOf ({ 400 }, "Chorus Delay")) },
                           { 25, fxChainObject (chainOf ({ 350 }, "Tone EQ")) },
                           { 31, categorisedObject ("Marked", 0xF0, 60) },
                           { 32, categorisedObject ("Short", 5, 40) } },
                         39);

            // Listing happens before any test shows the page, so each test starts with all six
            // objects listed.
            page.listChains (4, 3);
        }

        // Shows the page at x 16, y 64 with height 646 for channel 4, slot 3, with chain 12 as the
        // slot's chain by default.
        void show (int width = 996, int chainId = 12) { page.showForSlot (4, 3, 16, 64, width, 646, chainId); }

        StsBut& button (const juce::String& caption)
        {
            // Keypad buttons are searched before category buttons. An unknown caption throws, so a
            // wrong caption fails the test instead of clicking nothing.
            for (auto* buttons : { &page.keypadButtons, &page.categoryButtons })
                for (auto* b : *buttons)
                    if (b->caption == caption)
                        return *b;

            throw std::runtime_error ("no button " + caption.toStdString());
        }

        void click (StsBut& b) { MouseDriver (b).click (10, 10); }

        void click (std::initializer_list<const char*> captions)
        {
            // Captions are clicked in order, so { "1", "2", "Enter" } types 12 and then enters it.
            for (auto* caption : captions)
                click (button (caption));
        }

        std::vector<int> listed() const { return { page.grid->rows.begin(), page.grid->rows.end() }; }

        // The page's words, once its list's words have reached it.
        std::vector<juce::uint64> takeWords()
        {
            // Waits up to 5000 ms for the grid's events to be processed. It then empties the
            // page's queue so the next call sees only new words.
            EXPECT_TRUE (pumpMessagesUntil ([this] { return page.grid->events.isEmpty(); }, 5000));
            std::vector<juce::uint64> words (page.eventQueue.begin(), page.eventQueue.end());
            page.eventQueue.clear();
            return words;
        }

        ControllerRig rig;
        FxcSelClass page { *rig.controller };
    };
}

TEST (FxChainPageTexts, TheCaptionNamesTheChannelFromOneAndTheSlot)
{
    struct Case { int channel, slot; const char* caption; };
    const Case cases[] =
    {
        { 4, 3, "Ch. 5   AUX 1" }, { 0, 0, "Ch. 1   Insert" }, { 15, 6, "Ch. 16   AUX 2" },
        { 2, 1, "" }, { 2, 11, "" },
    };

    for (auto& c : cases)
        EXPECT_EQ (FxcSelClass::slotCaption (c.channel, c.slot), c.caption) << c.channel << " " << c.slot;
}

TEST (FxChainPageTexts, ACategoryButtonsCaptionPicksItsList)
{
    struct Case { const char* caption; int list; };
    const Case cases[] =
    {
        { "Reverb", 0 }, { "Chorus", 1 }, { "Echo", 8 }, { "Guitar", 15 },
        { "EQ", 16 }, { "------", 16 }, { "ALL", 16 }, { "reverb", 16 },
    };

    for (auto& c : cases)
        EXPECT_EQ (FxcSelClass::categoryListOfCaption (c.caption), c.list) << c.caption;
}

TEST_F (FxChainPageTest, TheFrameIsCentredInTheWidthAndEveryButtonStaysAtItsHome)
{
    struct Case { int width, frameX; };

    // The frame's x is (width - 1010) / 2, so 996 gives -7 and 1210 gives 100. Every control keeps
    // a fixed offset from it.
    for (const Case c : { Case { 996, -7 }, Case { 1010, 0 }, Case { 1210, 100 } })
    {
        // A second show at the same width must give the same bounds as the first.
        for (int showing = 0; showing < 2; ++showing)
        {
            show (c.width);
            const int x0 = c.frameX;
            EXPECT_EQ (page.frameX(), x0) << c.width;
            EXPECT_EQ (button ("1").getBounds(), juce::Rectangle<int> (x0 + 745, 28, 45, 34)) << c.width;
            EXPECT_EQ (button ("Enter").getBounds(), juce::Rectangle<int> (x0 + 859, 136, 45, 34)) << c.width;
            EXPECT_EQ (button ("-").getBounds(), juce::Rectangle<int> (x0 + 675, 64, 45, 34)) << c.width;
            EXPECT_EQ (button ("------").getBounds(), juce::Rectangle<int> (x0 + 370, 300, 72, 36)) << c.width;
            EXPECT_EQ (button ("EQ").getBounds(), juce::Rectangle<int> (x0 + 790, 420, 72, 36)) << c.width;
            EXPECT_EQ (button ("ALL").getBounds(), juce::Rectangle<int> (x0 + 370, 242, 68, 34)) << c.width;
            EXPECT_EQ (page.selectNoneButton->getBounds(), juce::Rectangle<int> (x0 + 370, 480, 100, 20)) << c.width;
            EXPECT_EQ (page.closeButton->getBounds(), juce::Rectangle<int> (x0 + 930, 576, 60, 36)) << c.width;
            EXPECT_EQ (page.closeButton->layoutBounds, page.closeButton->getBounds());
            EXPECT_EQ (page.lcd->getBounds(), juce::Rectangle<int> (x0 + 404, 44, 212, 103)) << c.width;
            EXPECT_EQ (page.grid->getBounds(), juce::Rectangle<int> (x0 + 36, 36, 274, 510)) << c.width;
            EXPECT_EQ (page.gridBox, page.grid->getBounds());
            EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (16, 64, c.width, 646));
        }
    }
}

TEST_F (FxChainPageTest, ShowingRecordsThePageOnceAndComesToTheFront)
{
    auto& controller = *rig.controller;
    controller.currentPage = 113;
    controller.previousPage = 0;

    show();
    EXPECT_EQ (controller.currentPage, FxcSelClass::pageCode);
    EXPECT_EQ (controller.previousPage, 113);
    EXPECT_TRUE (page.shown);
    EXPECT_TRUE (page.isVisible());
    EXPECT_TRUE (page.isAlwaysOnTop());

    // A re-show lays the page out again without recording it, so the page to return to stays 113.
    show (1100);
    EXPECT_EQ (controller.previousPage, 113) << "a re-layout keeps the page to return to";
}

TEST_F (FxChainPageTest, TheDisplayShowsTheSlotsChainWithItsCaption)
{
    show (996, 12);
    auto& lcd = *page.lcd;
    EXPECT_EQ (lcd.number, 12);
    EXPECT_EQ (lcd.line1.trimEnd(), "Plate");
    EXPECT_EQ (lcd.line3, "Ch. 5   AUX 1");
    EXPECT_EQ (page.grid->selectedRow, -1) << "the page selects no row itself";
    // Before any category is picked, every listed object is in the grid in slot order.
    EXPECT_EQ (listed(), (std::vector<int> { 3, 12, 20, 25, 31, 32 }));

    // The category byte is signed; a chain too short to hold one shows none.
    struct Case { int chain, category, subType; };

    // 0xF0 in byte 26 reads as -16 for both category and sub-type, while the 40-byte object in
    // slot 32 shows 0.
    for (const Case c : { Case { 31, -16, -16 }, Case { 32, 0, 0 }, Case { 12, 0, 0 } })
    {
        page.updateCaption (4, 3, c.chain);
        EXPECT_EQ (lcd.number, c.chain);
        EXPECT_EQ (lcd.category, c.category) << c.chain;
        EXPECT_EQ (lcd.subType, c.subType) << c.chain;
    }

    // Another slot's or channel's chain is only recorded.
    for (const auto [channel, slot] : { std::pair (4, 0), std::pair (5, 3) })
    {
        // A different slot (channel 4, slot 0) or channel (channel 5, slot 3) stores the chain id
        // but leaves the display on chain 12.
        page.updateCaption (channel, slot, 20);
        EXPECT_EQ (page.chainId, 20);
        EXPECT_EQ (lcd.number, 12);
    }
}

TEST_F (FxChainPageTest, CategoriesShowTheirListsOnlyTheBlankButtonDoesNothing)
{
    show();
    auto& chains = *rig.controller->objects.fxChains;
    // The category index is built on the first category click, not when the page is shown.
    EXPECT_FALSE (chains.categoryIndexBuilt);

    click ({ "Reverb" });
    EXPECT_TRUE (chains.categoryIndexBuilt);
    EXPECT_EQ (listed(), (std::vector<int> { 3, 12 }));
    EXPECT_TRUE (button ("Reverb").isOn());

    struct Case { const char* caption; std::vector<int> rows; };
    const Case cases[] =
    {
        { "Chorus", { 20 } }, { "Delay", { 20 } }, { "EQ", { 25 } }, { "Echo", {} }, { "Reverb", { 3, 12 } },
        { "ALL", { 3, 12, 20, 25, 31, 32 } },
    };

    for (auto& c : cases)
    {
        click (button (c.caption));
        EXPECT_EQ (listed(), c.rows) << c.caption;
        EXPECT_EQ (page.grid->selectedRow, -1) << c.caption;

        for (auto* b : page.categoryButtons)
            EXPECT_EQ (b->isOn(), b->caption == c.caption) << c.caption << " " << b->caption;
    }

    click ({ "Reverb" });
    // The blank button changes neither the list nor which button is on.
    click ({ "------" });
    EXPECT_EQ (listed(), (std::vector<int> { 3, 12 }));
    EXPECT_TRUE (button ("Reverb").isOn());
    EXPECT_FALSE (button ("------").isOn());
    EXPECT_TRUE (takeWords().empty()) << "filtering posts nothing";
}

TEST_F (FxChainPageTest, TheKeypadChoosesAChainAndTheStepsWalkTheList)
{
    show();
    // Digits build an entry number on the display; nothing is selected or posted until Enter.
    click ({ "2", "0" });
    EXPECT_EQ (page.lcd->entryNumber, 20);
    EXPECT_EQ (page.lcd->entryText, "20");

    click ({ "Enter" });
    EXPECT_EQ (page.grid->rows[page.grid->selectedRow], 20);
    // Enter selects chain 20's row and posts two words for channel 4, slot 3: one made with 14 and
    // one with 7, both carrying the chain.
    EXPECT_EQ (takeWords(), (std::vector<juce::uint64> { KitEventWord::make (14, 3, 3, 4, 20), KitEventWord::make (7, 3, 3, 4, 20) }));

    // "+" steps to the next listed chain, 25, and posts the same pair of words for it.
    click ({ "+" });
    EXPECT_EQ (takeWords(), (std::vector<juce::uint64> { KitEventWord::make (14, 3, 3, 4, 25), KitEventWord::make (7, 3, 3, 4, 25) }));
    // Two steps back from 25 pass 20 and land on 12.
    click ({ "-", "-" });
    EXPECT_EQ (page.grid->rows[page.grid->selectedRow], 12);

    // Clear ends the entry and sets its number back to 0.
    click ({ "Clear" });
    EXPECT_FALSE (page.lcd->entryActive);
    EXPECT_EQ (page.lcd->entryNumber, 0);
}

TEST_F (FxChainPageTest, SelectNoneChoosesChainZeroAndKeepsTheSelection)
{
    show();
    click ({ "1", "2", "Enter" });
    takeWords();
    const int selectedRow = page.grid->selectedRow;

    MouseDriver (*page.selectNoneButton).click (10, 10);
    // Only the word made with 7 is posted, with chain 0; the grid keeps its row and its id 12.
    EXPECT_EQ (takeWords(), std::vector<juce::uint64> { KitEventWord::make (7, 3, 3, 4, 0) });
    EXPECT_EQ (page.grid->selectedRow, selectedRow);
    EXPECT_EQ (page.grid->selectedId, 12);
}

TEST_F (FxChainPageTest, CloseRequestsItOnceForEachPress)
{
    show();
    MouseDriver (*page.closeButton).click (10, 10);
    MouseDriver (*page.closeButton).click (10, 10);
    const auto closeRequest = KitEventWord::make (13, 0, 0, 0, 0);
    // Each press posts its own close word, so two presses give two words.
    EXPECT_EQ (takeWords(), (std::vector<juce::uint64> { closeRequest, closeRequest }));
}

TEST_F (FxChainPageTest, PaintDrawsTheFrameAndShadowsOnlyWhileShown)
{
    page.setSize (996, 646);
    // Before it is shown the page paints nothing at this point.
    EXPECT_EQ (paintedAlone (page).getPixelAt (500, 600), juce::Colours::transparentBlack);

    show();
    const auto picture = paintedAlone (page);
    const juce::Colour pageColour (0xff191919);
    EXPECT_EQ (picture.getPixelAt (2, 643), pageColour) << "below the frame";

    // The shadow lies 2 px right of and below the face (y 7..27 of the 34-high key).
    const auto enter = button ("Enter").getBounds();
    // A pixel 30 px down the key lies in the shadow and must be darker than one 3 px down.
    EXPECT_LT (picture.getPixelAt (enter.getX() + 24, enter.getY() + 30).getBrightness(),
               picture.getPixelAt (enter.getX() + 24, enter.getY() + 3).getBrightness());

    // The black backdrop is centred on the display.
    const auto lcd = page.lcd->getBounds();
    // The black backdrop reaches 30 px to the left of the display but not 40.
    EXPECT_EQ (picture.getPixelAt (lcd.getX() - 30, lcd.getY() + 50), juce::Colours::black);
    EXPECT_NE (picture.getPixelAt (lcd.getX() - 40, lcd.getY() + 50), juce::Colours::black);
}
