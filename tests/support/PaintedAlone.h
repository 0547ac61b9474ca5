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
