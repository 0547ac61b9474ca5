#pragma once

#include <functional>
#include <juce_audio_processors/juce_audio_processors.h>

// A hosted plug-in's editor on the one X screen, as the X server shows it.

// How many pixels of the area differ between two images, sampling every step-th pixel.
int differingPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area, int step);

// Pumps the message loop and reads the editor's window back from the screen
// until it shows what is awaited and has stopped changing, or the deadline
// passes: a loaded machine may take seconds to paint. The last capture is
// returned either way, for the caller to check.
juce::Image captureOnceShown (const juce::AudioProcessorEditor& editor,
                              const std::function<bool (const juce::Image&)>& shows, int deadlineMs = 30000);

bool showsMoreThanAFlatColour (const juce::Image& shown);

// Puts the editor on the desktop at the screen's corner and waits until the plug-in's own window has painted.
void putOnScreen (juce::AudioProcessorEditor& editor);
