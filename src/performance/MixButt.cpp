/*
 * Builds one row-mode name slot per channel at 61-pixel steps, below an 18-pixel band, then paints
 * the dividers and "Chn. n" labels into that band above them.
 */
#include "performance/MixButt.h"

MixButt::MixButt()
{
    for (int channel = 0; channel < channelCount; ++channel)
    {
        auto* slot = slots.add (std::make_unique<NameSlot> (NameSlot::rowMode, channel));
        slot->setBounds (pitch * channel, 18, NameSlot::rowWidth, NameSlot::rowHeight);
        addAndMakeVisible (slot);
    }

    setSize (944, height);
}

void MixButt::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff5b5b5b));
    g.drawLine (0.0f, 0.0f, (float) getWidth(), 0.0f);
    for (int i = 0; i < channelCount; ++i)
    {
        // Each divider sits one pixel left of its column: channel 2's is at x = 121.
        const auto x = (float) (pitch * i - 1);
        g.drawLine (x, 0.0f, x, (float) height);
    }

    g.setFont (juce::Font ("Arial", 11.0f, juce::Font::plain));
    g.setColour (juce::Colour (0xffcccccc));
    // Labels count from 1, so channel 0's column reads "Chn. 1".
    for (int n = 1; n <= channelCount; ++n)
        g.drawText ("Chn. " + juce::String (n), pitch * (n - 1) - 1, 2, NameSlot::rowWidth, 14,
                    juce::Justification::centred, true);
}
