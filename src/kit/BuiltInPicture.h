#pragma once

#include <juce_graphics/juce_graphics.h>

// A picture built into the plug-in, decoded once per process and shared.
// Instances can be built on several host threads at once, and the framework's
// image cache starts its purge timer without holding its own lock, so every
// lookup goes through one lock of ours.
juce::Image builtInPicture (const char* data, int size);
