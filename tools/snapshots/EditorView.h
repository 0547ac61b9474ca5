#pragma once

#include <functional>
#include <juce_core/juce_core.h>

class MainComp;
class SnapshotSheet;

// Opens a window of the given size on the run's instance, lets the content
// take what the controller queued for it (the device state), arranges it and
// adds it whole to the sheet under its own section.
void addEditorView (SnapshotSheet& sheet, const juce::String& label, int w, int h,
                    const std::function<void (MainComp&)>& arrange = {});
