#pragma once

#include <gtest/gtest.h>

#include "editor/EditorCode.h"
#include "objects/BankImageFixture.h"
#include "objects/ObjectTypeCode.h"
#include "objects/ProgramFixture.h"
#include "pages/WriteSnd.h"
#include "support/EditorRig.h"
#include "support/MessagePump.h"
#include "support/MouseDriver.h"

// An editor whose user programs 4096 and 4097 are taken, "Warm Pad" the first;
// the write dialog opens on it as the program information page would ask.
class WriteDialogTest : public ::testing::Test
{
protected:
    static constexpr int program = PageObjectType::program, setup = PageObjectType::setup;
    static constexpr int byName = WriteSnd::writeByName, programData = WriteSnd::writeProgramData;

    void SetUp() override
    {
        ASSERT_TRUE (rig.settleOpening());   // what the new instance sends on its own goes first
        loadUserPrograms ({ { 4096, userProgram ("Warm Pad") }, { 4097, userProgram ("Glass Keys") } });
    }

    // A program of one layer, without category.
    static juce::MemoryBlock userProgram (const juce::String& name)
    {
        TestProgram userOne;
        userOne.name = name;
        return programObject (userOne);
    }

    void loadUserPrograms (const std::map<int, juce::MemoryBlock>& programs)
    {
        loadObjects (programStore(), ObjectTypeCode::program, 8192, programs, 8191);
    }

    BankStore& programStore() { return controller.objects.programBank->bankStore; }

    WriteSnd& open (int mode, int channel = 0, int objectId = 4096, int submode = byName)
    {
        content.showWriteDialog (true, mode, channel, objectId, submode);
        auto& dialog = *content.writeDialog;
        dialog.grid->dispatchPendingMessages();
        return dialog;
    }

    // A press on one of the dialog's buttons, through its mouse handler.
    static void press (StsBut& button) { MouseDriver (button).click (10, 18); }
    static StsBut& buttonWithId (WriteSnd& dialog, int id)
    {
        for (auto* button : dialog.buttons)
            if (button->id == id)
                return *button;

        throw std::runtime_error ("no such button");
    }

    // The dialog's report reaching the editor.
    void deliverReport()
    {
        if (content.writeDialog != nullptr)
            content.writeDialog->dispatchPendingMessages();
    }

    EditorRig rig;
    MidiCntrState& controller = rig.controller();
    MainComp& content = rig.content();
};
