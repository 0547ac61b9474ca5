#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class StsBut;

// Escape answers a dialog or panel as its way out does (CANCEL, CLOSE, NO),
// Return as its default button, each as a press of that button; a button
// that is missing or hidden answers nothing. True when the key was answered.
bool answerDialogKey (const juce::KeyPress& key, StsBut* wayOut, StsBut* byDefault);

// A dialog that opens takes the keyboard, so that Escape and Return reach
// it wherever the keyboard was; off the screen there is none to take.
void takeKeyboardIfShowing (juce::Component& dialog);
