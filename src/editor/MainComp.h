#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/StateInterfaces.h"
#include "editor/AboutPanel.h"
#include "editor/AppBar.h"
#include "editor/AppFoot.h"
#include "editor/EditorListeners.h"
#include "kit/KitEvents.h"
#include "kit/WoodSide.h"
#include "pages/SelectorPages.h"
#include "pages/StpSelClass.h"
#include "performance/ChMixerComp.h"
#include "performance/KeyBrd.h"
#include "performance/KeysToPlayer.h"
#include "performance/kontrols.h"

class VelmarAudioProcessor;
class MidiCntrState;
class RecTrn;
class PrgSelClass;
class VinfoPclass;
class FxcSelClass;
class Lib_Manager_Win;
class MIDI_Setup;
class WriteSnd;

// The editor's content: the frame (bar, footer), the pages and the dialogs
// over them. It turns what the controller queues for the editor, and what its
// children report, into what the pages show and do. Everything but
// stateChanged runs on the message thread.
class MainComp : public juce::Component,
                 public juce::ChangeListener,
                 public stsbutListener,
                 public juce::ChangeBroadcaster,
                 public stateListener,
                 public MIDI_SetupListener,
                 public winToolListener,
                 public PrgSelListener,
                 public StpSelListener,
                 public juce::Timer,
                 public juce::AsyncUpdater,
                 private juce::ComponentListener
{
public:
    // Builds the whole content (see init).
    explicit MainComp (VelmarAudioProcessor&);
    ~MainComp() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // Escape or Return that nothing under it took answers the dialog or
    // panel on top: its CANCEL or CLOSE, or its default button; the MIDI
    // page's OK takes both.
    bool keyPressed (const juce::KeyPress&) override;

    // The dialog open over the pages (the transfer or the write dialog), which
    // has the keyboard while it is open; none when neither shows.
    juce::Component* openDialog() const;

    // Fills a window of w x h and keeps its size in the settings (see MainComp.cpp).
    void showInWindow (int w, int h);

    // Any thread: asks for the queues to be drained on the message thread.
    void stateChanged() override;
    void prgSelChanged (juce::uint64 word) override;
    void stpSelChanged (juce::uint64 word) override;
    void midiSetupChanged (int code, int value) override;
    // The mode check that follows an echo of the playing-mode row.
    void timerCallback() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void stsbutClicked (StsBut*, int) override {}
    void winToolClicked (int) override {}

    // Places the bar, the open page, the footer and the keyboard for the current size.
    void layoutPanels();

    // The area below the bar and between the side strips.
    juce::Rectangle<int> contentRect() const;

    // Where the logo stands in an editor of this width; empty when the window
    // is too narrow for it beside the tabs, rather than drawing it under them.
    static juce::Rectangle<int> logoArea (int width);

    // The playing mode on the bar's tabs, the programs on the mixer.
    void refreshModeAndMixer();

    // The one door through which pages, the keyboard and the About box open and close.
    void showPanel (int code, bool show, int type, int channel, int value);

    // Puts the parked page of that page code back where it was.
    void openPanel (int pageCode);

    // Opens the mixer over the page area, or parks it off-screen.
    void showMixer (bool show);

    // Opens the mixer as the strip of name slots above the program page.
    void showMixerStrip();

    // Opens the channel's program page on the program (its display follows
    // once the program is selected), or parks it.
    void showProgramSelector (bool show, int channel, int programId);

    // Opens the virtual parameter table of the channel's program over the page
    // area, above whatever page lies there, or parks it (MainCompProgramInfo.cpp).
    void showProgramInfo (bool show, int channel);

    // Opens the controllers page over the page area on the first channel, or parks it.
    void showControls (bool show);

    // Opens the setup page over the page area for a channel, or parks it.
    void showSetupSelector (bool show, int channel);

    // The selector pages of an object type, opened for a channel with the
    // object selected, or parked (MainCompSelectorPages.cpp).
    void showAlgSelector (bool show, int channel, int objectId);
    void showKeymapSelector (bool show, int channel, int objectId);
    void showIntonationSelector (bool show, int channel, int objectId);
    void showShiftSelector (bool show, int channel, int objectId);
    void showVelocitySelector (bool show, int channel, int objectId);
    void showSongSelector (bool show, int channel, int objectId);
    // Opens the FX chain page of a channel's slot (0, 3 or 6) on the slot's
    // chain, or deletes it and returns to the page before (MainCompFxChainSelector.cpp).
    void showFxChainSelector (bool show, int slot, int channel, int chainId);

    void setMode (int mode);
    void selectSetup (int setupNumber, bool send);

    // Opens the receive/transmit dialog (direction 2012 or 2013) over the
    // content, or removes it. A second opening while it is open changes nothing.
    void showTransferDialog (bool show, int direction);

    // The write dialog over the content for a program (mode 11) or setup (114),
    // or, with show false, its removal; after a setup write the setup page
    // selects and sends the setup just written (MainCompWriteDialog.cpp).
    void showWriteDialog (bool show, int mode, int channel, int objectId, int submode);

    // The library manager window: opened, or brought to the front when open;
    // deleted once its content has reported 1113 (MainCompLibraryManager.cpp).
    void openLibraryManager();
    void closeLibraryManager();

    // The MIDI page over the editor, built on opening and deleted on closing,
    // and what its commands do (MainCompMidiPage.cpp).
    void showMidiSetup (bool show);
    void handleMidiSetup (int code, int value);

    VelmarAudioProcessor& processor;
    MidiCntrState& controller;

    std::unique_ptr<WoodSide> leftSide, rightSide;
    std::unique_ptr<KeyBrd> keyboard;
    std::unique_ptr<AppBar> appBar;
    std::unique_ptr<AppFoot> footer;
    std::unique_ptr<KeysToPlayer> keysToPlayer;
    std::unique_ptr<AboutPanel> aboutBox;
    std::unique_ptr<ChMixerComp> mixerPage;
    bool mixerOpen = false;
    bool mixerIsStrip = false;
    std::unique_ptr<PrgSelClass> programPage;
    bool programPageOpen = false;
    std::unique_ptr<VinfoPclass> infoPage;
    bool infoPageOpen = false;
    std::unique_ptr<kontrols> controlsPage;
    bool controlsOpen = false;
    std::unique_ptr<StpSelClass> setupPage;
    bool setupOpen = false;
    std::unique_ptr<AlgSelClass> algPage;
    std::unique_ptr<KmpSelClass> keymapPage;
    std::unique_ptr<PatInSelClass> intonationPage;
    std::unique_ptr<PatShSelClass> shiftPage;
    std::unique_ptr<PatVlSelClass> velocityPage;
    std::unique_ptr<SngSelClass> songPage;
    bool algOpen = false, keymapOpen = false, intonationOpen = false;
    bool shiftOpen = false, velocityOpen = false, songOpen = false;
    std::unique_ptr<FxcSelClass> fxChainPage;
    bool fxChainOpen = false;
    bool aboutOpen = false;
    std::unique_ptr<RecTrn> transferDialog;
    bool transferDialogOpen = false;
    std::unique_ptr<WriteSnd> writeDialog;
    bool writeDialogOpen = false;
    std::unique_ptr<Lib_Manager_Win> libraryManager;
    std::unique_ptr<MIDI_Setup> midiPage;
    bool midiPageOpen = false;

    juce::Image logoImage;
    bool initialised = false;
    int selectedMode = 1;
    int pendingEchoRow = 0;

    static constexpr int defaultWidth = 1028, defaultHeight = 730;
    static constexpr int modeCheckMilliseconds = 25;
    static constexpr int aboutAtStartMilliseconds = 2000;

private:
    void init();
    void handleAsyncUpdate() override;
    void handleGuiWord (int word);
    void handleParameterEcho (juce::int64 word);
    void showWheelOfChannel (WheelCnt& wheel, int channel, int value);
    void handleBarCommand (int code);
    void pressTabUnder (juce::Point<int> position);
    void buildMixer();
    void layoutMixer();
    void refreshMixerPrograms();
    void showOnMixer (int row, int value);
    void raiseMeter (int channel, int velocity);
    void handleMixerWords();
    void closeAllPages();
    void recordPage (int pageCode);
    void layoutProgramPage();
    void closeProgramPage();
    void reopenProgramPage();
    void showOnProgramPage (int row, int value);
    void refreshProgramPage (int channel, int programId);
    void openSetupPage (bool show, int channel, int setupNumber);
    void reopenPerformancePage (int pageCode);
    void closePerformancePages();
    using SelectorOpener = void (MainComp::*) (bool show, int channel, int objectId);
    static SelectorOpener selectorOpenerFor (int type);
    void showSelectorPage (ObjectSelectorPage& page, bool& open, bool show, int channel, int objectId);
    void closeSelectorPages();
    void layoutSelectorPages();
    void reopenSelectorPage (int pageCode);
    bool takeSelectorPageReport (juce::ChangeBroadcaster* source);
    void deleteSelectorPages();
    void layoutPerformancePages();
    void showControllerEcho (int row, int value);
    void showWheelOnMiniature (int channel, int wheelIndex, int value);
    void refreshControls();
    void showChosenSetup (int setupNumber);
    void buildKeyboard();
    void showVelocityOf (KeyPlayClass& player);
    void showKeyboard (bool show);
    void keepLayersOnTop();
    void componentVisibilityChanged (juce::Component&) override;
    void layoutKeyboard();
    void openAboutBox (int durationMs);
    void closeAboutBox();
    void placeSideStrips();
    void layoutTransferDialog();
    void removeTransferDialog();
    void lightModeTab (int mode);
    bool takeLibraryManagerReport (juce::ChangeBroadcaster* source);
    void closeMidiPage();
    void layoutMidiPage();
    bool takeLatencyPanelReport (juce::ChangeBroadcaster* source);
    void showDeviceState (const juce::String& text);
    bool takeProgramInfoWords (juce::ChangeBroadcaster* source);
    void layoutProgramInfo();
    void removeFxChainPage();
    void closeFxChainPageForAnother();
    void layoutFxChainPage();
    void handleFxChainWords();
    void placeWriteDialog();
    void closeWriteDialog (int writtenNumber);
    void deleteWriteDialog();
    bool takeWriteDialogReport (juce::ChangeBroadcaster* source);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComp)
};
