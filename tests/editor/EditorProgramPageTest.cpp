/*
 * Checks the program page opened from the bar's PROGRAM tab, from a mixer name slot or through
 * openPanel. Opened from the tab, it sits under the mixer, which shrinks to a one-row strip. When
 * left, it parks off-screen and later comes back to its saved area. Its browser and display
 * select, send and show programs. SetUp settles the opening traffic, sets the playing mode, makes
 * channel 3 current and writes program 120 into channel index 2's program row, then clears the
 * received log, so each test sees only what it sends itself. The display changes only once the
 * page's refresh has run, which awaitShownProgram waits for by draining the rig on each pass.
 */
#include <gtest/gtest.h>

#include "editor/EditorCode.h"
#include "kit/LitButtons.h"
#include "pages/PrgSelClass.h"
#include "parameters/ParamTypes.h"
#include "support/EditorRig.h"
#include "support/MessagePump.h"
#include "support/MouseDriver.h"

namespace
{
    using Rect = juce::Rectangle<int>;
    using Messages = std::vector<std::vector<int>>;

    constexpr int pageChannel = 2;

    // An open editor on the simulated instrument in MULTI mode, channel 3
    // current, whose program row holds a factory program.
    class EditorProgramPageTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE (rig.settleOpening());   // what the new instance sends on its own goes first
            // currentChannel counts from 1, so pageChannel + 1 makes channel index 2 current, and
            // the tab then opens that channel's page.
            controller.playingMode = 2;
            controller.currentChannel = pageChannel + 1;
            controller.paramValue.set (programRow, startProgram);
            // Cleared last, so the log starts empty in every test.
            rig.instrument.clearReceived();
        }

        // A press on a bar tab, and the bar's report arriving.
        void pressTab (int tabIndex)
        {
            // notifyListeners queues the tab's report, and dispatching it at once opens or closes
            // the pages before this returns.
            content.appBar->tabs[tabIndex]->notifyListeners();
            content.appBar->dispatchPendingMessages();
        }

        PrgSelClass& page() { return *content.programPage; }

        // The program the page shows, once the editor has answered its list and the refresh has run.
        bool awaitShownProgram (int program)
        {
            // The drain on each pass delivers the editor's answer to the list's word and then the
            // refresh, for up to 5000 ms.
            return pumpMessagesUntil ([&] { rig.drain(); return page().lcd->number == program; }, 5000);
        }

        EditorRig rig;
        MidiCntrState& controller = rig.controller();
        MainComp& content = rig.content();
        ChMixerComp& mixer = *content.mixerPage;
        const int programRow = ParamRowNumber::strip (pageChannel, ParamRowNumber::program);
        static constexpr int startProgram = 120;
    };
}

TEST_F (EditorProgramPageTest, ProgramOpensTheChannelsPageUnderTheMixerStrip)
{
    pressTab (AppBar::programTab);

    ASSERT_NE (content.programPage, nullptr);
    EXPECT_TRUE (content.programPageOpen);
    // The tab keeps the mixer open as a strip 62 high at the top of the page area, and the page
    // takes the 646 - 62 = 584 below it, from y 64 + 62 = 126.
    EXPECT_TRUE (content.mixerOpen);
    EXPECT_TRUE (content.mixerIsStrip);
    EXPECT_EQ (mixer.getBounds(), Rect (16, 64, 996, 62));
    EXPECT_EQ (page().getBounds(), Rect (16, 126, 996, 584));
    EXPECT_TRUE (page().isVisible());
    EXPECT_EQ (page().channel, pageChannel);
    EXPECT_EQ (controller.currentPage, EditorCode::programPage);
    EXPECT_EQ (controller.previousPage, EditorCode::mixerPage);

    // The browser's list is filled for this channel with program objects, and its selected row is
    // already on program 120.
    const auto& list = *page().browser->programList;
    EXPECT_EQ (list.fillMode, gridFilled);
    EXPECT_EQ (list.channel, pageChannel);
    EXPECT_EQ (list.objectType, PageObjectType::program);
    EXPECT_EQ (list.rows[list.selectedRow], startProgram);

    EXPECT_TRUE (awaitShownProgram (startProgram)) << "shown once the list's word is answered";
}


// The program page's controls stand at its left edge in any window, as they
// are designed for the default one; the strip of name slots above it stands
// with them: its first slot over the page's display, in a wide window too.
TEST_F (EditorProgramPageTest, TheStripOfNameSlotsStandsWhereThePageStandsInEveryWindow)
{
    pressTab (AppBar::programTab);
    ASSERT_TRUE (awaitShownProgram (startProgram));

    // The default size, a wide and short window, wide and tall ones, and narrow ones; every one
    // must keep the strip.
    const juce::Point<int> windows[] { { 1028, 730 }, { 1233, 464 }, { 1233, 800 }, { 1233, 1092 }, { 760, 1092 }, { 760, 464 } };

    for (const auto window : windows)
    {
        rig.editor->setSize (window.x, window.y);
        ASSERT_TRUE (content.mixerIsStrip) << window.toString();

        auto& firstSlot = *mixer.nameRow->slots[0];
        // Both areas are mapped into content coordinates so that slot and display compare
        // directly, with one pixel of slack on x.
        const auto slot = content.getLocalArea (&firstSlot, firstSlot.getLocalBounds());
        const auto display = content.getLocalArea (page().lcd.get(), page().lcd->getLocalBounds());
        const auto pageArea = page().getBounds();

        EXPECT_NEAR (slot.getX(), display.getX(), 1) << window.toString() << ": slot " << slot.toString() << ", display " << display.toString();
        EXPECT_EQ (mixer.getX(), pageArea.getX()) << window.toString();
        EXPECT_EQ (mixer.getBottom(), pageArea.getY()) << window.toString();
        // The last slot, offset by the mixer's x, must end inside the page's right edge.
        EXPECT_LE (mixer.nameRow->slots.getLast()->getRight() + mixer.getX(), pageArea.getRight()) << window.toString();
    }
}
TEST_F (EditorProgramPageTest, InMultiModeThePageOpensAloneOnTheRequestedChannel)
{
    // showPanel with a first argument of 0 opens channel index 5, program 12, with no strip, so
    // the page takes the whole area.
    content.showPanel (0, true, PageObjectType::program, 5, 12);

    EXPECT_TRUE (content.programPageOpen);
    EXPECT_FALSE (content.mixerOpen);
    EXPECT_EQ (page().channel, 5);
    EXPECT_EQ (page().getBounds(), Rect (16, 64, 996, 646)) << "no band left for the mixer's strip";
}

TEST_F (EditorProgramPageTest, AResizeKeepsTheMixerOneRowHighAndThePageBelowIt)
{
    pressTab (AppBar::programTab);
    // At 1100 x 800 the strip keeps its 996 width, while the page widens to 1068 and takes 800 -
    // 84 - 62 = 654 in height; pageWidth records the new width.
    rig.editor->setSize (1100, 800);

    EXPECT_EQ (mixer.getBounds(), Rect (16, 64, 996, 62)) << "over the page's controls, which stand at its left";
    EXPECT_EQ (page().getBounds(), Rect (16, 126, 1068, 654));
    EXPECT_EQ (page().pageWidth, 1068);
}

TEST_F (EditorProgramPageTest, LeavingThePageParksItAndBringsBackTheFullMixer)
{
    pressTab (AppBar::programTab);
    // The mixer tab parks the page in its own off-screen box and gives the full area back to the
    // mixer.
    pressTab (AppBar::mixerTab);

    EXPECT_FALSE (content.programPageOpen);
    EXPECT_FALSE (page().isVisible());
    EXPECT_FALSE (page().shown);
    EXPECT_EQ (page().getBounds(), Rect (-3600, -3000, 50, 50));
    EXPECT_EQ (page().savedBounds, Rect (16, 126, 996, 584));
    EXPECT_TRUE (content.mixerOpen);
    EXPECT_FALSE (content.mixerIsStrip);
    EXPECT_EQ (mixer.getBounds(), Rect (16, 64, 996, 646));

    // Closing a page that is already parked must not overwrite savedBounds with the off-screen
    // box.
    content.showProgramSelector (false, 0, 0);
    EXPECT_EQ (page().savedBounds, Rect (16, 126, 996, 584)) << "a second close keeps the place to return to";
}

TEST_F (EditorProgramPageTest, ANameSlotOpensItsChannelsPage)
{
    controller.playingMode = 1;
    // With playingMode 1, a click on slot 4 opens channel index 4's page once the pump has
    // delivered it.
    MouseDriver (*mixer.nameRow->slots[4]).click (20, 20);
    ASSERT_TRUE (pumpMessagesUntil ([this] { return content.programPage != nullptr; }, 5000));

    EXPECT_TRUE (content.programPageOpen);
    EXPECT_EQ (page().channel, 4);
    EXPECT_TRUE (content.mixerIsStrip);
}

// Another channel's page lists the whole bank again: the browser lights ALL,
// not the filter the list showed before.
TEST_F (EditorProgramPageTest, AnotherChannelsPageListsTheWholeBankWithAllLit)
{
    controller.playingMode = 1;
    MouseDriver (*mixer.nameRow->slots[0]).click (20, 20);
    ASSERT_TRUE (pumpMessagesUntil ([this] { return content.programPage != nullptr && page().channel == 0; }, 5000));
    // A plain press on the display opens the browser.
    MouseDriver (*page().lcd).press (100, 60);
    page().lcd->dispatchPendingMessages();
    ASSERT_TRUE (page().browserOpen);

    auto& browser = *page().browser;

    // ALL comes first, to record the whole bank's rows; the synth category then narrows the list
    // and lights only its button.
    browser.bankButtons[ProgPanel::all]->notifyListeners();
    const auto wholeBank = browser.programList->rows;
    constexpr int synth = 7;
    browser.categoryButtons[synth]->notifyListeners();
    ASSERT_EQ (litButtons (browser.categoryButtons), std::vector<int> { synth });
    ASSERT_NE (browser.programList->rows, wholeBank);

    // Switching channel while the browser is open must bring back the whole list, light ALL and
    // clear every category.
    MouseDriver (*mixer.nameRow->slots[1]).click (20, 20);   // "Chn. 2"
    ASSERT_TRUE (pumpMessagesUntil ([this] { return page().channel == 1; }, 5000));

    EXPECT_TRUE (page().browserOpen);
    EXPECT_EQ (browser.programList->rows, wholeBank);
    EXPECT_EQ (litButtons (browser.bankButtons), std::vector<int> { ProgPanel::all });
    EXPECT_TRUE (litButtons (browser.categoryButtons).empty());
}

TEST_F (EditorProgramPageTest, EnterOnTheBrowserSelectsSendsAndShowsTheTypedProgram)
{
    // Read before the typing, since the expected message carries it at index 4.
    const int deviceId = controller.ports->sysexDeviceId;
    pressTab (AppBar::programTab);
    ASSERT_TRUE (awaitShownProgram (startProgram));

    // Opening the browser from the display records the program page as both the current and the
    // previous page.
    MouseDriver (*page().lcd).press (100, 60);
    page().lcd->dispatchPendingMessages();
    ASSERT_TRUE (page().browserOpen);
    EXPECT_EQ (controller.currentPage, EditorCode::programPage);
    EXPECT_EQ (controller.previousPage, EditorCode::programPage);

    auto& keys = page().browser->keypadButtons;
    rig.instrument.clearReceived();

    for (const int key : { 2, 10, 10, 11 })   // "3", "0", "0", "Enter"
        keys[key]->notifyListeners();

    // The keys leave exactly two words on the list's queue, and none has been dispatched yet.
    const auto& words = page().browser->programList->events;
    ASSERT_EQ (words.size(), 2);
    EXPECT_EQ (KitEventWord::code (words[0]), 14);
    EXPECT_EQ (KitEventWord::code (words[1]), 7);

    // Dispatching them sets channel index 2's program to 300 at once, but the display keeps 120
    // until the scheduled refresh runs.
    page().browser->programList->dispatchPendingMessages();
    EXPECT_EQ (controller.channelProgram[pageChannel], 300);
    EXPECT_TRUE (page().refreshPending);
    EXPECT_EQ (page().lcd->number, startProgram) << "not before the refresh";

    // Rows 47 and 46 reach 44 and 2 once the processor has taken the host rows, and the one
    // message sent carries the same 2 and 44 (0x2C) after 0x20.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return controller.paramValue[47] == 44; }, 5000));
    EXPECT_EQ (controller.paramValue[46], 2);
    EXPECT_TRUE (awaitShownProgram (300));
    EXPECT_EQ (rig.receivedBytes(), (Messages { { 0xF0, 0x07, 0x46, 0x01, deviceId, 0x20, 0x02, 0x02, 0x2C, 0xF7 } }));
}

// 9999, Enter, CLOSE: the display goes back to the program the channel plays,
// and nothing was chosen or sent.
TEST_F (EditorProgramPageTest, ANumberThatNamesNoProgramLeavesTheDisplayToTheProgramThatPlays)
{
    pressTab (AppBar::programTab);
    ASSERT_TRUE (awaitShownProgram (startProgram));
    auto& lcd = *page().lcd;
    MouseDriver (lcd).press (100, 60);
    lcd.dispatchPendingMessages();
    ASSERT_TRUE (page().browserOpen);
    rig.instrument.clearReceived();

    auto& keys = page().browser->keypadButtons;

    for (const int key : { 8, 8, 8, 8, 11 })   // "9" four times, "Enter"
        keys[key]->notifyListeners();

    // CLOSE then shuts the browser, and pumping and draining let the messages it posted run.
    page().browser->closeButton->notifyListeners();
    ASSERT_TRUE (pumpMessagesPostedSoFar (5000));
    rig.drain();

    EXPECT_FALSE (page().browserOpen);
    EXPECT_FALSE (lcd.entryActive);
    // The display and the channel both keep 120 and, once traffic settles, nothing has been sent.
    EXPECT_EQ (lcd.number, startProgram);
    EXPECT_EQ (controller.channelProgram[pageChannel], startProgram);
    ASSERT_TRUE (settleTraffic (rig.instrument, *controller.ports));
    EXPECT_TRUE (rig.receivedBytes().empty());
}

TEST_F (EditorProgramPageTest, EchoesOfTheChannelsStripAndControllerRowsReachTheOpenPage)
{
    pressTab (AppBar::programTab);
    ASSERT_TRUE (awaitShownProgram (startProgram));

    // The echo of the level row reaches controls[0].
    const int levelRow = ParamRowNumber::strip (pageChannel, ParamRowNumber::level);
    controller.postParameterChanged (levelRow, -20);
    rig.drain();
    EXPECT_EQ (page().controls[0]->value, -20);

    // controls[7] exists only if the factory program assigns enough controllers, and its id is the
    // row it follows.
    ASSERT_GT (page().controlCount, 7) << "the factory program assigns controllers";
    auto& assigned = *page().controls[7];
    controller.postParameterChanged (assigned.id, 77);
    rig.drain();
    EXPECT_EQ (assigned.value, 77);

    // An echo of the program row does not change the display at once; it schedules a refresh,
    // which then shows 121.
    controller.postParameterChanged (programRow, 121);
    rig.drain();
    EXPECT_TRUE (page().refreshPending);
    EXPECT_TRUE (awaitShownProgram (121));
}

TEST_F (EditorProgramPageTest, TheEditorClosesWithTheBrowserOpenAndARefreshPending)
{
    pressTab (AppBar::programTab);
    MouseDriver (*page().lcd).press (100, 60);
    page().lcd->dispatchPendingMessages();
    // A refresh for program 300 is still pending when the editor is destroyed, and the pump then
    // delivers what was queued before that.
    page().scheduleRefresh (pageChannel, 300);
    ASSERT_TRUE (page().browserOpen);

    rig.editor.reset();
    ASSERT_TRUE (pumpMessagesPostedSoFar (5000)) << "what the closing left queued is delivered";
}

TEST_F (EditorProgramPageTest, AParkedPageComesBackWhereItWas)
{
    pressTab (AppBar::programTab);
    rig.editor->setSize (1100, 800);
    pressTab (AppBar::mixerTab);
    ASSERT_FALSE (content.programPageOpen);

    // openPanel moves whatever currentPage holds into previousPage, as 119 shows, and returns the
    // page to the 1068 x 654 area saved before parking.
    controller.currentPage = 119;
    content.openPanel (EditorCode::programPage);

    EXPECT_TRUE (content.programPageOpen);
    EXPECT_TRUE (page().shown);
    EXPECT_TRUE (page().isVisible());
    EXPECT_EQ (page().getBounds(), Rect (16, 126, 1068, 654));
    EXPECT_EQ (controller.currentPage, EditorCode::programPage);
    EXPECT_EQ (controller.previousPage, 119);
}

// Closing the program page in PROGRAM mode opens the full mixer, so the page
// closes first and the mixer after it: only the page asked for stays open.
TEST_F (EditorProgramPageTest, AnotherPageLeavesNeitherTheProgramPageNorTheMixerOpen)
{
    // Each case pairs a tab with the MainComp flag that must be set once that tab is pressed, and
    // the member pointer lets one loop check both cases.
    struct Case { int tab; bool MainComp::* open; };
    const Case cases[] = { { AppBar::controlsTab, &MainComp::controlsOpen }, { AppBar::multiTab, &MainComp::setupOpen } };

    for (auto& c : cases)
    {
        // Reopened on every round, since the round before left the program page closed.
        pressTab (AppBar::programTab);
        ASSERT_TRUE (content.programPageOpen) << c.tab;

        pressTab (c.tab);
        EXPECT_TRUE (content.*c.open) << c.tab;
        EXPECT_FALSE (content.programPageOpen) << c.tab;
        EXPECT_FALSE (page().isVisible()) << c.tab;
        // Neither the program page nor the mixer may stay open or visible.
        EXPECT_FALSE (content.mixerOpen) << c.tab;
        EXPECT_FALSE (mixer.isVisible()) << c.tab;
    }
}
