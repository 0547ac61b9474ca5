/*
 * Draws the window-button strip and turns mouse events on it into button codes. Mouse moves light
 * the zone under the pointer through light, which repaints only when the lit button changes. A
 * press records the zone's code, and a release reports a code to the listeners through report.
 * Paint draws the strip picture and then overlays the lit button's slice taken from the hover
 * picture. When the two flags disagree, every handler does nothing.
 */
#include "editor/WinMovCan.h"
#include "kit/BuiltInPicture.h"

#include "BinaryData.h"
#include "editor/EditorCode.h"

WinMovCan::WinMovCan (bool threeZones, bool threeShown)
    : hasThreeZones (threeZones), threeZonesShown (threeShown),
      stripImage (builtInPicture (BinaryData::window_buttons_png, BinaryData::window_buttons_pngSize)),
      hoverImage (builtInPicture (BinaryData::window_buttons_marked_png, BinaryData::window_buttons_marked_pngSize))
{
    setSize (70, 22);
}

int WinMovCan::zoneCodeAt (int x) noexcept
{
    // Example: x = 10 and any negative x give close, x = 18 through 34 give minimise, and x = 35
    // or more gives full screen.
    if (x < minimiseX)
        return EditorCode::closeWindow;

    return x <= fullScreenX ? EditorCode::minimiseWindow : EditorCode::fullScreenWindow;
}

void WinMovCan::light (int code)
{
    const bool close = code == EditorCode::closeWindow;
    const bool minimise = code == EditorCode::minimiseWindow;
    const bool fullScreen = code == EditorCode::fullScreenWindow;

    // mouseMove fires on every pixel of movement, so the repaint happens only when a different
    // button becomes lit.
    if (close == hoverClose && minimise == hoverMinimise && fullScreen == hoverFullScreen)
        return;

    hoverClose = close;
    hoverMinimise = minimise;
    hoverFullScreen = fullScreen;
    repaint();
}

void WinMovCan::mouseMove (const juce::MouseEvent& e)
{
    // With mixed flags neither branch runs and nothing is lit.
    if (showsThreeButtons())
        light (zoneCodeAt (e.x));
    else if (showsCloseOnly())
        light (EditorCode::closeWindow);
}

void WinMovCan::mouseExit (const juce::MouseEvent&)
{
    // Leaving the strip clears every button whatever was lit.
    hoverClose = hoverMinimise = hoverFullScreen = false;
    repaint();
}

void WinMovCan::mouseDown (const juce::MouseEvent& e)
{
    if (showsThreeButtons())
        pressedCode = zoneCodeAt (e.x);
    else if (showsCloseOnly())
        pressedCode = EditorCode::closeWindow;
}

void WinMovCan::mouseUp (const juce::MouseEvent& e)
{
    if (showsCloseOnly())
    {
        // The close button closes wherever the release lands.
        releasedCode = EditorCode::closeWindow;
        report (releasedCode);
        return;
    }

    // Mixed flags reach this point and release nothing.
    if (! showsThreeButtons())
        return;

    // The right and bottom edges count as inside, so e.x == getWidth() (70) still resolves through
    // zoneCodeAt to full screen.
    const bool inside = e.x >= 0 && e.x <= getWidth() && e.y >= 0 && e.y <= getHeight();

    if (! inside)
        return;

    releasedCode = zoneCodeAt (e.x);

    // A release over another button than the one pressed is a change of mind.
    if (releasedCode == pressedCode)
        report (releasedCode);
}

void WinMovCan::report (int code)
{
    listeners.callInReverse ([code] (winToolListener& l) { l.winToolClicked (code); });
}

void WinMovCan::paint (juce::Graphics& g)
{
    const auto drawPart = [&] (const juce::Image& picture, int sourceX)
    {
        // Copies a buttonWidth-wide column of the picture starting at sourceX to the same x in the
        // strip, pictureTop down, unscaled.
        g.drawImage (picture, sourceX, pictureTop, buttonWidth, pictureHeight, sourceX, 0, buttonWidth, pictureHeight);
    };

    if (showsThreeButtons())
    {
        g.drawImageAt (stripImage, 0, pictureTop);

        if (hoverClose)           drawPart (hoverImage, closeX);
        else if (hoverMinimise)   drawPart (hoverImage, minimiseX);
        else if (hoverFullScreen) drawPart (hoverImage, fullScreenX);
    }
    else if (showsCloseOnly())
    {
        // Close alone shows only the close slice of the strip picture, not the whole strip.
        drawPart (stripImage, closeX);

        if (hoverClose)
            drawPart (hoverImage, closeX);
    }
}
