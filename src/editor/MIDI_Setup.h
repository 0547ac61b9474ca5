#pragma once

#include <array>
#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/EditorListeners.h"
#include "editor/MIDI_Sync.h"
#include "editor/MidiPageSettings.h"
#include "kit/Check_But.h"
#include "kit/StsBut.h"
#include "kit/StsLabel.h"

// The MIDI page: a panel over the dimmed editor with the MIDI input and output
// fields, the four options, the device state line, the latency settings panel,
// OK and RECEIVE DATA. It applies nothing itself: every action goes to its
// listeners as a MidiSetupCommand with its value. Message thread only.
class MIDI_Setup : public juce::Component,
                   public stsbutListener,
                   public juce::ChangeListener
{
public:
    MIDI_Setup();
    ~MIDI_Setup() override;

    // Under the page's lock; a listener already there is not added again.
    void addListener (MIDI_SetupListener* listener);

    // The choices of the two fields: "NONE", then the devices in the system's order.
    void setDeviceNames (const juce::StringArray& inputs, const juce::StringArray& outputs);

    // The field's menu of devices (300 input, 302 output); none while the only choice is "NONE".
    void showPortMenu (int code);

    void mouseDown (const juce::MouseEvent&) override;
    // The bar it dims stays in reach: a press there goes to the bar's tabs.
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void stsbutClicked (StsBut* button, int id) override;

    // The input field, in page coordinates; the output field lies fieldGap lower.
    juce::Rectangle<int> inputField() const   { return { panelRect.getX() + 20, panelRect.getY() + 60, 290, 24 }; }
    juce::Rectangle<int> outputField() const  { return inputField().translated (0, fieldGap); }

    static constexpr int fieldGap = 50;

    const juce::Rectangle<int> panelRect { 20, 120, 740, 260 };
    StsLabel statusLabel;
    MIDI_Sync latencyPanel;
    juce::StringArray inputChoices { "NONE" }, outputChoices { "NONE" };
    int inputIndex = 0, outputIndex = 0;
    bool inputOpenShown = false, outputOpenShown = false;
    Check_But clockBox, programChangeBox, hostThruBox, inputThruBox;
    StsBut okButton { "OK", 1111, false, 20, 12.0f };
    StsBut receiveButton { "RECEIVE DATA", 999, false, 20, 12.0f };

private:
    struct Option
    {
        Check_But& box;
        int code;
    };

    std::array<Option, 4> optionBoxes() noexcept;

    // Every listener, last registered first, with no lock held. Stops if a listener deleted the page.
    void tellListeners (int code, int value);
    void paintField (juce::Graphics&, juce::Rectangle<int> field, const juce::String& text, bool open) const;

    juce::CriticalSection listenerLock;
    juce::Array<MIDI_SetupListener*> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MIDI_Setup)
};
