#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What a component's own paint draws over a clear picture of its size,
// without its children.
inline juce::Image paintedAlone (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    component.paint (g);
    return image;
}

// The component painted whole, children too, over a background colour.
inline juce::Image paintedOver (juce::Component& component, juce::Colour background = juce::Colours::transparentBlack)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
    image.clear (image.getBounds(), background);
    juce::Graphics g (image);
    component.paintEntireComponent (g, true);
    return image;
}
