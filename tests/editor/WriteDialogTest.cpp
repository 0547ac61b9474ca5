/*
 * Tests the write dialog, WriteSnd, that MainComp shows over its content. It covers where the
 * dialog and its parts are laid out, which buttons each object type gets, the destination proposed
 * and chosen, renaming through its box, the category menus with the controller messages they send,
 * and closing with CANCEL. Each test opens the dialog through the fixture's open, which also
 * dispatches the grid's pending messages before any check. The fixture's user programs at 4096 and
 * 4097 fix the first free slot at 4098.
 */
#include "editor/WriteDialogRig.h"

#include "kit/LcdScreen.h"
#include "pages/VinfoPclass.h"
#include "support/MenuAnswerer.h"

namespace
{
    using Bounds = juce::Rectangle<int>;

    // Captions in the order of dialog.buttons, the same order the layout test pairs index by index
    // with its expected bounds.
    std::vector<juce::String> captionsOf (const WriteSnd& dialog)
    {
        std::vector<juce::String> captions;

        for (auto* button : dialog.buttons)
            captions.push_back (button->caption);

        return captions;
    }

    // The seven controller messages of a select sequence on the channel.
    std::vector<std::vector<int>> selectSequence (int channel, int field, int value)
    {
        // Status 0xB0 + channel is a MIDI control change on that channel, so channel 2 gives 0xB2.
        // Controllers 118 and 119 carry value + 8192 split into high and low seven bits: category
        // 4 gives sent 8196, then 64 and 4.
        const int status = 0xB0 + channel, sent = value + 8192;
        return { { status, 110, 1 }, { status, 111, 0 }, { status, 112, 0 }, { status, 113, 0 },
                 { status, 114, field }, { status, 118, sent >> 7 }, { status, 119, sent & 0x7F } };
    }
}

TEST_F (WriteDialogTest, AProgramDialogLiesOverTheContentWithItsPartsWhereTheMusicianExpectsThem)
{
    auto& dialog = open (program);

    EXPECT_TRUE (content.writeDialogOpen);
    EXPECT_EQ (dialog.getParentComponent(), &content);
    EXPECT_EQ (dialog.getBounds(), Bounds (16, 0, 996, 768));
    EXPECT_TRUE (dialog.isVisible());
    EXPECT_TRUE (dialog.isAlwaysOnTop());
    EXPECT_EQ (dialog.display->getBounds(), Bounds (121, 120, 216, 48));
    EXPECT_EQ (dialog.grid->getBounds(), Bounds (431, 88, 274, 612));

    EXPECT_EQ (captionsOf (dialog), (std::vector<juce::String> { "WRITE", "CANCEL", "RENAME", "Main  Category", "Sub  Category" }));
    // These follow the caption order: WRITE and CANCEL are stacked at x 745; RENAME and Main
    // Category share row y 228; Sub Category sits 40 below Main.
    const Bounds placed[] { { 745, 464, 80, 36 }, { 745, 414, 80, 36 }, { 135, 228, 76, 36 },
                            { 245, 228, 106, 36 }, { 245, 268, 106, 36 } };

    for (int i = 0; i < dialog.buttons.size(); ++i)
    {
        EXPECT_EQ (dialog.buttons[i]->getBounds(), placed[i]) << dialog.buttons[i]->caption;
        EXPECT_TRUE (dialog.buttons[i]->isVisible());
    }

    // Showing it again places everything where it was.
    content.showWriteDialog (true, program, 0, 4096, byName);
    // Same address, so the dialog is reused rather than rebuilt.
    EXPECT_EQ (content.writeDialog.get(), &dialog);

    for (int i = 0; i < dialog.buttons.size(); ++i)
        EXPECT_EQ (dialog.buttons[i]->getBounds(), placed[i]) << dialog.buttons[i]->caption;
}

TEST_F (WriteDialogTest, TheInformationPagesWriteRequestClosesItAndOpensTheDialog)
{
    content.showProgramInfo (true, 2);
    auto& page = *content.infoPage;
    // The word carries the program-data write code, the program type, channel 2 and object 4097.
    // The dialog should take each of them, and show 4097's name padded to 20 characters.
    page.eventQueue.add (KitEventWord::make (WriteSnd::writeProgramData, 0, program, 2, 4097));
    // Dispatched synchronously here, so the editor acts on the queued word before the checks.
    page.sendChangeMessage();
    page.dispatchPendingMessages();

    EXPECT_FALSE (content.infoPageOpen);
    ASSERT_NE (content.writeDialog, nullptr);
    EXPECT_EQ (content.writeDialog->mode, program);
    EXPECT_EQ (content.writeDialog->channel, 2);
    EXPECT_EQ (content.writeDialog->submode, programData);
    EXPECT_EQ (content.writeDialog->display->line1, "Glass Keys          ");
}

TEST_F (WriteDialogTest, ASetupDialogHasNoCategoryButtonsAndOtherTypesOpenNothing)
{
    auto& dialog = open (setup);
    EXPECT_EQ (captionsOf (dialog), (std::vector<juce::String> { "WRITE", "CANCEL", "RENAME" }));

    content.showWriteDialog (false, setup, 0, 0, 0);
    EXPECT_EQ (content.writeDialog, nullptr);

    // Each of these type codes, zero included, leaves no dialog and the open flag clear.
    for (const int otherType : { 0, 103, 112, 787 })
    {
        content.showWriteDialog (true, otherType, 0, 4096, byName);
        EXPECT_EQ (content.writeDialog, nullptr) << otherType;
        EXPECT_FALSE (content.writeDialogOpen) << otherType;
    }
}

TEST_F (WriteDialogTest, TheDisplayStartsOnTheProgramAndTheFirstFreeUserSlotIsProposed)
{
    auto& dialog = open (program, 0, 4096);

    EXPECT_EQ (dialog.display->line1, "Warm Pad            ");
    // Slots 4096 and 4097 are taken, so the first free user slot is 4098, on the display and
    // selected in the grid. The grid lists every id from 4096 to 8192 inclusive, 4097 rows.
    EXPECT_EQ (dialog.display->number, 4098);
    EXPECT_EQ (dialog.grid->selectedId, 4098);
    EXPECT_EQ (dialog.grid->rows.getFirst(), 4096);
    EXPECT_EQ (dialog.grid->rows.size(), 8192 - 4096 + 1);
}

TEST_F (WriteDialogTest, WithEveryUserSlotTakenSlot4096IsProposed)
{
    std::map<int, juce::MemoryBlock> full;

    // Fills every slot from 4096 to 8191, so no user slot is free.
    for (int slot = 4096; slot <= 8191; ++slot)
        full[slot] = bytesOf (namedObject ("User " + juce::String (slot), 10));

    // Checked before and after loading: 4098 while slots are free, and 4096 as the fallback once
    // none is.
    EXPECT_EQ (WriteSnd::firstFreeDestination (programStore()), 4098);
    loadUserPrograms (full);
    EXPECT_EQ (WriteSnd::firstFreeDestination (programStore()), 4096);
    EXPECT_EQ (open (program).display->number, 4096);
}

TEST_F (WriteDialogTest, ARowChosenInTheListBecomesTheDestination)
{
    auto& dialog = open (program);
    // Selecting with notification queues an event on the grid; dispatching it carries 5000 to the
    // display and leaves the grid's event list empty.
    dialog.grid->selectId (5000, true);
    dialog.grid->dispatchPendingMessages();

    EXPECT_EQ (dialog.display->number, 5000);
    EXPECT_TRUE (dialog.grid->events.isEmpty());
}

TEST_F (WriteDialogTest, ARelaidEditorCentresTheDialogInItsNewWidth)
{
    auto& dialog = open (program);
    rig.window().setSize (1200, 800);

    // The dialog grows by 172 and keeps 16 on each side. WRITE and the grid both move right by
    // half of that, 86 (745 to 831, 431 to 517), so the group stays centred.
    EXPECT_EQ (dialog.getBounds(), Bounds (16, 0, 1168, 768));
    EXPECT_EQ (dialog.buttons[0]->getBounds(), Bounds (357 + 474, 464, 80, 36));
    EXPECT_EQ (dialog.grid->getBounds(), Bounds (357 + 160, 88, 274, 612));
}

TEST_F (WriteDialogTest, RenameTakesSixteenCharactersAndOkPutsThemOnTheDisplay)
{
    auto& dialog = open (program);
    press (buttonWithId (dialog, WriteSnd::renameId));

    ASSERT_NE (dialog.renamePanel, nullptr);
    auto& panel = *dialog.renamePanel;
    EXPECT_TRUE (dialog.renameOpen);
    EXPECT_EQ (panel.editor->getText(), "Warm Pad") << "proposed without the padding the slot keeps";
    EXPECT_EQ (panel.box->getPosition(), juce::Point<int> (121, 130));

    panel.editor->selectAll();
    // Input stops at 16 characters, which is why the display below reads "A Name Far Longe".
    panel.editor->insertTextAtCaret ("A Name Far Longer Than Sixteen");
    EXPECT_EQ (panel.editor->getText().length(), 16);

    // OK carries WRITE's id: pressed through its own mouse handler, it writes nothing.
    rig.instrument.clearReceived();
    // The SafePointer turns null once the box is deleted, which the pump below waits for.
    const juce::Component::SafePointer<juce::Component> box (panel.box.get());
    MouseDriver (*panel.okButton).click (5, 5);

    EXPECT_EQ (dialog.display->line1, "A Name Far Longe");
    EXPECT_FALSE (dialog.renameOpen);
    EXPECT_FALSE (dialog.isTimerRunning());
    // The box is hidden at once, but deleted only after the click has finished.
    EXPECT_FALSE (box->isVisible());
    EXPECT_TRUE (pumpMessagesUntil ([&] { return box.getComponent() == nullptr; }, 5000)) << "deleted once the press is over";
    EXPECT_TRUE (rig.receivedBytes().empty());
}

// The box lies inside the dialog and holds its Cancel and OK whole (how the box
// holds them is the kit's test): a press on either lands on it.
TEST_F (WriteDialogTest, TheRenameBoxHoldsItsButtonsWholeInsideTheDialog)
{
    auto& dialog = open (program);
    press (buttonWithId (dialog, WriteSnd::renameId));
    ASSERT_NE (dialog.renamePanel, nullptr);
    auto& panel = *dialog.renamePanel;

    EXPECT_TRUE (dialog.getLocalBounds().contains (panel.box->getBounds()));

    for (auto* button : { panel.cancelButton, panel.okButton })
    {
        // getLocalArea maps each button's own bounds into dialog coordinates, so containment and
        // hit testing compare in one space. getComponentAt at the centre shows that no other child
        // covers the button.
        const auto whole = dialog.getLocalArea (button, button->getLocalBounds());
        EXPECT_TRUE (dialog.getLocalArea (panel.box.get(), panel.box->getLocalBounds()).contains (whole)) << button->caption;
        EXPECT_EQ (dialog.getComponentAt (whole.getCentre()), button) << button->caption;
    }
}

TEST_F (WriteDialogTest, RenameCancelKeepsTheNameAndAPressOnTheNameOpensTheBoxToo)
{
    auto& dialog = open (program);
    // The display posts its press as a message; dispatching it opens the rename box, as RENAME
    // does.
    MouseDriver (*dialog.display).click (20, 40);
    dialog.display->dispatchPendingMessages();

    ASSERT_TRUE (dialog.renameOpen);
    dialog.renamePanel->editor->setText ("Other");
    const juce::Component::SafePointer<juce::Component> box (dialog.renamePanel->box.get());
    MouseDriver (*dialog.renamePanel->cancelButton).click (5, 5);

    EXPECT_EQ (dialog.display->line1, "Warm Pad            ");
    EXPECT_FALSE (dialog.renameOpen);
    EXPECT_EQ (content.writeDialog.get(), &dialog);   // Cancel of the box is not CANCEL of the dialog
    EXPECT_TRUE (pumpMessagesUntil ([&] { return box.getComponent() == nullptr; }, 5000)) << "deleted once the press is over";
}

TEST_F (WriteDialogTest, CategoryMenusSetTheDisplayAndSendTheSelectSequence)
{
    struct Case { const char* what; int mainChoice, subChoice; int category, subType; const char* categoryText;
                  std::vector<juce::String> subItems; };
    // The category is one less than mainChoice: 5 gives 4 (ORGAN), 16 gives 15, shown as "15". The
    // sub type is likewise one less than subChoice, and stays 0 where no sub menu is offered.
    const Case cases[]
    {
        { "ORGAN, Vox",     5, 4, 4, 3, "ORGAN", { "B3", "Farsifa", "Vox", "Pipe" } },
        { "DRUM / PERC, Perc", 13, 3, 12, 2, "DRUM / PERC", { "Drum", "Perc" } },
        { "PAD: no sub menu", 7, 0, 6, 0, "PAD", {} },
        { "15 by number",   16, 0, 15, 0, "15", {} },
    };

    for (const auto& c : cases)
    {
        auto& dialog = open (program, 2);
        MenuAnswerer menus;
        rig.instrument.clearReceived();

        menus.chooseId (c.mainChoice);
        press (buttonWithId (dialog, WriteSnd::mainCategoryId));
        ASSERT_EQ (menus.asked.size(), 1u) << c.what;
        EXPECT_EQ (menus.asked[0].size(), 20u) << c.what;
        EXPECT_EQ (menus.asked[0][5].text, "PAD") << c.what;
        EXPECT_EQ (menus.asked[0][19].text, "20") << c.what;
        EXPECT_EQ (dialog.display->category, c.category) << c.what;
        EXPECT_EQ (dialog.display->line2, c.categoryText) << c.what;

        menus.chooseId (c.subChoice);
        press (buttonWithId (dialog, WriteSnd::subCategoryId));
        std::vector<juce::String> offered;

        if (menus.asked.size() > 1)
            for (const auto& item : menus.asked[1])
                offered.push_back (item.text);

        EXPECT_EQ (offered, c.subItems) << c.what;
        EXPECT_EQ (dialog.display->subType, c.subType) << c.what;

        // The main category always goes with field 0. A second sequence with field 1 follows only
        // when a sub menu was offered.
        auto expected = selectSequence (2, 0, c.category);

        if (! c.subItems.empty())
            for (auto& message : selectSequence (2, 1, c.subType))
                expected.push_back (message);

        EXPECT_EQ (rig.receivedBytes(), expected) << c.what;
        // Closes the dialog so the next case opens a fresh one on channel 2.
        content.showWriteDialog (false, program, 0, 0, 0);
    }
}

TEST_F (WriteDialogTest, ADismissedMenuAndASetupsCategoryAreaChangeNothing)
{
    MenuAnswerer menus;
    auto& dialog = open (program);
    rig.instrument.clearReceived();
    // No choice is set on the answerer, so the menu is dismissed: the category stays 0 and nothing
    // is sent.
    press (buttonWithId (dialog, WriteSnd::mainCategoryId));

    EXPECT_EQ (menus.asked.size(), 1u);
    EXPECT_EQ (dialog.display->category, 0);

    content.showWriteDialog (false, program, 0, 0, 0);
    auto& setupDialog = open (setup);
    // (200, 5) on a setup's display falls in the category area, which opens neither a menu nor the
    // rename box.
    MouseDriver (*setupDialog.display).click (200, 5);
    setupDialog.display->dispatchPendingMessages();

    EXPECT_EQ (menus.asked.size(), 1u);
    EXPECT_FALSE (setupDialog.renameOpen);
    EXPECT_TRUE (rig.receivedBytes().empty());
}

TEST_F (WriteDialogTest, AMenuAnswerThatClosesTheEditorLeavesNothingToAct)
{
    MenuAnswerer menus;
    auto& dialog = open (program);
    rig.instrument.clearReceived();
    menus.chooseId (3);
    // The editor is destroyed while the menu is up, so once the press returns the chosen category
    // must not be sent.
    menus.whileOpen = [this] { rig.editor.reset(); };

    press (buttonWithId (dialog, WriteSnd::mainCategoryId));

    EXPECT_TRUE (rig.receivedBytes().empty());
}

TEST_F (WriteDialogTest, CancelClosesTheDialogWithoutTheSetupFollowUp)
{
    // Switching to mode 2 and back leaves playingMode at 1. CANCEL on a setup dialog must keep it
    // there and leave the setup page's second bank button off.
    content.setMode (2);
    content.setMode (1);
    auto& dialog = open (setup);
    press (buttonWithId (dialog, WriteSnd::cancelId));

    EXPECT_NE (content.writeDialog, nullptr);   // it goes once its report arrives
    // Delivering the report is what removes the dialog and clears the open flag.
    deliverReport();

    EXPECT_EQ (content.writeDialog, nullptr);
    EXPECT_FALSE (content.writeDialogOpen);
    EXPECT_EQ (controller.playingMode, 1);
    EXPECT_FALSE (content.setupPage->bankButtons[1]->isOn());
}
