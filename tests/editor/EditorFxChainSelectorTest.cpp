/*
 * Tests the FX chain selector page that the content opens over its content area for one mixer
 * slot. showPanel builds the page for a channel, a slot type and the current chain, and the page
 * lists the chains loaded into the fxChains bank store. Choices made on its keypad and buttons
 * travel as words through the page's eventQueue to the editor. The editor sets the slot's
 * parameter row, the mixer strip and the host, sends nothing to the instrument, and on CLOSE
 * deletes the page and returns to the page current before it. The click helpers press and then
 * pump messages until the page's queue and its grid's events are empty, so each check sees the
 * editor's handling finished.
 */
#include <gtest/gtest.h>

#include "editor/EditorCode.h"
#include "objects/BankImageFixture.h"
#include "objects/FxChainFixture.h"
#include "objects/ObjFXChainClass.h"
#include "objects/ObjectTypeCode.h"
#include "pages/FxcSelClass.h"
#include "parameters/ParamTypes.h"
#include "support/EditorRig.h"
#include "support/HostEar.h"
#include "support/MessagePump.h"
#include "support/MouseDriver.h"

namespace
{
    using Rect = juce::Rectangle<int>;

    // The editor of an instance on the simulated instrument, with a few chains
    // in its FX chain store, the mixer open and the host listening.
    class EditorFxChainSelectorTest : public ::testing::Test
    {
    protected:
        EditorFxChainSelectorTest()
        {
            // Four chains are stored at ids 3, 12, 20 and 25, the order the grid must list. The
            // rig is drained before the ear is attached, so the ear records no changes caused by
            // the load.
            loadObjects (controller.objects.fxChains->bankStore, ObjectTypeCode::fxChain, 40,
                         { { 3, fxChainObject (chainOf ({ 4 }, "Small Hall")) },
                           { 12, fxChainObject (chainOf ({ 4 }, "Plate")) },
                           { 20, fxChainObject (chainOf ({ 400 }, "Chorus Delay")) },
                           { 25, fxChainObject (chainOf ({ 350 }, "Tone EQ")) } },
                         39);
            rig.drain();
            rig.processor->addListener (&ear);
        }

        void SetUp() override
        {
            ASSERT_TRUE (rig.settleOpening());   // what the new instance sends on its own goes first
        }

        // The listener is removed in the destructor body, while rig and ear still exist, so the
        // processor keeps no pointer to the destroyed ear.
        ~EditorFxChainSelectorTest() override { rig.processor->removeListener (&ear); }

        // AUX 1 of channel 5 (channel 4 from 0), on chain 12.
        FxcSelClass& openAux1OfChannel5()
        {
            // The channel counted from 0, 4, shows as "Ch. 5", and 12 becomes the chain the page
            // starts on.
            content.showPanel (0, true, PageObjectType::aux1FxChain, 4, 12);
            return *content.fxChainPage;
        }

        StsBut& button (const juce::String& caption)
        {
            auto& page = *content.fxChainPage;

            // Searches the keypad buttons first, then the category buttons, and returns the first
            // caption that matches. An unknown caption throws, which fails the test.
            for (auto* buttons : { &page.keypadButtons, &page.categoryButtons })
                for (auto* b : *buttons)
                    if (b->caption == caption)
                        return *b;

            throw std::runtime_error ("no button " + caption.toStdString());
        }

        // Presses, and the page's reports arriving at the editor.
        void click (std::initializer_list<const char*> captions)
        {
            // All presses happen before the single wait, so the reports of "2", "0" and "Enter"
            // are handled together.
            for (auto* caption : captions)
                MouseDriver (button (caption)).click (10, 10);

            ASSERT_TRUE (awaitPageReports());
        }

        void click (StsBut& b)
        {
            MouseDriver (b).click (10, 10);
            ASSERT_TRUE (awaitPageReports());
        }

        // Until the list's words have gone into the page's queue and the editor
        // has taken that queue (or the page is gone).
        bool awaitPageReports()
        {
            // Gives false after 5000 ms without the condition. A deleted page counts as done
            // because its queue went with it.
            return pumpMessagesUntil ([this]
            {
                const auto* page = content.fxChainPage.get();
                return page == nullptr || ((page->grid == nullptr || page->grid->events.isEmpty()) && page->eventQueue.isEmpty());
            }, 5000);
        }

        // Looks through every change the host heard since the ear was attached, for the row alone,
        // whatever its value.
        bool hostHeardRow (int row) const
        {
            for (auto& change : ear.changes)
                if (change.first == row)
                    return true;

            return false;
        }

        // Hit-tests in content coordinates. Anything lying over the keys makes this false even
        // where the keyboard's bounds contain the point.
        bool keyboardIsHitAt (juce::Point<int> where)
        {
            const auto* hit = content.getComponentAt (where);
            return hit == content.keyboard.get() || content.keyboard->isParentOf (hit);
        }

        EditorRig rig;
        MidiCntrState& controller = rig.controller();
        MainComp& content = rig.content();
        HostEar ear;
        const int aux1Row = ParamRowNumber::strip (4, PageObjectType::aux1FxChain);   // 67
    };
}

// At the default size the page fills the content area with frame x -7 and shows the slot and chain
// 12 with no row selected. The mixer closes, currentPage becomes the selector, and previousPage
// keeps the mixer.
TEST_F (EditorFxChainSelectorTest, OpensOverTheContentAreaOnTheSlotsChainWithNoRowSelected)
{
    ASSERT_EQ (controller.currentPage, EditorCode::mixerPage);
    const int chainBefore = controller.paramValue[aux1Row];
    auto& page = openAux1OfChannel5();

    EXPECT_TRUE (content.fxChainOpen);
    EXPECT_EQ (page.getBounds(), Rect (16, 64, 996, 646));
    EXPECT_TRUE (page.isVisible());
    EXPECT_EQ (page.frameX(), -7);
    EXPECT_EQ (page.lcd->line3, "Ch. 5   AUX 1");
    EXPECT_EQ (page.lcd->number, 12);
    EXPECT_EQ (page.lcd->line1.trimEnd(), "Plate");
    EXPECT_EQ (page.grid->selectedRow, -1);
    EXPECT_EQ (page.grid->rows, juce::Array<int> ({ 3, 12, 20, 25 }));
    EXPECT_EQ (page.grid->channel, 4);
    EXPECT_EQ (page.grid->objectType, PageObjectType::aux1FxChain);
    EXPECT_EQ (page.closeButton->getBounds(), Rect (923, 576, 60, 36));

    EXPECT_FALSE (content.mixerOpen) << "the other pages close";
    EXPECT_EQ (controller.currentPage, FxcSelClass::pageCode);
    EXPECT_EQ (controller.previousPage, EditorCode::mixerPage);

    ASSERT_TRUE (awaitPageReports());
    EXPECT_EQ (controller.paramValue[aux1Row], chainBefore) << "opening chooses nothing";
    EXPECT_TRUE (page.eventQueue.isEmpty());
}

TEST_F (EditorFxChainSelectorTest, AChosenChainGoesToTheSlotRowThroughTheMixerAndTheHostNotTheInstrument)
{
    auto& page = openAux1OfChannel5();
    ASSERT_TRUE (awaitPageReports());
    rig.instrument.clearReceived();

    // Typing 2, 0 and Enter picks chain 20, which must reach the row, the host and the strip's
    // control without a byte to the instrument.
    click ({ "2", "0", "Enter" });

    EXPECT_EQ (controller.paramValue[aux1Row], 20);
    EXPECT_TRUE (hostHeardRow (aux1Row));
    EXPECT_EQ (content.mixerPage->strips[4]->controls[PageObjectType::aux1FxChain]->value, 20);
    EXPECT_EQ (page.lcd->number, 20);
    EXPECT_EQ (page.lcd->line3, "Ch. 5   AUX 1");
    EXPECT_TRUE (page.eventQueue.isEmpty()) << "the editor empties the queue";
    EXPECT_TRUE (rig.receivedBytes().empty());

    // No chain at all: the list keeps its selection.
    click (*page.selectNoneButton);
    // The page must stay open after the choice of no chain.
    EXPECT_EQ (controller.paramValue[aux1Row], 0);
    EXPECT_EQ (page.grid->selectedId, 20);
    EXPECT_EQ (page.lcd->number, 0);
    EXPECT_TRUE (content.fxChainOpen);
}

TEST_F (EditorFxChainSelectorTest, CloseDeletesThePageAndTheMixerComesBack)
{
    openAux1OfChannel5();
    // CLOSE must delete the page and bring the mixer back at the same bounds the page held.
    click (*content.fxChainPage->closeButton);

    EXPECT_EQ (content.fxChainPage, nullptr);
    EXPECT_FALSE (content.fxChainOpen);
    EXPECT_TRUE (content.mixerOpen);
    EXPECT_TRUE (content.mixerPage->isVisible());
    EXPECT_EQ (content.mixerPage->getBounds(), Rect (16, 64, 996, 646));
    EXPECT_EQ (controller.currentPage, EditorCode::mixerPage);

    // A new opening builds a new page for the new slot.
    content.showPanel (0, true, PageObjectType::insertFxChain, 2, 25);
    ASSERT_NE (content.fxChainPage, nullptr);
    EXPECT_EQ (content.fxChainPage->lcd->line3, "Ch. 3   Insert");
    EXPECT_EQ (content.fxChainPage->grid->objectType, PageObjectType::insertFxChain);
}

TEST_F (EditorFxChainSelectorTest, WordsBehindTheCloseRequestAreDroppedWithThePage)
{
    auto& page = openAux1OfChannel5();
    // The close word sits between two choices. The editor must apply chain 20, close the page, and
    // drop chain 25 with it, leaving the row at 20.
    const auto chose = [] (int chain) { return KitEventWord::make (7, 3, PageObjectType::aux1FxChain, 4, chain); };
    page.eventQueue.addArray ({ chose (20), KitEventWord::make (FxcSelClass::closeCode, 0, 0, 0, 0), chose (25) });
    page.sendChangeMessage();
    ASSERT_TRUE (pumpMessagesUntil ([this] { return content.fxChainPage == nullptr; }, 5000));

    EXPECT_EQ (content.fxChainPage, nullptr);
    EXPECT_EQ (controller.paramValue[aux1Row], 20);
    EXPECT_TRUE (content.mixerOpen);
}

TEST_F (EditorFxChainSelectorTest, AResizeMovesThePageAndItStillReturnsToTheMixer)
{
    auto& page = openAux1OfChannel5();
    // The page grows by 200 by 100, and frame x moves from -7 to 93, half the width gained. CLOSE
    // stays at frame x plus 930: 923 before, 1023 now.
    rig.editor->setSize (1228, 830);

    EXPECT_EQ (page.getBounds(), Rect (16, 64, 1196, 746));
    EXPECT_EQ (page.frameX(), 93);
    EXPECT_EQ (page.closeButton->getBounds(), Rect (93 + 930, 676, 60, 36));
    EXPECT_EQ (controller.currentPage, FxcSelClass::pageCode);
    EXPECT_EQ (controller.previousPage, EditorCode::mixerPage);

    // A re-layout at the same size leaves CLOSE where it is.
    content.showPanel (EditorCode::keyboardPanel, true, 0, 0, 0);
    EXPECT_EQ (page.closeButton->getBounds(), Rect (93 + 930, 676, 60, 36));

    click (*page.closeButton);
    EXPECT_TRUE (content.mixerOpen);
    EXPECT_EQ (content.fxChainPage, nullptr);
}

TEST_F (EditorFxChainSelectorTest, AnotherPageClosesItWithoutBringingBackThePageBefore)
{
    openAux1OfChannel5();
    // Showing another page must close the selector without returning to the mixer.
    content.showPanel (EditorCode::controlsPage, true, 0, 0, 0);

    EXPECT_EQ (content.fxChainPage, nullptr);
    EXPECT_FALSE (content.fxChainOpen);
    EXPECT_TRUE (content.controlsOpen);
    EXPECT_FALSE (content.mixerOpen);

    // From one slot straight to another: closing still returns to the controls page.
    openAux1OfChannel5();
    // Moving from AUX 1 straight to AUX 2 must keep previousPage at the controls page rather than
    // the first selector, so CLOSE still returns there.
    content.showPanel (0, true, PageObjectType::aux2FxChain, 4, 3);
    EXPECT_EQ (content.fxChainPage->lcd->line3, "Ch. 5   AUX 2");
    EXPECT_EQ (controller.previousPage, EditorCode::controlsPage);

    click (*content.fxChainPage->closeButton);
    EXPECT_TRUE (content.controlsOpen);
}

// The page has a way out of its own, its CLOSE, where the keys would be: the
// page lies over a shown keyboard, which is in front again on the page CLOSE
// returns to.
TEST_F (EditorFxChainSelectorTest, ThePageLiesOverAShownKeyboardWhichIsInFrontAgainOnceItCloses)
{
    // Made visible because a hidden component's getComponentAt finds nothing, which would make the
    // hit checks below meaningless.
    content.setVisible (true);
    content.showPanel (EditorCode::keyboardPanel, true, 0, 0, 0);
    const juce::Point<int> inKeyboard (500, 650);

    openAux1OfChannel5();
    auto& close = *content.fxChainPage->closeButton;
    // CLOSE's centre, taken into content coordinates, lies inside the keyboard's bounds. Yet the
    // hit there must be CLOSE, and a point among the keys must not reach the keyboard while the
    // page is open.
    const auto closeCentre = content.getLocalArea (&close, close.getLocalBounds()).getCentre();
    ASSERT_TRUE (content.keyboard->getBounds().contains (closeCentre)) << "the keys lie there";
    EXPECT_EQ (content.getComponentAt (closeCentre), &close);
    EXPECT_FALSE (keyboardIsHitAt (inKeyboard));

    click (close);
    // Once CLOSE removes the page, the same point must reach the keyboard again.
    EXPECT_TRUE (keyboardIsHitAt (inKeyboard));
}
