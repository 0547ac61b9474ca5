#pragma once

#include <array>
#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/EditorListeners.h"
#include "kit/KitEvents.h"
#include "kit/LCD_Comp.h"
#include "kit/StsCont.h"
#include "kit/StsLabel.h"
#include "pages/ProgPanel.h"
#include "pages/ProgramPageLayout.h"

class VelmarAudioProcessor;

// The program page of one MIDI channel: the LCD with the program's number,
// name, picture, channel and engine, the channel's mixer controls and one
// control per controller that the program assigns. Organ programs get the
// organ face with drawbars and switches, every other program the synth face.
// A press on the LCD lays the program browser over the page; a right-button
// or control-held press asks for the program's virtual parameter table. Gestures become
// host parameter edits; what the controls show follows the echoes.
// Message thread only.
class PrgSelClass : public juce::Component,
                    public StsContListener,
                    public juce::ChangeListener,
                    public stsbutListener,
                    public juce::Timer
{
public:
    explicit PrgSelClass (VelmarAudioProcessor& processor);
    ~PrgSelClass() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    void stsContChanged (StsCont* source, juce::uint64 word) override;
    void timerCallback() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void stsbutClicked (StsBut* button, int id) override;

    void addListener (PrgSelListener* listener);

    // Makes the page visible for the channel at these bounds; records page 122.
    void showForChannel (int channel, int x, int y, int w, int h);

    // Shows the program when the channel is the page's, building its face.
    void showProgram (int channel, int programId);

    // A control's gesture (of `source`, when given): the value shown at once and sent to the host.
    void controlChanged (juce::uint64 word, const juce::Component* source = nullptr);

    // A row's new value, shown on the controls bound to it; a program echo of
    // the page's channel re-shows the page 50 ms after the last of a burst.
    void showParameterValue (int row, int value);

    // The shown program again, 50 ms from now (restarting a pending refresh).
    void scheduleRefresh (int channel, int programId);

    void moveLcdHome();
    void openBrowser();
    void closeBrowser();

    // Draws the background of the current kind, unless it already is.
    void layoutPage();

    VelmarAudioProcessor& processor;
    juce::Array<PrgSelListener*> listeners;
    juce::CriticalSection listenerLock;

    std::unique_ptr<ProgPanel> browser;
    bool browserOpen = false;
    bool shown = false;
    juce::Rectangle<int> savedBounds;
    bool refreshPending = false;
    int pendingChannel = 0, pendingProgram = 0;
    int channel = 0;

    std::unique_ptr<LCD_Comp> lcd;
    int lcdPressesSeen = 0, lcdContextPressesSeen = 0;
    std::unique_ptr<StsLabel> nameLabel;
    juce::OwnedArray<StsCont> controls;
    int controlCount = 0;
    juce::Array<int> controlX, controlY, controlW, controlH;
    int switchStart = ProgramPageLayout::firstSwitchSlot;
    std::array<juce::uint8, 128> ccStyles {};

    juce::Image skinPicture, organPicture, synthPicture;
    std::array<juce::Image, 3> drawbarPictures;
    juce::Image pagePicture;
    int pageKind = 0;
    int laidOutKind = -1;
    int pageWidth = 0;

    static constexpr int refreshMilliseconds = 50;
    static constexpr juce::Point<int> lcdHome { 10, 10 }, lcdOverBrowser { 360, 22 };

private:
    void buildOrganPage();
    void buildSynthPage();
    void hideAllControls();
    void setSlotBounds (int slot, juce::Rectangle<int> bounds);
    void setUpSlot (int slot, const juce::String& caption, int row, int min, int max, int style);
    void setUpChannelSlots (const std::array<ProgramPageLayout::ChannelSlot, ProgramPageLayout::channelSlotCount>&);
    void addControllerControls (bool skipFixedOrganControllers);
    void grabBackgrounds();
    void drawOrganBackground (juce::Graphics&);
    void drawOrganCaptions (juce::Graphics&);
    void drawSynthBackground (juce::Graphics&);
    void showValuesOfControls();
    juce::String valueTextOf (int row, int value) const;
    void bringToFront (juce::Component&);
    void handleKeypad (int id);
    void tellListeners (juce::uint64 word);
    void requestProgramInfo();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PrgSelClass)
};
