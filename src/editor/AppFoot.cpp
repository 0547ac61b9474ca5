#include "editor/AppFoot.h"

AppFoot::AppFoot (MidiCntrState& controller)
    : keyPlayer (std::make_unique<KeyPlayClass> (&controller))
{
    setOpaque (true);
    addChildComponent (*keyPlayer);
}

void AppFoot::showStatus (const juce::String& text)
{
    statusText = text;
    repaint (textX, textY - 2, textBoxWidth, textSize + 4);
}

void AppFoot::paint (juce::Graphics& g)
{
    // Opaque: the keyboard slid down by its handle passes behind the strip.
    g.fillAll (juce::Colour (0xff191919));

    if (statusText.isEmpty())
        return;

    g.setColour (juce::Colours::white);
    g.setFont (juce::Font ("Arial", (float) textSize + 1.0f, juce::Font::plain));
    g.drawText (statusText, textX, textY - 2, textBoxWidth, textSize + 4, juce::Justification::centredLeft, false);
}
