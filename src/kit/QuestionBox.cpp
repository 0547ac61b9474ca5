/*
 * Lays out, paints and runs the question box. The constructor breaks the text into glyph lines
 * once and sizes the box to hold them. resized places the two buttons along the bottom, and ask
 * puts the box on the desktop and runs its modal loop. A button click ends that loop with the
 * button's answer, and keyPressed routes Tab and the dialog keys to the buttons.
 */
#include "kit/QuestionBox.h"

#include "kit/DialogKeys.h"
#include "kit/KeyboardComesBack.h"
#include "kit/KitFont.h"
#include "kit/WarningSign.h"

namespace
{
    const juce::Colour boxColour (0xff191919), edgeColour (0xff7e7e7e);
    const juce::Colour titleColour (juce::Colours::white), textColour (0xffc8c8c8);

    constexpr int boxWidth = 480, margin = 20, edge = 1;
    constexpr int signSide = 44, titleGap = 14, textGap = 14;
    constexpr int buttonWidth = 130, buttonHeight = 30, buttonFaceHeight = 26, buttonGap = 20, buttonsGap = 20;
    constexpr float titleFontHeight = 19.0f, textFontHeight = 15.0f, buttonFontHeight = 13.0f;

    // The text starts below the sign, 20 + 44 + 14 = 78 pixels from the top, and is 480 - 40 = 440
    // pixels wide.
    constexpr int textTop = margin + signSide + textGap;
    constexpr int textWidth = boxWidth - 2 * margin;
}

QuestionBox::QuestionBox (const juce::String& titleText, const juce::String& questionText, const juce::String& leaveCaption,
                          const juce::String& goOnCaption, Answer answerByDefault)
    : title (titleText), text (questionText), byDefault (answerByDefault),
      leaveButton (leaveCaption, leaveAsIs, false, buttonFaceHeight, buttonFontHeight),
      goOnButton (goOnCaption, goOn, false, buttonFaceHeight, buttonFontHeight)
{
    const auto font = arialFont (textFontHeight);
    // The first baseline is textTop plus the ascent, so the tops of the first line's glyphs land
    // near textTop.
    textLines.addJustifiedText (font, text, (float) margin, (float) textTop + font.getAscent(), (float) textWidth,
                                juce::Justification::left);
    // The max keeps the text's bottom from rising above textTop, as an empty text's bounding box
    // would.
    const auto textBottom = juce::jmax ((float) textTop, textLines.getBoundingBox (0, -1, false).getBottom());

    for (auto* button : { &leaveButton, &goOnButton })
    {
        addAndMakeVisible (*button);
        button->addListener (this);
        letTabReach (*button);
    }

    setWantsKeyboardFocus (true);
    keepTabWithin (*this);
    // The height is the text's bottom rounded up, then the gap, the button row and the margin: a
    // text ending at 120.3 gives 121 + 20 + 30 + 20 = 191.
    setSize (boxWidth, (int) std::ceil (textBottom) + buttonsGap + buttonHeight + margin);
}

QuestionBox::Answer QuestionBox::ask()
{
    // It is held for the whole of ask, so it is destroyed on return, after the box has been
    // hidden.
    const KeyboardComesBack afterTheBox;

    setAlwaysOnTop (true);
    addToDesktop (juce::ComponentPeer::windowHasDropShadow);
    centreWithSize (getWidth(), getHeight());
    setVisible (true);
    enterModalState (true);
    keyboard.take (*this);

    const int answer = runModalLoop();
    setVisible (false);
    // Any result other than goOn counts as leaveAsIs, including the result of a loop ended from
    // outside.
    return answer == goOn ? goOn : leaveAsIs;
}

juce::Rectangle<float> QuestionBox::signArea() const
{
    return { (float) margin, (float) margin, (float) signSide, (float) signSide };
}

juce::Rectangle<int> QuestionBox::titleArea() const
{
    const int left = margin + signSide + titleGap;
    return { left, margin, getWidth() - margin - left, signSide };
}

void QuestionBox::resized()
{
    const int top = getHeight() - margin - buttonHeight;
    // The pair is centred: (480 - 260 - 20) / 2 = 100, so the buttons stand at x 100 and x 250.
    const int left = (getWidth() - 2 * buttonWidth - buttonGap) / 2;
    leaveButton.place ({ left, top, buttonWidth, buttonHeight });
    goOnButton.place ({ left + buttonWidth + buttonGap, top, buttonWidth, buttonHeight });
}

void QuestionBox::paint (juce::Graphics& g)
{
    g.fillAll (boxColour);
    g.setColour (edgeColour);
    g.drawRect (getLocalBounds(), edge);

    paintWarningSign (g, signArea());

    g.setColour (titleColour);
    g.setFont (arialFont (titleFontHeight, true));
    g.drawFittedText (title, titleArea(), juce::Justification::centredLeft, 2);

    g.setColour (textColour);
    textLines.draw (g);
}

bool QuestionBox::keyPressed (const juce::KeyPress& key)
{
    if (tabIntoDialog (*this, key))
        return true;

    // The leave button is always passed first. The button passed second follows the default
    // answer.
    return answerDialogKey (key, &leaveButton, byDefault == goOn ? &goOnButton : &leaveButton);
}

void QuestionBox::stsbutClicked (StsBut* button, int)
{
    // Only a box still in its modal state answers, so a click that comes after the loop has ended
    // does nothing.
    if (isCurrentlyModal (false))
        exitModalState (button == &goOnButton ? goOn : leaveAsIs);
}
