#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Fits the window that a content comes to be shown in onto the screen
// (WindowOnScreen) until the window first shows, before the screen draws it:
// a window that another party built and placed at the content's size (the
// Standalone's) may otherwise open larger than the screen, its title bar
// above it. Later shows and sizes are the user's.
class FitOnFirstShow : private juce::ComponentListener
{
public:
    FitOnFirstShow (juce::Component& content, juce::Point<int> smallestContent);
    ~FitOnFirstShow() override;

private:
    void componentParentHierarchyChanged (juce::Component&) override;
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;
    void componentVisibilityChanged (juce::Component&) override;
    void watch (juce::Component* newWindow);
    void fit();

    juce::Component& content;
    const juce::Point<int> smallestContent;
    juce::Component::SafePointer<juce::Component> window;
    bool fitted = false, fitting = false;

    JUCE_DECLARE_NON_COPYABLE (FitOnFirstShow)
};
