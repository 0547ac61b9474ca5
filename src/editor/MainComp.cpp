#include "editor/MainComp.h"

#include "BinaryData.h"
#include "core/SettingsList.h"
#include "core/VelmarAudioProcessor.h"
#include "editor/EditorCode.h"
#include "editor/EditorLayout.h"
#include "objects/RecTrn.h"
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
      logoImage (juce::ImageCache::getFromMemory (BinaryData::logo_png, BinaryData::logo_pngSize))
{
    init();
}

void MainComp::init()
{
    // A window closed in mid-transfer may have left it set.
    controller.transferMode = false;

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
    addAndMakeVisible (*footer);
    footer->addChangeListener (this);

    setSize (defaultWidth, defaultHeight);

    // Every opening shows the instrument off-line until it answers again.
    controller.sendIdentityRequest();
    initialised = true;

    if (! controller.splashShown)
        openAboutBox (aboutAtStartMilliseconds);

    controller.splashShown = true;
    selectedMode = controller.paramValue[ParamRowNumber::playingMode];
    refreshModeAndMixer();
    showPanel (EditorCode::mixerPage, true, 0, 0, 0);
}

MainComp::~MainComp()
{
    {
        // First out of the controller's list: from here on no thread wakes this content.
        const juce::ScopedLock lock (controller.midiLock);
        controller.listeners.removeAllInstancesOf (this);
    }

    cancelPendingUpdate();
    aboutBox.reset();
    removeTransferDialog();
    appBar.reset();
    footer.reset();
}

juce::Rectangle<int> MainComp::contentRect() const
{
    return EditorLayout::content (getWidth(), getHeight());
}

void MainComp::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    controller.feelAndLook.paintPanel (g, getWidth(), EditorLayout::barHeight, headerOverlay);
    g.drawImage (logoImage, getWidth() - logoRightInset, logoY, logoWidth, logoHeight,
                 0, 0, logoImage.getWidth(), logoImage.getHeight());
}

void MainComp::resized()
{
    if (! initialised)
        return;

    layoutPanels();
    setSettingEntry (controller.settings, SettingsIndex::editorWidth, juce::String (getWidth()));
    setSettingEntry (controller.settings, SettingsIndex::editorHeight, juce::String (getHeight()));
}

void MainComp::layoutPanels()
{
    const int w = getWidth(), h = getHeight();

    appBar->setBounds (EditorLayout::bar (w));
    footer->setBounds (EditorLayout::footer (w, h));
}

void MainComp::showTransferDialog (bool show, int direction)
{
    if (show && ! transferDialogOpen)
    {
        transferDialog = std::make_unique<RecTrn> (&controller);
        addChildComponent (*transferDialog);
        transferDialog->addChangeListener (this);
        transferDialog->setAlwaysOnTop (false);
        transferDialog->setAlwaysOnTop (true);
        transferDialog->mode = direction;
        transferDialog->setBounds (0, EditorLayout::barHeight, getWidth(), getHeight());
        transferDialog->setVisible (true);
    }
    else if (! show && transferDialogOpen)
    {
        removeTransferDialog();
    }

    transferDialogOpen = show;
}

void MainComp::removeTransferDialog()
{
    if (transferDialog == nullptr)
        return;

    transferDialog->setVisible (false);
    transferDialog.reset();
}
