#pragma once

#include <vector>
#include <juce_core/juce_core.h>

class SnapshotSheet;

// The sheets of the snapshot program. A sheet is one source file of this folder
// that draws its cells and registers itself with one line at namespace scope:
//
//     static const SheetRegistration registration ("kit-controls", drawKitControls);
//
// and is written as kit-controls.png. No shared list needs editing to add one.
using SheetPainter = void (*) (SnapshotSheet&);

struct RegisteredSheet
{
    juce::String name;
    SheetPainter paint;
};

struct SheetRegistration
{
    SheetRegistration (const char* name, SheetPainter paint);
};

// Every registered sheet, ordered by name.
std::vector<RegisteredSheet> registeredSheets();
