#include <gtest/gtest.h>

#include "editor/EditorCode.h"
#include "objects/BankImageFixture.h"
#include "objects/ObjectTypeCode.h"
#include "objects/ProgramObject.h"
#include "pages/PrgSelClass.h"
#include "pages/ProgPanel.h"
#include "pages/VinfoPclass.h"
#include "pages/VptCells.h"
#include "pages/VptProgramRig.h"
#include "pages/WriteSnd.h"
#include "parameters/ParamTypes.h"
#include "support/EditorRig.h"
#include "support/MessagePump.h"
#include "support/MouseDriver.h"
#include "support/SequenceMessages.h"

// A program stored in the instrument from the editor: PROGRAM, a right press
// on the program display, an entry edited on the virtual parameter table,
// WRITE, a user number and a name, WRITE. Channel 3 plays user program 4096,
// "Warm Pad", whose table has six entries; so does the instrument.
namespace
{
    constexpr int pageChannel = 2, presentProgram = 4096, chosenNumber = 4100;

    class EditorProgramWriteTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE (rig.settleOpening());
            loadObjects (programStore(), ObjectTypeCode::program, 8192, { { presentProgram, warmPad } }, 8191);
            controller.paramValue.set (ParamRowNumber::strip (pageChannel, ParamRowNumber::program), presentProgram);
            controller.selectProgram (presentProgram, pageChannel);
            rig.instrument.setObjectInEdit (ObjectTypeCode::program, dataOf (warmPad));
        }

        // An object's data as the instrument holds it: without the 20-character name.
        static juce::MemoryBlock dataOf (const juce::MemoryBlock& object)
        {
            return { static_cast<const char*> (object.getData()) + 20, object.getSize() - 20 };
        }

        BankStore& programStore() { return controller.objects.programBank->bankStore; }

        // The program page of the channel, and the table asked for from its display.
        VinfoPclass& openTable()
        {
            content.showPanel (EditorCode::programPage, true, PageObjectType::program, pageChannel, presentProgram);
            auto& lcd = *content.programPage->lcd;
            MouseDriver (lcd).withModifiers (juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier)).click (100, 60);
            lcd.dispatchPendingMessages();
            return *content.infoPage;
        }

        // WRITE on the page, and its request reaching the editor: the dialog it opened, if any.
        WriteSnd* pressWriteOn (VinfoPclass& page)
        {
            MouseDriver (*page.buttons[1]).click (10, 18);
            page.dispatchPendingMessages();
            return content.writeDialog.get();
        }

        static void press (StsBut& button) { MouseDriver (button).click (10, 18); }

        EditorRig rig;
        MidiCntrState& controller = rig.controller();
        MainComp& content = rig.content();
        const juce::MemoryBlock warmPad = programWithEntries (6, "Warm Pad");
    };
}

TEST_F (EditorProgramWriteTest, WriteOpensTheNameWriteDialogOverTheProgramPageWhichCancelGivesBack)
{
    auto& page = openTable();
    ASSERT_TRUE (content.infoPageOpen);

    auto* opened = pressWriteOn (page);
    ASSERT_NE (opened, nullptr);
    auto& dialog = *opened;

    EXPECT_FALSE (content.infoPageOpen);
    EXPECT_FALSE (page.isVisible());
    ASSERT_TRUE (content.writeDialogOpen);
    EXPECT_TRUE (dialog.isVisible());
    EXPECT_EQ (dialog.mode, WriteSnd::programMode);
    EXPECT_EQ (dialog.submode, WriteSnd::writeByName);
    EXPECT_EQ (dialog.channel, pageChannel);
    EXPECT_EQ (dialog.display->line1.trimEnd(), "Warm Pad") << "the dialog starts from the channel's program";
    EXPECT_EQ (dialog.display->number, presentProgram + 1) << "the first free user number";

    press (*dialog.buttons[1]);   // CANCEL
    dialog.dispatchPendingMessages();

    EXPECT_EQ (content.writeDialog, nullptr);
    EXPECT_FALSE (content.writeDialogOpen);
    EXPECT_TRUE (content.programPageOpen);
    EXPECT_TRUE (content.programPage->isVisible());
    EXPECT_EQ (controller.currentPage, EditorCode::programPage);
}

TEST_F (EditorProgramWriteTest, AnEditedEntryIsWrittenUnderTheChosenNumberAndNameAndFetchedBackIntoTheBank)
{
    auto& page = openTable();

    // Row 2's entry value, 2, one step up.
    MouseDriver (*page.grid).click (730, 36 * 2 + 18);
    page.grid->dispatchPendingMessages();
    press (*page.buttons[0]);   // EDIT
    ASSERT_TRUE (page.valueControl->isVisible());
    rig.instrument.clearReceived();

    MouseDriver (*page.valueControl).wheel (1.0f);
    page.valueControl->dispatchPendingMessages();

    EXPECT_EQ (rig.receivedBytes(), sequenceOn (0xB0 + pageChannel, { 9, 0, 2, 1, 0, 64, 3 }));
    EXPECT_EQ (getCellText (&controller, pageChannel, 2, 5), "3");

    auto* opened = pressWriteOn (page);
    ASSERT_NE (opened, nullptr);
    auto& dialog = *opened;
    dialog.grid->selectId (chosenNumber, true);
    dialog.grid->dispatchPendingMessages();
    ASSERT_EQ (dialog.display->number, chosenNumber);

    press (*dialog.buttons[2]);   // RENAME
    dialog.renamePanel->editor->setText ("Bright Pad");
    MouseDriver (*dialog.renamePanel->okButton).click (5, 5);

    press (*dialog.buttons[0]);   // WRITE
    dialog.timerCallback();       // the pause after the name is over
    ASSERT_TRUE (pumpMessagesUntil ([this] { return content.writeDialog == nullptr; }, 5000));

    // The instrument keeps its program in edit, the edit included, under the number and name.
    auto edited = dataOf (warmPad);
    const int entryValue = ProgramObject::virtualTableOffset (ObjectBytes::of (warmPad)) - 20 + 4 + 4 * 2 + 2;
    ASSERT_EQ (edited[(size_t) entryValue], 2);
    edited[(size_t) entryValue] = 3;

    const auto held = rig.instrument.heldObject (ObjectTypeCode::program, chosenNumber);
    ASSERT_TRUE (held.has_value());
    EXPECT_EQ (held->name, "Bright Pad      ");
    EXPECT_EQ (held->data, edited);

    // And so does the plug-in's bank, whose USER list on the program page shows it.
    juce::MemoryBlock expected;
    expected.append (juce::String ("Bright Pad").paddedRight (' ', 20).toRawUTF8(), 20);
    expected.append (edited.getData(), edited.getSize());
    EXPECT_EQ (programStore().copySlot (chosenNumber), expected);
    EXPECT_FALSE (controller.transferMode);

    auto& programPage = *content.programPage;
    programPage.openBrowser();
    press (*programPage.browser->bankButtons[ProgPanel::user]);
    const auto& list = *programPage.browser->programList;
    EXPECT_TRUE (list.rows.contains (chosenNumber));
    EXPECT_EQ (list.store->slotName (chosenNumber).trimEnd(), "Bright Pad");
}
