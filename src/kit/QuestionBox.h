#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "kit/KeyboardAsShown.h"
#include "kit/StsBut.h"

// A question that holds the program until it is answered, in a window of its
// own over every other, drawn with the kit's own controls: a warning sign,
// the title beside it, the text below (broken into lines, inside a word
// where a long name leaves no other place, so that all of it shows) and two
// answer buttons under it. The first answer leaves things as they are and
// Escape gives it; Return gives the button that has the keyboard, or, where
// none has, the answer the asker made the default. Tab goes round the two
// buttons, which show it. The box grows to hold its text.
class QuestionBox : public juce::Component,
                    private stsbutListener
{
public:
    enum Answer : int { leaveAsIs = 0, goOn = 1 };

    QuestionBox (const juce::String& title, const juce::String& text, const juce::String& leaveCaption,
                 const juce::String& goOnCaption, Answer byDefault);

    // Puts the box over every window, centred on the main display, with the
    // keyboard, and waits in its modal loop for the answer. A loop ended
    // otherwise (the program asked to end meanwhile) gives leaveAsIs.
    Answer ask();

    void paint (juce::Graphics&) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override;

    // Where the sign and the title are drawn, and the text's glyphs as drawn.
    juce::Rectangle<float> signArea() const;
    juce::Rectangle<int> titleArea() const;
    juce::GlyphArrangement textGlyphs() const { return textLines; }

    const juce::String title, text;
    const Answer byDefault;
    StsBut leaveButton, goOnButton;

private:
    void stsbutClicked (StsBut* button, int id) override;

    juce::GlyphArrangement textLines;
    KeyboardAsShown keyboard { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuestionBox)
};
