#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/EditorListeners.h"
#include "kit/KitEvents.h"
#include "kit/LCD_Comp.h"
#include "kit/StsBut.h"
#include "kit/StsGrid.h"
#include "pages/ZonesArray.h"

class MidiCntrState;

// The MULTI page: the list of the instrument's setups with its bank filters,
// a keypad to choose a setup by number, the display of the chosen setup and
// the key-zone table of the setup in edit. The page handles its own buttons
// and passes every word of its list to its StpSelListeners (the editor),
// which select, send and show the setup. Message thread only.
class StpSelClass : public juce::Component,
                    public stsbutListener,
                    public juce::ChangeListener
{
public:
    static constexpr int frameWidth = 970;
    static constexpr int lcdWidth = 280, lcdHeight = 150;
    static constexpr int buttonFaceHeight = 20;

    explicit StpSelClass (MidiCntrState* controller);
    ~StpSelClass() override;

    // Registers a listener once, under the list's lock.
    void addListener (StpSelListener* listener);

    // Shows the page at (x, y, width, height) with its parts placed in the
    // frame centred in that width. Records no page code.
    void showAt (int x, int y, int width, int height);

    // Setup n is the one in edit: its number, name and category on the
    // display, and the key zones of the setup in edit in the table.
    void showSetup (int setupNumber);

    // Where the frame's left edge lies in the page.
    int frameX() const noexcept { return (getWidth() - frameWidth) / 2; }

    void mouseDown (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override {}
    void paint (juce::Graphics&) override;
    void resized() override {}
    void stsbutClicked (StsBut* source, int id) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    MidiCntrState* const controller;
    bool shown = false;
    juce::Rectangle<int> savedBounds;
    std::unique_ptr<StsGrid> setupList;
    int objectType = 114;
    std::unique_ptr<LCD_Comp> lcd;
    std::unique_ptr<ZonesArray> zones;
    int selectedBank = 0;
    juce::OwnedArray<StsBut> bankButtons;
    juce::OwnedArray<StsBut> keypadButtons;

private:
    void buildKeypad();
    void buildBankButtons();
    void placeButtons();
    void pressBank (int index);

    juce::CriticalSection listenerLock;
    juce::Array<StpSelListener*> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StpSelClass)
};
