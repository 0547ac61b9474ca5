#pragma once

#include <juce_graphics/juce_graphics.h>

// One overview picture of the whole skin for review: every picture with its name
// and size. It is not part of the plug-in.
juce::Image makeContactSheet (const juce::Array<juce::Image>& images, const juce::StringArray& names);
