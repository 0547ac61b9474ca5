#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/EditorListeners.h"
#include "kit/KitEvents.h"

// A strip of round window buttons in the manner of a title bar: close,
// minimise and full screen, or close alone. The button under the mouse is lit;
// a click reports its code to the strip's listeners (122 close, 120 minimise,
// 121 full screen).
class WinMovCan : public juce::Component
{
public:
    // Both flags set: three buttons. Both clear: close alone. Mixed: the strip
    // stays blank and takes no clicks.
    WinMovCan (bool hasThreeZones, bool threeZonesShown);

    void addListener (winToolListener* listener) { listeners.add (listener); }

    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override {}
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}
    void moved() override {}

    // The code of the three-button zone under a strip x: close left of 18,
    // minimise from 18 to 34, full screen right of 34.
    static int zoneCodeAt (int x) noexcept;

    bool showsThreeButtons() const noexcept { return hasThreeZones && threeZonesShown; }
    bool showsCloseOnly() const noexcept    { return ! hasThreeZones && ! threeZonesShown; }

    static constexpr int closeX = 0, minimiseX = 18, fullScreenX = 34;
    static constexpr int buttonWidth = 16, pictureHeight = 17, pictureTop = 2;

    const bool hasThreeZones, threeZonesShown;
    juce::Image stripImage, hoverImage;
    bool hoverClose = false, hoverMinimise = false, hoverFullScreen = false;
    int pressedCode = 0, releasedCode = 0;

private:
    void light (int code);
    void report (int code);

    KitListenerArray<winToolListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WinMovCan)
};
