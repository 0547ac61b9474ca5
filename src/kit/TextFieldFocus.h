#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A name field as its dialog opens: it takes the keyboard with its text
// selected, so that typing replaces the text. Focus only exists on screen: a
// field not (yet) on the desktop takes none, and gets it from a click.
//
// The click that opened the field may also have brought its window to the
// front. The window system tells the window that it has the keyboard only
// after that click's work is done, and the framework then hands the keyboard
// to what held it in that window before (a list), or to the window itself.
// That news is already waiting when the field opens: the field takes the
// keyboard back once it has been dealt with, if it still shows and lost it.
inline void takeKeyboardWithTextSelected (juce::TextEditor& field)
{
    if (field.isShowing())
        field.grabKeyboardFocus();

    field.selectAll();

    juce::MessageManager::callAsync ([opened = juce::Component::SafePointer<juce::TextEditor> (&field)]
    {
        if (opened != nullptr && opened->isShowing() && ! opened->hasKeyboardFocus (false))
            opened->grabKeyboardFocus();
    });
}
