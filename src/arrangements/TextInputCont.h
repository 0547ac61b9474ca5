#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "arrangements/LibBut.h"

// Told which dialog button answered the question asked for a command.
class textmsgListener
{
public:
    virtual ~textmsgListener() = default;
    virtual void textMessageResult (int pendingCommand, int buttonId) = 0;
};

// The question and name dialog of the arrangement pages: a prompt (on one
// line, or, for a long message without a field, on the lines down to the
// buttons, and on more where it needs them, the buttons below it), an
// optional one-line text field and up to three answer buttons. It covers its
// page while it asks, swallowing clicks on its background, and reports the
// answer with the command that asked; hiding it is the page's work. Tab goes
// round its field and buttons only.
class TextInputCont : public juce::Component,
                      public LibButListener,
                      public juce::ChangeBroadcaster
{
public:
    enum Answer : int { no = 1200, ok = 1201, cancel = 1202 };

    TextInputCont();

    void addListener (textmsgListener* listener) { listeners.add (listener); }

    // Sets the prompt, the field's text and the pending command; each button
    // with a caption shows it, one without is hidden. Neither shows the dialog
    // nor touches the field's visibility.
    void ask (const juce::String& prompt, const juce::String& text, const juce::String& cancelCaption,
              const juce::String& okCaption, const juce::String& noCaption, int pendingCommand);

    // What a page does to put a question: the field shown or hidden, the
    // dialog over the page's whole area, visible, then ask. A shown field
    // takes the keyboard with its text selected, so typing replaces it;
    // without one the dialog takes it. Return answers as OK does (as the
    // button that has the keyboard, once Tab gave it one), Escape as the
    // cancel button does.
    void askOver (juce::Component& page, bool withTextField, const juce::String& prompt, const juce::String& text,
                  const juce::String& cancelCaption, const juce::String& okCaption, const juce::String& noCaption,
                  int pendingCommand);

    // Hidden and parked out of the way until the next question.
    void dismiss();

    void mouseDown (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent&) override {}
    void paint (juce::Graphics&) override;
    // Escape answers as CANCEL does (as the lone OK of a message), Return as
    // OK or YES where no button has the keyboard (a button takes its own
    // Return); other keys go on to the page.
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;
    void libButClicked (LibBut* button, int id) override;

    // Tells the listeners that this answer was given, as a press of its button does.
    void answer (int answerId);

    juce::TextEditor textField;
    juce::Colour background { 0xff191919 };
    int pendingCommand = 0;
    LibBut okButton { "OK", ok };
    LibBut cancelButton { "Cancel", cancel };
    LibBut noButton { "NO", no };
    juce::Label promptLabel;

private:
    KitListenerArray<textmsgListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextInputCont)
};
