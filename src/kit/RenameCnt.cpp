#include "kit/RenameCnt.h"
#include "kit/KitFont.h"
#include "kit/StsBut.h"

namespace
{
    const juce::Colour boxColour (0xff221414);
    const juce::Colour highlightColour (0x40ffffff);
}

void RenameCnt::paint (juce::Graphics& g)
{
    g.fillAll (boxColour);
}

RenamePanel::RenamePanel (const juce::String& name)
    : box (std::make_unique<RenameCnt>())
{
    box->setSize (216, 43);

    editor = &box->adopt (std::make_unique<juce::TextEditor>());
    editor->setBounds (0, 0, 216, 24);
    editor->setFont (arialFont (14.0f));
    editor->setMultiLine (false);
    editor->setColour (juce::TextEditor::highlightColourId, highlightColour);
    editor->setInputRestrictions (longestName);
    editor->setText (name.substring (0, longestName), false);

    okButton = &box->adopt (std::make_unique<StsBut> ("OK", okId, false, 20, 12.0f));
    okButton->place ({ 166, 26, 50, 18 });
    cancelButton = &box->adopt (std::make_unique<StsBut> ("Cancel", cancelId, false, 20, 12.0f));
    cancelButton->place ({ 0, 26, 50, 18 });
}
