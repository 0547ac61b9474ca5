#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class StsBut;

// Escape answers a dialog or panel as its way out does (CANCEL, CLOSE, NO),
// Return as its default button, each as a press of that button; a button
// that is missing or hidden answers nothing. True when the key was answered.
// A button that has the keyboard takes Return itself first.
bool answerDialogKey (const juce::KeyPress& key, StsBut* wayOut, StsBut* byDefault);

// A dialog that opens takes the keyboard, so that Escape and Return reach
// it wherever the keyboard was; off the screen there is none to take.
void takeKeyboardIfShowing (juce::Component& dialog);

// Tab and shift-Tab go round the dialog's own boxes and buttons (those that
// take the keyboard) and never leave it: from the last, Tab comes back to the first.
void keepTabWithin (juce::Component& dialog);

// A button of a dialog that Tab reaches; a click on it leaves the keyboard
// where it was (a name box keeps it). The button shows when it has the keyboard.
void letTabReach (juce::Component& button);

// While the dialog itself holds the keyboard (as it does when it opens), Tab
// hands it to its first box or button, shift-Tab to its last. True when used.
bool tabIntoDialog (juce::Component& dialog, const juce::KeyPress& key);

// Space and Return press a button that has the keyboard, as a click does:
// the button that shows the focus is the one answered, whatever the dialog's
// default. A key the button takes never reaches its dialog. True when used.
template <typename Button>
bool pressOnSpaceOrReturn (Button& button, const juce::KeyPress& key)
{
    if (key != juce::KeyPress::spaceKey && key != juce::KeyPress::returnKey)
        return false;

    button.notifyListeners();
    return true;
}
