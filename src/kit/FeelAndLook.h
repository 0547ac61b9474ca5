#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Panel, frame and backdrop painters with their pictures; built with the controller.
class FeelAndLook : public juce::Component
{
};
