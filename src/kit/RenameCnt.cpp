#include "kit/RenameCnt.h"
#include "core/CharacterCode.h"
#include "kit/DialogKeys.h"
#include "kit/KitFont.h"
#include "kit/StsBut.h"

namespace
{
    const juce::Colour boxColour (0xff221414);
    const juce::Colour highlightColour (0x40ffffff);

    // The editor's line, then, a gap below, the buttons as tall as their face:
    // the box ends where they do, so it holds them whole.
    constexpr int boxWidth = 216, editorHeight = 24, buttonTop = editorHeight + 2;
    constexpr int buttonWidth = 50, buttonFaceHeight = 20, buttonHeight = buttonFaceHeight;
}

void RenameCnt::paint (juce::Graphics& g)
{
    g.fillAll (boxColour);
}

RenamePanel::RenamePanel (const juce::String& name)
    : box (std::make_unique<RenameCnt>())
{
    box->setSize (boxWidth, buttonTop + buttonHeight);

    editor = &box->adopt (std::make_unique<juce::TextEditor>());
    editor->setBounds (0, 0, boxWidth, editorHeight);
    editor->setFont (arialFont (14.0f));
    editor->setMultiLine (false);
    editor->setColour (juce::TextEditor::highlightColourId, highlightColour);
    // It takes what a name sent to the instrument keeps, and proposes the name
    // as it would be sent, without padding: what it shows is what is written.
    editor->setInputRestrictions (longestName, charactersFromTo (firstNameCode, lastSentNameCode));
    editor->setText (nameAsKept (name, longestName, lastSentNameCode), false);

    okButton = &box->adopt (std::make_unique<StsBut> ("OK", okId, false, buttonFaceHeight, 12.0f));
    okButton->place ({ boxWidth - buttonWidth, buttonTop, buttonWidth, buttonHeight });
    cancelButton = &box->adopt (std::make_unique<StsBut> ("Cancel", cancelId, false, buttonFaceHeight, 12.0f));
    cancelButton->place ({ 0, buttonTop, buttonWidth, buttonHeight });

    letTabReach (*okButton);
    letTabReach (*cancelButton);
}
