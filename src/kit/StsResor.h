#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Knob, list-bar and piano-key pictures with their painters, shared by every
// page; built with the controller, before any editor exists.
class StsResor : public juce::Component
{
};
