/*
 * Fits a top-level window into the usable area of its screen. fit measures the frame, which is the
 * system decoration plus the gap between the window's edge and its content, and finds the screen
 * area with usableAreaFor. fittedBounds then works out the new outer bounds as pure geometry. fit
 * applies the result by resizing the content and moving the window.
 */
#include "editor/WindowOnScreen.h"

juce::Rectangle<int> WindowOnScreen::fittedBounds (juce::Rectangle<int> window, juce::BorderSize<int> frame,
                                                   juce::Point<int> smallestContent, juce::Rectangle<int> area)
{
    const auto content = frame.subtractedFrom (window);
    const auto room = frame.subtractedFrom (area);
    // Example: content 1200 wide, room 1000 and smallest 800 gives 1000; with room 600 the
    // smallest content width 800 wins even though it overflows.
    const int width = juce::jmax (smallestContent.x, juce::jmin (content.getWidth(), room.getWidth()));
    const int height = juce::jmax (smallestContent.y, juce::jmin (content.getHeight(), room.getHeight()));
    const auto fitted = frame.addedTo (juce::Rectangle<int> (width, height));

    const auto inside = [] (int start, int length, int areaStart, int areaEnd)
    {
        // The jmax keeps the upper limit at or above areaStart. Example: area 0..1000 with length
        // 1200 pins the start to 0, while length 400 and start 800 moves the start back to 600.
        return juce::jlimit (areaStart, juce::jmax (areaStart, areaEnd - length), start);
    };

    return fitted.withPosition (inside (window.getX(), fitted.getWidth(), area.getX(), area.getRight()),
                                inside (window.getY(), fitted.getHeight(), area.getY(), area.getBottom()));
}

void WindowOnScreen::fit (juce::Component& window, juce::Component& content, juce::Point<int> smallestContent)
{
    // What the window system draws around the window, where it tells.
    juce::BorderSize<int> systemFrame;

    if (auto* peer = window.getPeer())
        if (const auto frame = peer->getFrameSizeIfPresent())
            systemFrame = *frame;

    const auto contentArea = window.getLocalArea (&content, content.getLocalBounds());
    // The content's inset inside the window (title bar, border) is added to the system frame, so
    // frame spans from the outer edge to the content.
    const auto frame = systemFrame.addedTo (juce::BorderSize<int> (contentArea.getY(), contentArea.getX(),
                                                                   window.getHeight() - contentArea.getBottom(),
                                                                   window.getWidth() - contentArea.getRight()));
    // These are the on-screen bounds including what the window system draws, so screen choice and
    // fitting see the whole visible window.
    const auto outer = systemFrame.addedTo (window.getBounds());
    const auto area = usableAreaFor (outer);

    // With no screen the window is left as it is.
    if (area.isEmpty())
        return;

    const auto fitted = fittedBounds (outer, frame, smallestContent, area);
    const auto fittedContent = frame.subtractedFrom (fitted);
    content.setSize (fittedContent.getWidth(), fittedContent.getHeight());
    // The component's position lies inside the system frame, so the frame is taken back off the
    // fitted outer bounds.
    window.setTopLeftPosition (systemFrame.subtractedFrom (fitted).getPosition());
}

juce::Rectangle<int> WindowOnScreen::usableAreaFor (juce::Rectangle<int> window)
{
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (window);
    return display != nullptr ? display->userArea : juce::Rectangle<int>();
}
