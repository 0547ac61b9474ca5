/*
 * Puts an editor on screen and polls screen captures of it until two successive captures match
 * pixel for pixel and the caller's check accepts the latest; putOnScreen runs that loop with the
 * flat-colour check.
 */
#include "EditorOnScreen.h"
#include "ScreenCapture.h"

int differingPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area, int step)
{
    int count = 0;

    // Sampling starts at the area's corner: step 8 over a 996 by 646 area compares 125 by 81, that
    // is 10,125 pixels.
    for (int y = area.getY(); y < area.getBottom(); y += step)
        for (int x = area.getX(); x < area.getRight(); x += step)
            count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;

    return count;
}

juce::Image captureOnceShown (const juce::AudioProcessorEditor& editor,
                              const std::function<bool (const juce::Image&)>& shows, int deadlineMs)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) deadlineMs;
    juce::Image previous, shown;

    do
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
        previous = shown;
        shown = captureScreenArea (editor.getScreenBounds());

        // The first pass has no previous capture, so acceptance needs at least two passes, each
        // pumping the message loop for up to 100 ms.
        const bool settled = previous.isValid() && shown.getBounds() == previous.getBounds()
                          && differingPixels (previous, shown, shown.getBounds(), 1) == 0;

        if (shown.isValid() && settled && shows (shown))
            break;
    }
    while (juce::Time::getMillisecondCounter() < deadline);

    return shown;
}

bool showsMoreThanAFlatColour (const juce::Image& shown) { return distinctColours (shown, 64) > 16; }

void putOnScreen (juce::AudioProcessorEditor& editor)
{
    editor.setTopLeftPosition (0, 0);
    editor.addToDesktop (0);
    editor.setVisible (true);
    captureOnceShown (editor, showsMoreThanAFlatColour);
}
