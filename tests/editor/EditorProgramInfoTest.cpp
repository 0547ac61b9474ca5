/*
 * Checks the table page that lists a channel program's entries. It can be opened straight through
 * showProgramInfo, by an event word passed to prgSelChanged, or by a right or control press on the
 * program page's display. The tests check where the page sits, how it follows a resize and how
 * CLOSE parks it off-screen. Before each test the fixture settles the rig's opening traffic and
 * puts program 300 on channel index 2's program row; putProgramWithId writes a test program
 * straight into an edit buffer under its lock. The last tests edit an entry's value through the
 * page's value control and check where that value arrives, and that after a program change from
 * the instrument a later step arrives nowhere.
 */
#include <gtest/gtest.h>

#include "editor/EditorCode.h"
#include "objects/BankStore.h"
#include "objects/ProgramFixture.h"
#include "pages/PrgSelClass.h"
#include "pages/VinfoPclass.h"
#include "pages/VptCells.h"
#include "parameters/ParamTypes.h"
#include "support/EditorRig.h"
#include "support/MessagePump.h"
#include "support/MouseDriver.h"

// The virtual parameter table page in the editor: asked for from the program
// page's display, shown over the page area above the program page, closed by
// its CLOSE.
namespace
{
    using Rect = juce::Rectangle<int>;
    using Mods = juce::ModifierKeys;

    // Channel index 2, on which the program page and the table are opened.
    constexpr int pageChannel = 2;
    // The area the default 1028 x 730 window gives a page.
    const Rect pageArea (16, 64, 996, 646);

    class EditorProgramInfoTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // The opening traffic is settled first so that a test's sends are not mixed with it; a
            // fatal failure here makes gtest skip the test body.
            ASSERT_TRUE (rig.settleOpening());
            controller.paramValue.set (programRow, presentProgram);
        }

        // A program with one entry whose id names it, straight into the channel's edit buffer.
        void putProgramWithId (int channel, int id)
        {
            TestProgram program;
            // The first entry's second field carries the id, which the table shows in its first
            // cell, as the "40" and "43" checks read back.
            program.table = { { 1, id, 0, 7 }, { 1, 1, 0, 7 }, { 1, 2, 0, 7 }, { 1, 3, 0, 7 } };
            auto& buffer = *controller.objects.editBuffers[channel];
            // The image swap and the re-application of the channel's parameters both run under
            // editLock.
            const juce::ScopedLock guard (buffer.editLock);
            buffer.image = programObject (program);
            controller.applyChannelProgramParameters (channel, 0, 0, 0);
        }

        PrgSelClass& openProgramPage()
        {
            content.showPanel (EditorCode::programPage, true, PageObjectType::program, pageChannel, presentProgram);
            return *content.programPage;
        }

        void pressLcd (Mods mods)
        {
            auto& lcd = *content.programPage->lcd;
            // Clicks at (100, 60) inside the display with the given modifiers;
            // dispatchPendingMessages then delivers the display's report at once.
            MouseDriver (lcd).withModifiers (mods).click (100, 60);
            lcd.dispatchPendingMessages();
        }

        int firstEmptyProgramSlot() const
        {
            // Slots 1 to slotLimit are scanned in order, and a length of 20 or less counts as
            // empty; 0 means no slot qualified.
            return controller.objects.programBank->bankStore.read ([] (BankStore::View view)
            {
                for (int slot = 1; slot <= view.slotLimit(); ++slot)
                    if (view.length (slot) <= 20)
                        return slot;

                return 0;
            });
        }

        EditorRig rig;
        MidiCntrState& controller = rig.controller();
        MainComp& content = rig.content();
        const int programRow = ParamRowNumber::strip (pageChannel, ParamRowNumber::program);
        static constexpr int presentProgram = 300;
    };
}

TEST_F (EditorProgramInfoTest, ThePageCoversThePageAreaAndFollowsTheWindow)
{
    // Opened straight through showProgramInfo, with no program page open.
    content.showProgramInfo (true, 0);

    ASSERT_NE (content.infoPage, nullptr);
    auto& page = *content.infoPage;
    EXPECT_TRUE (content.infoPageOpen);
    EXPECT_TRUE (page.isShown);
    EXPECT_TRUE (page.isVisible());
    EXPECT_EQ (page.getParentComponent(), &content);
    EXPECT_EQ (page.getBounds(), pageArea);
    // The grid and the CLOSE button are placed in the page's own coordinates.
    EXPECT_EQ (page.grid->getBounds(), Rect (84, 56, 810, 540));
    EXPECT_EQ (page.buttons[2]->getBounds(), Rect (875, 606, 80, 32));
    EXPECT_TRUE (page.isAlwaysOnTop());

    // The resize goes through the editor, and the page follows to 1100 - 32 = 1068 by 800 - 84 =
    // 716.
    rig.editor->setSize (1100, 800);
    EXPECT_EQ (page.getBounds(), Rect (16, 64, 1068, 716));
}

TEST_F (EditorProgramInfoTest, AnotherChannelIsShownOnTheSamePage)
{
    // Channel indexes 0 and 3 get programs whose first cell reads 40 and 43.
    putProgramWithId (0, 40);
    putProgramWithId (3, 43);

    content.showProgramInfo (true, 0);
    auto* page = content.infoPage.get();
    EXPECT_EQ (getCellText (&controller, page->grid->channel, 0, 0), "40");

    // Asking for channel 3 while the table is open reuses the same page object and retargets both
    // it and its grid.
    content.showProgramInfo (true, 3);
    EXPECT_EQ (content.infoPage.get(), page);
    EXPECT_EQ (page->channel, 3);
    EXPECT_EQ (page->grid->channel, 3);
    EXPECT_EQ (getCellText (&controller, page->grid->channel, 0, 0), "43");
}

TEST_F (EditorProgramInfoTest, CloseParksThePageOverAnUnchangedProgramPage)
{
    auto& programPage = openProgramPage();
    const auto programPageBounds = programPage.getBounds();
    // This word, passed to the program page's handler, opens the table over the program page.
    content.prgSelChanged (KitEventWord::make (16, 0, PageObjectType::program, pageChannel, presentProgram));
    ASSERT_TRUE (content.infoPageOpen);
    auto& page = *content.infoPage;

    // The program row moves to 0 while the table is up, and the program page must still keep its
    // bounds after CLOSE.
    controller.paramValue.set (programRow, 0);
    // CLOSE only queues one event word with value 1; the page closes once that word is dispatched.
    page.buttons[2]->notifyListeners();
    ASSERT_EQ (page.eventQueue.size(), 1);
    EXPECT_EQ (KitEventWord::value (page.eventQueue[0]), 1);
    page.dispatchPendingMessages();

    EXPECT_FALSE (content.infoPageOpen);
    EXPECT_FALSE (page.isShown);
    EXPECT_FALSE (page.isVisible());
    // Parked off-screen with its area kept in savedBounds, and its queue emptied by the dispatch.
    EXPECT_EQ (page.getBounds(), Rect (-4000, -3000, 50, 50));
    EXPECT_EQ (page.savedBounds, pageArea);
    EXPECT_TRUE (page.eventQueue.isEmpty());

    EXPECT_TRUE (content.programPageOpen);
    EXPECT_TRUE (programPage.isVisible());
    EXPECT_EQ (programPage.getBounds(), programPageBounds);
    EXPECT_EQ (controller.currentPage, EditorCode::programPage) << "the table records no page";
}

TEST_F (EditorProgramInfoTest, ARightOrControlPressOnTheDisplayAsksForThePresentProgramsTable)
{
    auto& programPage = openProgramPage();

    // A right press opens the table for the page's channel and leaves the browser closed.
    pressLcd (Mods (Mods::rightButtonModifier));
    ASSERT_NE (content.infoPage, nullptr);
    EXPECT_TRUE (content.infoPageOpen);
    EXPECT_EQ (content.infoPage->channel, pageChannel);
    EXPECT_EQ (content.infoPage->getBounds(), pageArea);
    EXPECT_FALSE (programPage.browserOpen) << "the browser stays as it was";

    // Each showProgramInfo (false, 0) closes the table, so the next press starts from a closed
    // page.
    content.showProgramInfo (false, 0);
    pressLcd (Mods (Mods::leftButtonModifier | Mods::ctrlModifier));
    EXPECT_TRUE (content.infoPageOpen);
    EXPECT_FALSE (programPage.browserOpen);

    content.showProgramInfo (false, 0);
    // A plain left press opens the browser instead of the table.
    pressLcd (Mods (Mods::leftButtonModifier));
    EXPECT_TRUE (programPage.browserOpen) << "a left press still opens the browser";
    EXPECT_FALSE (content.infoPageOpen);
}

TEST_F (EditorProgramInfoTest, AnEmptyProgramSlotHasNoTableToAskFor)
{
    // Stops if the bank has no empty slot; otherwise the program row points at that slot once the
    // page is open.
    const int emptySlot = firstEmptyProgramSlot();
    ASSERT_GT (emptySlot, 0);
    auto& programPage = openProgramPage();
    controller.paramValue.set (programRow, emptySlot);

    // With nothing stored in the slot, the right press builds no table page and opens no browser.
    pressLcd (Mods (Mods::rightButtonModifier));
    EXPECT_EQ (content.infoPage, nullptr);
    EXPECT_FALSE (content.infoPageOpen);
    EXPECT_FALSE (programPage.browserOpen);
}

// The program page under the table shows a controller's new value as soon as
// an edit of its entry changes it, as it shows a move on the instrument.
TEST_F (EditorProgramInfoTest, AnEditedEntryValueShowsOnTheProgramPagesControlOfItsController)
{
    // Channel 1 plays the first factory program: its first entry is Release on controller 72.
    content.showPanel (EditorCode::programPage, true, PageObjectType::program, 0, 1);
    auto& programPage = *content.programPage;
    // The page's controls exist only after pumping, so the test waits until there is at least one.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return programPage.controlCount > 0; }, 5000)) << "the page's face is built";
    // Controller 72 on channel index 0; the control bound to that row is looked for among the
    // first controlCount controls.
    const int row = ParamRowNumber::controller (0, 72);
    const auto end = programPage.controls.begin() + programPage.controlCount;
    const auto bound = std::find_if (programPage.controls.begin(), end, [row] (auto* c) { return c->id == row; });
    ASSERT_NE (bound, end) << "the page has a control for it";
    const int before = (*bound)->value;

    content.prgSelChanged (KitEventWord::make (16, 0, PageObjectType::program, 0, 1));
    ASSERT_TRUE (content.infoPageOpen);
    auto& page = *content.infoPage;
    // The click at (730, 18) selects the first entry. EDIT then brings up the value control, and
    // one wheel step raises the entry's value by one, as the cell read with 0, 0, 5 shows.
    MouseDriver (*page.grid).click (730, 18);
    page.grid->dispatchPendingMessages();
    MouseDriver (*page.buttons[0]).click (10, 18);   // EDIT
    MouseDriver (*page.valueControl).wheel (1.0f);
    page.valueControl->dispatchPendingMessages();
    ASSERT_EQ (getCellText (&controller, 0, 0, 5), juce::String (before + 1));

    // Closing the table and pumping what the close posted carries the edited value to the
    // controller row and to the program page's control.
    MouseDriver (*page.buttons[2]).click (10, 18);   // CLOSE
    page.dispatchPendingMessages();
    ASSERT_TRUE (pumpMessagesPostedSoFar (5000));

    EXPECT_EQ (controller.paramValue[row], before + 1);
    EXPECT_EQ ((*bound)->value, before + 1);
}

// A program change played on the instrument while the entry editor is up puts
// the editor away; a step that was on its way reaches nothing.
TEST_F (EditorProgramInfoTest, AProgramFromTheInstrumentPutsTheEntryEditorAway)
{
    // The table is opened on channel index 0, program 1, with no program page shown.
    content.prgSelChanged (KitEventWord::make (16, 0, PageObjectType::program, 0, 1));
    auto& page = *content.infoPage;
    auto& editor = *page.valueControl;
    MouseDriver (*page.grid).click (730, 18);
    page.grid->dispatchPendingMessages();
    MouseDriver (*page.buttons[0]).click (10, 18);   // EDIT
    ASSERT_TRUE (editor.isVisible());

    // Program 2 on JUCE channel 1, the first channel, which is what channelProgram[0] records.
    rig.instrument.send (juce::MidiMessage::programChange (1, 2));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return ! editor.isVisible(); }, 5000));
    EXPECT_EQ (controller.channelProgram[0], 2);

    // Traffic is settled and the log cleared, so the wheel step on the hidden value control is the
    // only thing left that could send.
    ASSERT_TRUE (settleTraffic (rig.instrument, *controller.ports));
    rig.instrument.clearReceived();
    MouseDriver (editor).wheel (1.0f);
    editor.dispatchPendingMessages();
    ASSERT_TRUE (settleTraffic (rig.instrument, *controller.ports));
    EXPECT_TRUE (rig.receivedBytes().empty());
}
