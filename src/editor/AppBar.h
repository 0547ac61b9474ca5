#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/AppSetBarBut.h"
#include "editor/WinMovCan.h"
#include "kit/StsBut.h"

// The strip of page tabs across the top of the editor. It acts on nothing
// itself: it keeps the code of the last tab pressed (or 128 for the settings
// button, 123 for a drag on its own surface) in reportedId and sends a change
// message, which MainComp answers. Of two reports before the answer only the
// later one is seen.
class AppBar : public juce::Component,
               public juce::ChangeBroadcaster,
               public stsbutListener,
               public juce::ChangeListener
{
public:
    AppBar();
    ~AppBar() override;

    void mouseMove (const juce::MouseEvent&) override {}
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void stsbutClicked (StsBut* source, int id) override;

    // The tabs' places in `tabs`, in the order they were made.
    enum TabIndex { programTab, multiTab, midiTab, keysTab, mixerTab, controlsTab, aboutTab, tabCount };

    static constexpr int width = 1028, height = 64;
    static constexpr int tabFaceHeight = 20;
    static constexpr int settingsButtonSize = 36;

    juce::OwnedArray<StsBut> tabs;
    std::unique_ptr<AppSetBarBut> settingsButton;
    std::unique_ptr<WinMovCan> windowTools;
    int reportedId = 0;
    juce::Point<int> pressPos, dragPos;

    // The right edge of the last tab, in the bar's own coordinates.
    static int tabsRight();

private:
    void report (int code);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AppBar)
};
