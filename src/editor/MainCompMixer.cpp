// The mixer inside the editor: its opener and parking, its place in the
// layout, what the controller's queues show on it and what its words do.
#include "editor/MainComp.h"

#include "core/MidiCntrState.h"
#include "editor/ChildWords.h"
#include "editor/EditorCode.h"
#include "editor/EditorLayout.h"
#include "parameters/ParamTypes.h"

namespace
{
    const juce::Rectangle<int> mixerParking (-4000, 50, 50, 50);

    constexpr int pageRequestCode = 12;
    constexpr int programNameMessage = 0x40;
    constexpr int programMode = 1;
}

void MainComp::buildMixer()
{
    mixerPage = std::make_unique<ChMixerComp> (processor);
    addChildComponent (*mixerPage);
    mixerPage->addChangeListener (this);
}

void MainComp::showMixer (bool show)
{
    mixerOpen = show;
    mixerIsStrip = false;

    if (show)
    {
        const auto area = EditorLayout::page (getWidth(), getHeight());
        mixerPage->layoutPanel (area.getX(), area.getY(), area.getWidth(), area.getHeight());
        mixerPage->isShown = true;
        mixerPage->setVisible (true);
        recordPage (EditorCode::mixerPage);
    }
    else if (mixerPage->isShown)
    {
        // Parked once: a second close must not take the parking place for the place to return to.
        mixerPage->savedBounds = mixerPage->getBounds();
        mixerPage->isShown = false;
        mixerPage->setBounds (mixerParking);
        mixerPage->setVisible (false);
    }

    refreshMixerPrograms();
}

void MainComp::showMixerStrip()
{
    mixerOpen = true;
    mixerIsStrip = true;

    const auto strip = EditorLayout::mixerStrip (getWidth());
    mixerPage->layoutPanel (strip.getX(), strip.getY(), strip.getWidth(), strip.getHeight());
    mixerPage->isShown = true;
    mixerPage->setVisible (true);
    recordPage (EditorCode::mixerPage);
}

void MainComp::layoutMixer()
{
    if (! mixerOpen)
        return;

    const int w = getWidth(), h = getHeight();
    const auto area = mixerIsStrip ? EditorLayout::mixerStrip (w) : EditorLayout::page (w, h);
    mixerPage->layoutPanel (area.getX(), area.getY(), area.getWidth(), area.getHeight());
    mixerPage->isShown = true;
    mixerPage->setVisible (true);
    recordPage (EditorCode::mixerPage);
}

void MainComp::recordPage (int pageCode)
{
    controller.previousPage = controller.currentPage;
    controller.currentPage = pageCode;
}

// Shown whether the mixer is open or parked, so it is right when it opens.
void MainComp::refreshMixerPrograms()
{
    for (int channel = 0; channel < ChMixerComp::channelCount; ++channel)
    {
        const int row = ParamRowNumber::strip (channel, ParamRowNumber::program);
        mixerPage->showRow (row, controller.paramValue[row]);
    }
}

void MainComp::showOnMixer (int row, int value)
{
    if (mixerOpen)
        mixerPage->showRow (row, value);
}

void MainComp::raiseMeter (int channel, int velocity)
{
    if (mixerOpen && juce::isPositiveAndBelow (channel, mixerPage->strips.size()))
        mixerPage->strips[channel]->meter->showLevel (velocity);
}

void MainComp::handleMixerWords()
{
    actOnTakenWords (*mixerPage, [this] (juce::uint64 word)
    {
        // Whatever a strip reports makes its channel the one the keyboards play.
        const int channel = KitEventWord::channel (word);
        controller.currentChannel = channel + 1;

        if (KitEventWord::code (word) != pageRequestCode || KitEventWord::type (word) != PageObjectType::program)
            return;

        const int program = juce::jmax (1, controller.paramValue[ParamRowNumber::strip (channel, ParamRowNumber::program)]);

        if (controller.playingMode == programMode)
        {
            const juce::uint8 body[] = { (juce::uint8) programNameMessage, (juce::uint8) channel };
            controller.ports->sendInstrumentMessage (body, sizeof (body), true);
        }

        showPanel (0, true, PageObjectType::program, channel, program);
    });
}

void MainComp::openPanel (int pageCode)
{
    switch (pageCode)
    {
        case EditorCode::mixerPage:
            mixerOpen = true;
            mixerPage->setBounds (mixerPage->savedBounds);
            mixerPage->isShown = true;
            mixerPage->setVisible (true);
            recordPage (EditorCode::mixerPage);
            break;

        case EditorCode::controlsPage:
        case EditorCode::setupPage:
            reopenPerformancePage (pageCode);
            break;

        case EditorCode::programPage:
            reopenProgramPage();
            break;

        default:
            reopenSelectorPage (pageCode);
            break;
    }

    keepLayersOnTop();
}

void MainComp::closeAllPages()
{
    // The table lies over the page it was opened from: left open, it would
    // hide the page that opens now while the tabs act unseen beneath it.
    if (infoPageOpen)
        showProgramInfo (false, 0);

    // The program page must close before the mixer is looked at: in PROGRAM
    // mode its closing opens the full mixer, which would then stay open.
    closeProgramPage();

    if (mixerOpen)
        showMixer (false);

    closeSelectorPages();
    closeFxChainPageForAnother();
    closePerformancePages();
}
