#pragma once

#include <juce_core/juce_core.h>

class BankStore;
class LCD_Comp;

// Shows a stored object on a page's display: its number, the category and
// sub-type bytes of its head (0 and 0 for an object too short to hold them),
// its name and its program category, then the given third line.
void showStoredObject (LCD_Comp& display, const BankStore& store, int slot, const juce::String& line3 = {});
