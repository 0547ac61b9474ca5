/*
 * Shows a question panel over a page: a prompt, an optional one-line field and up to three answer
 * buttons. askOver sizes the panel to the page, brings it forward and hands on to ask, which sets
 * the prompt, the text, the pending command and the button captions, then lays everything out.
 * Button clicks, Return and Escape from the field, and keys reaching keyPressed all end in answer,
 * which tells the listeners the pending command and the button's id. dismiss hides the panel and
 * moves it out of the way.
 */
#include "arrangements/TextInputCont.h"

#include "kit/DialogKeys.h"
#include "kit/LabelFit.h"
#include "kit/TextFieldFocus.h"

namespace
{
    constexpr int fieldWidth = 280, fieldY = 64, fieldHeight = 24;
    constexpr int promptX = 20, promptY = 24, promptHeight = 30;
    constexpr int buttonsY = 116, buttonPitch = 120, promptGap = 8;
    constexpr int threeButtonsWidth = 340, twoButtonsWidth = 220;
    // Lies wholly at negative coordinates, outside any page's area, so the hidden panel covers
    // nothing there.
    const juce::Rectangle<int> parked (-100, -100, 50, 50);
}

TextInputCont::TextInputCont()
{
    // Every button starts hidden; only OK is shown by default, and ask decides the rest from its
    // captions.
    for (auto* button : { &okButton, &cancelButton, &noButton })
    {
        addChildComponent (*button);
        button->addListener (this);
        letTabReach (*button);
    }

    keepTabWithin (*this);

    okButton.setVisible (true);

    textField.setMultiLine (false, false);
    textField.setReturnKeyStartsNewLine (false);
    textField.setReadOnly (false);
    addAndMakeVisible (textField);

    // The keys come as messages after the key press: the question may have
    // been answered with a button meanwhile.
    const auto answerShown = [this] (LibBut& button)
    {
        if (isVisible() && button.isVisible())
            answer (button.id);
    };
    // From the field, Escape answers only while the cancel button shows; unlike keyPressed, it
    // does not fall back to OK.
    textField.onReturnKey = [this, answerShown] { answerShown (okButton); };
    textField.onEscapeKey = [this, answerShown] { answerShown (cancelButton); };

    promptLabel.setFont (juce::Font (27.0f, juce::Font::plain));
    promptLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    promptLabel.setJustificationType (juce::Justification::centred);
    promptLabel.setEditable (false);
    addAndMakeVisible (promptLabel);

    // A placeholder size; askOver sets the bounds to the page's area.
    setSize (600, 400);
}

void TextInputCont::ask (const juce::String& prompt, const juce::String& text, const juce::String& cancelCaption,
                         const juce::String& okCaption, const juce::String& noCaption, int command)
{
    promptLabel.setText (prompt, juce::dontSendNotification);
    textField.setText (text, false);
    pendingCommand = command;

    const std::pair<LibBut*, const juce::String*> captions[] { { &cancelButton, &cancelCaption },
                                                               { &okButton, &okCaption },
                                                               { &noButton, &noCaption } };
    // An empty caption hides its button and leaves its old caption in place; for example, an empty
    // noCaption gives the two-button layout.
    for (auto [button, caption] : captions)
    {
        if (caption->isNotEmpty())
            button->caption = *caption;

        button->setVisible (caption->isNotEmpty());
    }

    // Called directly because button visibility and the prompt change the layout even when the
    // size stays the same.
    resized();
}

void TextInputCont::askOver (juce::Component& page, bool withTextField, const juce::String& prompt, const juce::String& text,
                             const juce::String& cancelCaption, const juce::String& okCaption, const juce::String& noCaption,
                             int command)
{
    // Set before ask, since resized only lets the prompt wrap when the field is hidden.
    textField.setVisible (withTextField);
    setBounds (page.getLocalBounds());
    setVisible (true);
    // Brings the panel forward without taking focus; the focus is taken explicitly below.
    toFront (false);
    ask (prompt, text, cancelCaption, okCaption, noCaption, command);

    if (withTextField)
        takeKeyboardWithTextSelected (textField);
    else
        takeKeyboardIfShowing (*this);
}

bool TextInputCont::keyPressed (const juce::KeyPress& key)
{
    if (! isVisible())
        return false;

    if (tabIntoDialog (*this, key))
        return true;

    LibBut* answering = nullptr;

    // With the cancel button hidden (a message with a lone OK), Escape answers as OK.
    if (key == juce::KeyPress::escapeKey)
        answering = cancelButton.isVisible() ? &cancelButton : &okButton;
    else if (key == juce::KeyPress::returnKey)
        answering = &okButton;

    // A hidden button cannot answer, so the key goes on to the page.
    if (answering == nullptr || ! answering->isVisible())
        return false;

    answer (answering->id);
    return true;
}

void TextInputCont::dismiss()
{
    setVisible (false);
    setBounds (parked);
}

void TextInputCont::paint (juce::Graphics& g)
{
    g.fillAll (background);
}

void TextInputCont::resized()
{
    const int w = getWidth();
    textField.setBounds ((w - fieldWidth) / 2, fieldY, fieldWidth, fieldHeight);

    // A message too long for one line (a file and its backup named) takes
    // the lines down to the buttons where no field stands, so that it shows
    // whole; one that several messages make up takes more lines where it
    // needs them, and the buttons go below it.
    const int promptWidth = w - 2 * promptX;
    const auto textWidth = (float) (promptWidth - promptLabel.getBorderSize().getLeftAndRight());
    const bool wraps = ! textField.isVisible()
                    && promptLabel.getFont().getStringWidthFloat (promptLabel.getText()) > textWidth;
    // At width 600, promptWidth is 560; a wrapping prompt reaches down to 108 (84 px tall), and a
    // plain one ends at 54.
    int promptBottom = wraps ? buttonsY - promptGap : promptY + promptHeight;

    if (wraps)
    {
        const int lineHeight = juce::roundToInt (std::ceil (promptLabel.getFont().getHeight()));

        // Grows one line at a time while the text is cut, stopping when one more line would push
        // the buttons past the bottom.
        while (! labelShowsWhole (promptLabel, promptWidth, promptBottom - promptY)
               && promptBottom + lineHeight + promptGap + LibBut::placedHeight <= getHeight())
            promptBottom += lineHeight;
    }

    promptLabel.setBounds (promptX, promptY, promptWidth, promptBottom - promptY);
    // Buttons sit at 116 unless a grown prompt pushes them lower.
    const int buttonsTop = juce::jmax (buttonsY, promptBottom + promptGap);
    int left;

    if (noButton.isVisible())
    {
        // At width 600, left is 130: Cancel at 130, NO at 250, OK at 370. With two buttons, left
        // is 190: Cancel at 190 and OK at 310.
        left = (w - threeButtonsWidth) / 2;
        okButton.setBounds (left + 2 * buttonPitch, buttonsTop, LibBut::placedWidth, LibBut::placedHeight);
        noButton.setBounds (left + buttonPitch, buttonsTop, LibBut::placedWidth, LibBut::placedHeight);
    }
    else
    {
        left = (w - twoButtonsWidth) / 2;
        okButton.setBounds (left + buttonPitch, buttonsTop, LibBut::placedWidth, LibBut::placedHeight);
    }

    cancelButton.setBounds (left, buttonsTop, LibBut::placedWidth, LibBut::placedHeight);

    for (auto* button : { &okButton, &noButton, &cancelButton })
        button->repaint();
}

void TextInputCont::libButClicked (LibBut* button, int)
{
    answer (button->id);
}

void TextInputCont::answer (int answerId)
{
    // An answer may end the page, and the dialog with it, while a listener
    // waits in a file chooser: then no one else is told.
    juce::Component::SafePointer<TextInputCont> alive (this);
    // Copied first, because a listener may ask a new question, and ask resets pendingCommand;
    // later listeners must still get the command that was answered.
    const int command = pendingCommand;

    listeners.callInReverseWhileAlive ([&alive, command, answerId] (textmsgListener& listener)
    {
        listener.textMessageResult (command, answerId);
        return alive != nullptr;
    });
}
