#pragma once

#include <optional>

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

// The About box: over the whole editor, a dimmed backdrop with a picture of
// the instrument, the version and three credit lines. It reports a click (or
// Escape or Return), and the end of its display time when it has one, by a
// change message; its owner closes it. Where a click closed it is kept: the
// box lies over the bar, whose tabs the user still sees.
class AboutPanel : public juce::Component,
                   public juce::ChangeListener,
                   public juce::ChangeBroadcaster,
                   public juce::Timer
{
public:
    // durationMs 0: shown until clicked.
    AboutPanel (MidiCntrState* controller, int durationMs);
    ~AboutPanel() override;

    void mouseDown (const juce::MouseEvent&) override;

    // Escape, and Return, report as a click does; other keys go on.
    bool keyPressed (const juce::KeyPress&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}
    void changeListenerCallback (juce::ChangeBroadcaster*) override {}
    void timerCallback() override;

    // Left edge of the picture in a box of the given width.
    static int pictureLeft (int boxWidth) noexcept { return (boxWidth - pictureWidth) / 2; }

    static constexpr int pictureWidth = 500, pictureHeight = 375, pictureTop = 200;
    static constexpr int creditBaselines[] = { 596, 612, 628 };
    static const char* const creditLines[3];

    MidiCntrState* const controller;
    juce::Image picture;
    juce::Label versionLabel;
    bool timerRunning = false;

    // Where the click that reported landed, in the box's own pixels; none
    // for a key or the end of the display time.
    std::optional<juce::Point<int>> pressedAt;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutPanel)
};
