#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "kit/KitEvents.h"

class LibBut;

// Told the button and its id the moment a library button is pressed.
class LibButListener
{
public:
    virtual ~LibButListener() = default;
    virtual void libButClicked (LibBut* button, int id) = 0;
};

// The picture button of the library manager window and its pages: a dark body
// 100 pixels wide with its end cap at the right edge, and the caption over
// both. It has no pressed or hover look; pages hide what does not apply. In
// a dialog that Tab goes round, it shows when it has the keyboard, and Space
// or Return presses it.
class LibBut : public juce::Component
{
public:
    LibBut (const juce::String& caption, int id);

    void addListener (LibButListener* listener) { listeners.add (listener); }

    // Calls every listener with this button and its id, last registered first;
    // stops if a listener deleted the button.
    void notifyListeners();

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}
    bool keyPressed (const juce::KeyPress&) override;
    void focusGained (FocusChangeType) override { repaint(); }
    void focusLost (FocusChangeType) override   { repaint(); }

    static constexpr int bodyWidth = 100, pictureHeight = 24, capWidth = 5;
    static constexpr int placedWidth = 100, placedHeight = 34;

    juce::String caption;
    int id;
    float fontHeight = 12.0f;
    juce::Image bodyImage, capImage;

private:
    KitListenerArray<LibButListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibBut)
};
