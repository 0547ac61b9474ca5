/*
 * Holds the bottom strip's status text and a hidden note player built for the controller. paint
 * draws the text only when it is not empty.
 */
#include "editor/AppFoot.h"

AppFoot::AppFoot (MidiCntrState& controller)
    : keyPlayer (std::make_unique<KeyPlayClass> (&controller))
{
    addChildComponent (*keyPlayer);
}

void AppFoot::showStatus (const juce::String& text)
{
    statusText = text;
    // Only the text's box is repainted: 500 wide and 14 tall from y 3 at the default settings.
    repaint (textX, textY - 2, textBoxWidth, textSize + 4);
}

void AppFoot::paint (juce::Graphics& g)
{
    if (statusText.isEmpty())
        return;

    g.setColour (juce::Colours::white);
    g.setFont (juce::Font ("Arial", (float) textSize + 1.0f, juce::Font::plain));
    g.drawText (statusText, textX, textY - 2, textBoxWidth, textSize + 4, juce::Justification::centredLeft, false);
}
