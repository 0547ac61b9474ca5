#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class FeelAndLook;
class StsBut;

// Where the pieces a list page draws behind its controls stand: its frame
// (none when empty), the list the border goes around, and the display the black
// backdrop of backdropSize is centred on.
struct SelectorPanel
{
    juce::Colour background;
    juce::Rectangle<int> frame, list, display;
    juce::Point<int> backdropSize;
};

// Fills the page, then draws the frame, the list's border, the backdrop and the
// shadows of the visible buttons, in that order: later shadows darken earlier ones.
void paintSelectorPanel (juce::Graphics& g, FeelAndLook& look, const SelectorPanel& panel,
                         const juce::Array<const StsBut*>& buttons);
