// The question box that holds the program until it is answered: the question
// before the Standalone ends with library changes in no file, as it opens
// and with each button holding the keyboard (put there as Tab puts it), and
// the question before a file of a long name is replaced. The box is on the
// screen, where a button can have the keyboard.

#include "SheetRegistry.h"
#include "SnapshotSheet.h"
#include "arrangements/FileMessages.h"
#include "kit/QuestionBox.h"

namespace
{
    // The box on the display with the keyboard, as it shows when asking.
    bool showWithTheKeyboard (QuestionBox& box)
    {
        box.addToDesktop (0);
        box.setVisible (true);
        const auto deadline = juce::Time::getMillisecondCounter() + 5000;

        while (! box.getPeer()->isFocused() && juce::Time::getMillisecondCounter() < deadline)
        {
            box.getPeer()->grabFocus();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        }

        return box.getPeer()->isFocused();
    }

    void drawQuestionBox (SnapshotSheet& sheet)
    {
        QuestionBox ending ("Library changes in no file",
                            "1 change to the library is in no file: neither the library nor your folder could take it. "
                            "Closing this window ends the plug-in, and the change with it.\n\n"
                            "Keep the window open to SAVE the library elsewhere from the LIBRARY page, or end anyway?",
                            "KEEP OPEN", "END ANYWAY", QuestionBox::leaveAsIs);

        sheet.section ("Before the Standalone ends with library changes in no file: as it opens, then each button with the keyboard");
        sheet.add ("as it opens", ending, 2);

        if (showWithTheKeyboard (ending))
        {
            for (auto* button : { &ending.leaveButton, &ending.goOnButton })
            {
                button->grabKeyboardFocus();
                sheet.add (button->caption + " has the keyboard", ending, 2);
            }
        }

        const auto longName = "Tour " + juce::String::repeatedString ("a", 240) + " last.zt6arrlib";
        QuestionBox replacing ("File already exists", FileMessages::told (longName) + " already exists. Replace it?",
                               "Cancel", "Replace", QuestionBox::goOn);
        sheet.section ("Before a file of a long name is replaced: the name shortened in its middle, as every message tells it");
        sheet.add ("as it opens", replacing, 2);
    }
}

static const SheetRegistration questionBox ("question-box", drawQuestionBox);
