#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A name field as its dialog opens: it takes the keyboard with its text
// selected, so that typing replaces the text. Focus only exists on screen: a
// field not (yet) on the desktop takes none, and gets it from a click.
inline void takeKeyboardWithTextSelected (juce::TextEditor& field)
{
    if (field.isShowing())
        field.grabKeyboardFocus();

    field.selectAll();
}
