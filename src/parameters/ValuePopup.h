#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The look of the value menus and the editor's other menus: white text on
// black, white on grey for the highlighted item. The caller owns the result and
// keeps it alive until every menu using it has closed.
juce::LookAndFeel* makePopupMenuLookAndFeel();

// Item ids of a value menu are the value plus this; a menu closed without a
// choice yields its negative.
constexpr int valueMenuIdOffset = 1000;
