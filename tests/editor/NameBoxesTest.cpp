// Every name box of the editor, typed into as the keyboard types (what the
// box lets through), confirmed, and read back from where the name is kept:
// the box shows what is stored, and proposes a stored name without its
// padding, so that words typed after it stay.
#include <gtest/gtest.h>

#include "arrangements/BankPageRig.h"
#include "arrangements/LibraryPageRig.h"
#include "editor/WriteDialogRig.h"

namespace
{
    // What a box showed once the name was typed, and what was stored on its confirmation.
    struct Outcome
    {
        juce::String shown, stored;
    };

    // Typing goes through the box's own filter, as keys and pastes do: over
    // the proposed name, or after it. What the box shows then.
    juce::String enterInto (juce::TextEditor& box, const juce::String& typed, bool afterProposal)
    {
        if (afterProposal)
            box.moveCaretToEnd();
        else
            box.selectAll();

        box.insertTextAtCaret (typed);
        return box.getText();
    }

    // The name a write sends to the instrument: 16 codes from byte 12 of the name message.
    juce::String nameInMessage (const std::vector<int>& message)
    {
        juce::String name;

        for (size_t i = 12; i < 28 && i < message.size(); ++i)
            name += (juce::juce_wchar) message[i];

        return name.trimEnd();
    }

    struct BankBox
    {
        int command;

        Outcome enter (const juce::String& typed, bool typedAfterProposal = false) const
        {
            BankPageRig rig;
            rig.bank().setName (3, "EDM");
            rig.pickRow (3);
            rig.press (command);
            const auto shown = enterInto (rig.page->dialog->textField, typed, typedAfterProposal);

            MouseDriver (rig.page->dialog->okButton).press (5, 5);
            return { shown, rig.bank().getName (3).trimEnd() };
        }
    };

    struct LibraryBox
    {
        int command;

        Outcome enter (const juce::String& typed, bool typedAfterProposal = false) const
        {
            LibraryPageRig rig;
            rig.press (LibClass::addCurrent);
            enterInto (rig.page->dialog->textField, "EDM", false);
            MouseDriver (rig.page->dialog->okButton).press (5, 5);
            const int row = rig.list().rowCount - 1;

            if (command == LibClass::rename)
            {
                rig.pickRow (row);
                rig.press (LibClass::rename);
            }
            else
            {
                rig.press (LibClass::addCurrent);
            }

            const auto shown = enterInto (rig.page->dialog->textField, typed, typedAfterProposal);

            MouseDriver (rig.page->dialog->okButton).press (5, 5);
            return { shown, rig.rowNames()[rig.list().rowCount - 1] };
        }
    };

    // The write dialog's rename box, on the write dialog's own rig: its name
    // is what the write sends.
    class WriteBox : public WriteDialogTest
    {
    public:
        void TestBody() override {}

        Outcome enter (const juce::String& typed, bool typedAfterProposal = false)
        {
            SetUp();
            loadUserPrograms ({ { 4096, userProgram ("EDM") } });
            auto& dialog = open (program);
            press (buttonWithId (dialog, WriteSnd::renameId));
            const auto shown = enterInto (*dialog.renamePanel->editor, typed, typedAfterProposal);

            MouseDriver (*dialog.renamePanel->okButton).click (5, 5);
            rig.instrument.clearReceived();
            press (buttonWithId (dialog, WriteSnd::writeId));
            const auto sent = rig.receivedBytes();
            return { shown, sent.empty() ? juce::String ("(nothing sent)") : nameInMessage (sent.front()) };
        }
    };

    // Each box by what opens it, and whether it proposes the stored "EDM"
    // (ADD CURRENT proposes "Untitled").
    struct NamedBox
    {
        const char* what;
        bool proposesStoredName;
        std::function<Outcome (const juce::String&, bool)> enter;
    };

    std::vector<NamedBox> everyNameBox()
    {
        using Typed = const juce::String&;
        return {
            { "bank RENAME", true, [] (Typed t, bool after) { return BankBox { Plugin_Bank::rename }.enter (t, after); } },
            { "bank SET CURRENT", true, [] (Typed t, bool after) { return BankBox { Plugin_Bank::setCurrent }.enter (t, after); } },
            { "library RENAME", true, [] (Typed t, bool after) { return LibraryBox { LibClass::rename }.enter (t, after); } },
            { "library ADD CURRENT", false, [] (Typed t, bool after) { return LibraryBox { LibClass::addCurrent }.enter (t, after); } },
            { "write dialog RENAME", true, [] (Typed t, bool after) { return WriteBox().enter (t, after); } },
        };
    }
}

TEST (NameBoxes, WhatEachBoxShowsIsWhatIsStored)
{
    const juce::String names[] {
        "Ouvert" + juce::String::charToString (0xfc) + "re Abend",      // a character beyond every store
        juce::String::charToString (0x20ac) + "uro Night",                // beyond every store, far
        "Caf" + juce::String::charToString (0xe9),                        // at its end
        "An arrangement name far longer than any of the stores keeps, fifty and more",
        "  Two blanks before",
        "Plain 42 #&!",
    };

    for (const auto& box : everyNameBox())
        for (const auto& name : names)
        {
            const auto outcome = box.enter (name, false);
            EXPECT_EQ (outcome.shown.trimEnd(), outcome.stored) << box.what << " typed \"" << name << "\"";
        }
}

TEST (NameBoxes, AProposedNameTakesWordsTypedAfterIt)
{
    for (const auto& box : everyNameBox())
    {
        if (! box.proposesStoredName)
            continue;

        const auto outcome = box.enter (" Live", true);
        EXPECT_EQ (outcome.shown, "EDM Live") << box.what;
        EXPECT_EQ (outcome.stored, "EDM Live") << box.what;
    }
}
