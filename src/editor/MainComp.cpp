#include "editor/MainComp.h"
#include "kit/BuiltInPicture.h"

#include "BinaryData.h"
#include "arrangements/Lib_Manager_Win.h"
#include "core/SettingsList.h"
#include "core/VelmarAudioProcessor.h"
#include "editor/EditorCode.h"
#include "editor/EditorLayout.h"
#include "editor/MIDI_Setup.h"
#include "kit/DesignScale.h"
#include "kit/DialogKeys.h"
#include "objects/RecTrn.h"
#include "pages/FxcSelClass.h"
#include "pages/ProgPanel.h"
#include "pages/PrgSelClass.h"
#include "pages/VinfoPclass.h"
#include "pages/WriteSnd.h"
#include "parameters/ParamTypes.h"

namespace
{
    const juce::Colour backgroundColour (0xFF191919);
    const juce::Colour headerOverlay (0xFF000000);
    const juce::Rectangle<int> keyPlayerBounds (400, 0, 200, 20);
    const juce::Colour keyPlayerBackground (0x000A0A0A);

    constexpr int logoRightInset = 261, logoY = 23, logoWidth = 225, logoHeight = 24;
}

MainComp::MainComp (VelmarAudioProcessor& p)
    : processor (p), controller (p.controller),
      logoImage (builtInPicture (BinaryData::logo_png, BinaryData::logo_pngSize))
{
    init();
}

void MainComp::init()
{
    // A window closed in mid-transfer may have left it set.
    controller.transferMode = false;

    leftSide = std::make_unique<WoodSide> (0);
    rightSide = std::make_unique<WoodSide> (1);
    addAndMakeVisible (*leftSide);
    addAndMakeVisible (*rightSide);

    buildKeyboard();

    appBar = std::make_unique<AppBar>();
    addAndMakeVisible (*appBar);
    appBar->setBounds (EditorLayout::bar (defaultWidth));
    appBar->addChangeListener (this);
    appBar->windowTools->addListener (this);

    footer = std::make_unique<AppFoot> (controller);
    auto& keyPlayer = *footer->keyPlayer;
    keyPlayer.setBounds (keyPlayerBounds);
    keyPlayer.setVisible (true);
    keyPlayer.setWantsKeyboardFocus (true);
    keyPlayer.backgroundColour = keyPlayerBackground;
    keyPlayer.textColour = juce::Colours::white;
    showVelocityOf (keyPlayer);
    addAndMakeVisible (*footer);
    footer->addChangeListener (this);
    keysToPlayer = std::make_unique<KeysToPlayer> (*this, keyPlayer, [this] { return openDialog(); });

    setSize (defaultWidth, defaultHeight);

    // Every opening shows the instrument off-line until it answers again. The
    // request's own off-line word is queued before this content listens, so it
    // would wait for the next word; a silent instrument sends none.
    controller.sendIdentityRequest();
    footer->showStatus ("OFF-LINE");
    initialised = true;
    buildMixer();

    if (! controller.splashShown)
        openAboutBox (aboutAtStartMilliseconds);

    controller.splashShown = true;
    selectedMode = controller.paramValue[ParamRowNumber::playingMode];
    refreshModeAndMixer();
    showPanel (EditorCode::mixerPage, true, 0, 0, 0);

    // The keyboard stays up from one window of the instance to the next.
    if (controller.keyboardShown)
        showPanel (EditorCode::keyboardPanel, true, 0, 0, 0);
}

// The computer keys step the note velocity that the keyboard panel's box shows.
void MainComp::showVelocityOf (KeyPlayClass& player)
{
    player.onVelocityChange = [this] { keyboard->velocityIndicator->showControllerVelocity(); };
}

void MainComp::buildKeyboard()
{
    keyboard = std::make_unique<KeyBrd> (controller);
    addChildComponent (*keyboard);
    keyboard->setAlwaysOnTop (true);
    keyboard->addChangeListener (this);
    keyboard->octaveChooser->addChangeListener (this);
    keyboard->setPanelBounds (KeyBrd::defaultTop, KeyBrd::defaultWidth, KeyBrd::defaultHeight);

    keyboard->pitchWheel->addChangeListener (this);
    keyboard->modWheel->addChangeListener (this);
}

MainComp::~MainComp()
{
    {
        // First out of the controller's list: from here on no thread wakes this content.
        const juce::ScopedLock lock (controller.midiLock);
        controller.listeners.removeAllInstancesOf (this);
    }

    cancelPendingUpdate();
    keysToPlayer.reset();
    closeMidiPage();   // the port choices made on it are kept for the next start
    closeLibraryManager();
    mixerPage.reset();
    deleteSelectorPages();
    fxChainPage.reset();
    keyboard.reset();
    aboutBox.reset();
    removeTransferDialog();
    deleteWriteDialog();
    programPage.reset();
    leftSide.reset();
    rightSide.reset();
    appBar.reset();
    footer.reset();
}

juce::Rectangle<int> MainComp::logoArea (int width)
{
    const juce::Rectangle<int> logo (width - logoRightInset, logoY, logoWidth, logoHeight);
    return logo.getX() >= EditorLayout::bar (width).getX() + AppBar::tabsRight() ? logo : juce::Rectangle<int>();
}

juce::Rectangle<int> MainComp::contentRect() const
{
    return EditorLayout::content (getWidth(), getHeight());
}

void MainComp::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    controller.feelAndLook.paintPanel (g, getWidth(), EditorLayout::barHeight, headerOverlay);
    const auto logo = logoArea (getWidth());

    if (! logo.isEmpty())
        g.drawImage (logoImage, logo.getX(), logo.getY(), logo.getWidth(), logo.getHeight(),
                     0, 0, logoImage.getWidth(), logoImage.getHeight());
}

// Below the size the pages are drawn for, the whole content keeps that design
// and is drawn smaller.
void MainComp::showInWindow (int w, int h)
{
    showAtDesignScale (*this, w, h, defaultWidth, defaultHeight);

    if (! initialised)
        return;

    setSettingEntry (controller.settings, SettingsIndex::editorWidth, juce::String (w));
    setSettingEntry (controller.settings, SettingsIndex::editorHeight, juce::String (h));
}

void MainComp::resized()
{
    if (! initialised)
        return;

    layoutPanels();

    // The box lies over everything until it closes, which places the strips.
    if (! aboutOpen)
        placeSideStrips();
}

bool MainComp::keyPressed (const juce::KeyPress& key)
{
    if (key != juce::KeyPress::escapeKey && key != juce::KeyPress::returnKey)
        return false;

    // From the top layer down, as keepLayersOnTop stacks them.
    if (midiPage != nullptr)
        return answerDialogKey (key, &midiPage->okButton, &midiPage->okButton);

    if (auto* dialog = openDialog())
        return dialog->keyPressed (key);

    if (fxChainPage != nullptr && fxChainOpen)
        return answerDialogKey (key, fxChainPage->closeButton.get(), nullptr);

    if (infoPage != nullptr && infoPageOpen)
        return answerDialogKey (key, infoPage->buttons.getLast(), nullptr);

    if (programPage != nullptr && programPageOpen && programPage->browserOpen)
        return answerDialogKey (key, programPage->browser->closeButton.get(), nullptr);

    return false;
}

juce::Component* MainComp::openDialog() const
{
    for (juce::Component* dialog : { static_cast<juce::Component*> (transferDialog.get()), static_cast<juce::Component*> (writeDialog.get()) })
        if (dialog != nullptr && dialog->isVisible())
            return dialog;

    return nullptr;
}

void MainComp::placeSideStrips()
{
    leftSide->setBounds (EditorLayout::leftSide (getHeight()));
    rightSide->setBounds (EditorLayout::rightSide (getWidth(), getHeight()));
    leftSide->setAlwaysOnTop (false);
    rightSide->setAlwaysOnTop (true);
}

void MainComp::layoutPanels()
{
    const int w = getWidth(), h = getHeight();

    appBar->setBounds (EditorLayout::bar (w));
    layoutMixer();
    layoutProgramPage();
    layoutProgramInfo();
    layoutPerformancePages();
    layoutSelectorPages();
    layoutFxChainPage();
    layoutMidiPage();
    layoutTransferDialog();
    placeWriteDialog();
    footer->setBounds (EditorLayout::footer (w, h));
    layoutKeyboard();

    if (aboutBox != nullptr)
        aboutBox->setBounds (getLocalBounds());

    keepLayersOnTop();
}

void MainComp::layoutKeyboard()
{
    keyboard->restoreHomeLayout();

    if (! controller.keyboardShown)
        return;

    const int w = getWidth(), h = getHeight();
    keyboard->setPanelBounds (EditorLayout::keyboardTop (h), EditorLayout::keyboardWidth (w), EditorLayout::keyboardHeight);
}

// Pages raise themselves whenever they are shown or laid out; what lies over
// them goes back on top afterwards, in this order from the bottom: the keyboard;
// the panels that lie over a page with a way out of their own (the program page
// while its browser covers it, the program's table over the page it came from,
// the FX chain page), so the keys, wherever the handle has slid them, hide none
// of their controls; the dialogs and the MIDI page with the buttons that close
// them; the footer with the device state; and the About box over everything.
void MainComp::keepLayersOnTop()
{
    juce::Component* const browsedPage = programPage != nullptr && programPage->browser->isVisible() ? programPage.get() : nullptr;
    juce::Component* const layers[] { keyboard.get(), browsedPage, infoPage.get(), fxChainPage.get(), writeDialog.get(),
                                      transferDialog.get(), midiPage.get(), footer.get(), aboutBox.get() };

    for (auto* layer : layers)
    {
        if (layer != nullptr && layer->isVisible())
        {
            layer->setAlwaysOnTop (true);
            layer->toFront (false);
        }
    }
}

// The browser opens and closes inside its page, at a press on the page's
// display or CLOSE: the layers follow it.
void MainComp::componentVisibilityChanged (juce::Component&)
{
    keepLayersOnTop();
}

void MainComp::showKeyboard (bool show)
{
    controller.keyboardShown = show;

    if (! show)
    {
        const int w = getWidth(), h = getHeight();
        keyboard->setPanelBounds (EditorLayout::keyboardTop (h), EditorLayout::keyboardWidth (w), EditorLayout::keyboardHeight);
    }

    keyboard->setVisible (controller.keyboardShown);
    layoutPanels();
}

void MainComp::showTransferDialog (bool show, int direction)
{
    if (show && ! transferDialogOpen)
    {
        transferDialog = std::make_unique<RecTrn> (&controller);
        addChildComponent (*transferDialog);
        transferDialog->addChangeListener (this);
        transferDialog->mode = direction;
        layoutTransferDialog();
        transferDialog->setVisible (true);
        keepLayersOnTop();
        takeKeyboardIfShowing (*transferDialog);
    }
    else if (! show && transferDialogOpen)
    {
        removeTransferDialog();
    }

    transferDialogOpen = show;
}

// Inside the wooden strips, between the bar and the footer.
void MainComp::layoutTransferDialog()
{
    if (transferDialog != nullptr)
        transferDialog->setBounds (EditorLayout::page (getWidth(), getHeight()));
}

void MainComp::removeTransferDialog()
{
    if (transferDialog == nullptr)
        return;

    // Hidden with the keyboard, it would hand it to the content, which has
    // none to take once the window has left the screen.
    if (! isShowing() && transferDialog->hasKeyboardFocus (true))
        transferDialog->giveAwayKeyboardFocus();

    transferDialog->setVisible (false);
    transferDialog.reset();
}
