#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "arrangements/Lib_Manager_Comp.h"
#include "kit/KeyboardAsShown.h"

class VelmarAudioProcessor;

// The library manager: a second top-level window of the editor, 900 x 620
// where the screen has room for it (the content is drawn smaller in a
// smaller window), without title bar or border, always on top. Its content
// does all the work.
class Lib_Manager_Win : public juce::DocumentWindow
{
public:
    // On the desktop, centred in the screen's usable area, not yet shown: the
    // editor listens to the content first, then calls showOnTop.
    explicit Lib_Manager_Win (VelmarAudioProcessor&);
    ~Lib_Manager_Win() override;

    // Always on top, visible, with the keyboard: Escape closes it and the
    // computer keyboard plays from its note player, without a click first.
    void showOnTop();

    // In front of every other window again, with the keyboard.
    void bringToFront();

    void paint (juce::Graphics&) override {}
    void resized() override;
    juce::BorderSize<int> getBorderThickness() override { return {}; }

    // A close asked by the desktop goes the way of the close control.
    void closeButtonPressed() override;

    Lib_Manager_Comp* content = nullptr;

private:
    KeyboardAsShown keyboard { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Lib_Manager_Win)
};
