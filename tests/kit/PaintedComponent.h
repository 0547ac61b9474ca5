#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The component painted whole, at its own size, over a background colour.
inline juce::Image paintedOver (juce::Component& component, juce::Colour background = juce::Colours::transparentBlack)
{
    juce::Image canvas (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
    canvas.clear (canvas.getBounds(), background);
    juce::Graphics g (canvas);
    component.paintEntireComponent (g, true);
    return canvas;
}
