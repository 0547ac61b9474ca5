// The controllers page and the setup page inside the editor: their openers,
// parking and restoring, their places in the layout, and what the controller's
// queues and the keyboard's wheels show on the controllers page.
#include "editor/MainComp.h"

#include "core/MidiCntrState.h"
#include "editor/EditorCode.h"
#include "editor/EditorLayout.h"
#include "kit/GridRows.h"
#include "pages/StpSelClass.h"
#include "performance/kontrols.h"

namespace
{
    // Off-screen rectangles for the hidden pages, one for each page so the two never share a
    // place.
    const juce::Rectangle<int> controlsParking (-2000, -2000, 50, 50);
    const juce::Rectangle<int> setupParking (-3800, -3000, 50, 50);
}

// The page is built on the first call even when that call hides it. controlsOpen is set before
// anything else, so the guarded calls below follow this call.
void MainComp::showControls (bool show)
{
    controlsOpen = show;

    if (controlsPage == nullptr)
    {
        controlsPage = std::make_unique<kontrols> (&processor);
        addChildComponent (*controlsPage);
        controlsPage->addChangeListener (this);
    }

    if (show)
    {
        // Every opening starts on the first channel.
        controlsPage->selectChannel (0);
        // The page area is recomputed at each opening, so the page follows the editor's current
        // size.
        const auto area = EditorLayout::page (getWidth(), getHeight());
        controlsPage->layout (area.getX(), area.getY(), area.getWidth(), area.getHeight());
        recordPage (EditorCode::controlsPage);
        controlsPage->setVisible (true);
        controlsPage->refreshAll();
    }
    else if (controlsPage->isVisible())
    {
        controlsPage->savedBounds = controlsPage->getBounds();
        controlsPage->setBounds (controlsParking);
        controlsPage->setVisible (false);
    }
}

void MainComp::showSetupSelector (bool show, int channel)
{
    if (setupPage == nullptr)
    {
        // Built on first use. Its word listener is this editor, which receives them in
        // stpSelChanged.
        setupPage = std::make_unique<StpSelClass> (&controller);
        addChildComponent (*setupPage);
        setupPage->addListener (this);
    }

    setupOpen = show;

    if (show)
    {
        // The setup page takes the mixer's area, so the mixer is hidden first.
        showMixer (false);

        // Channel and object type are set before fill so the grid is filled for them.
        auto& list = *setupPage->setupList;
        list.channel = channel;
        list.objectType = PageObjectType::setup;
        list.fill (gridFilled, 0);

        const auto area = EditorLayout::page (getWidth(), getHeight());
        setupPage->showAt (area.getX(), area.getY(), area.getWidth(), area.getHeight());
    }
    else if (setupPage->shown)
    {
        setupPage->savedBounds = setupPage->getBounds();
        setupPage->shown = false;
        setupPage->setVisible (false);
        setupPage->setBounds (setupParking);
    }

    keepLayersOnTop();
}

// MULTI opens the page on the current setup: its row is selected without
// sending, so the display and the zones show it.
void MainComp::openSetupPage (bool show, int channel, int setupNumber)
{
    showSetupSelector (show, channel);

    if (show)
        setupPage->setupList->selectId (setupNumber, false);
}

// Restores the place saved at parking without laying the page out again. Unlike showControls, it
// keeps the channel the controls page had, and any other page code does nothing.
void MainComp::reopenPerformancePage (int pageCode)
{
    if (pageCode == EditorCode::controlsPage && controlsPage != nullptr)
    {
        controlsOpen = true;
        controlsPage->setBounds (controlsPage->savedBounds);
        recordPage (EditorCode::controlsPage);
        controlsPage->setVisible (true);
    }
    else if (pageCode == EditorCode::setupPage && setupPage != nullptr)
    {
        setupOpen = true;
        setupPage->setBounds (setupPage->savedBounds);
        setupPage->shown = true;
        setupPage->toFront (false);
        setupPage->setVisible (true);
        recordPage (EditorCode::setupPage);
    }
}

void MainComp::closePerformancePages()
{
    // Closing goes through the openers, so the place each page had is saved for
    // reopenPerformancePage.
    if (controlsOpen)
        showControls (false);

    if (setupOpen && setupPage != nullptr && setupPage->shown)
        showSetupSelector (false, 0);
}

// After a resize only the open pages are placed again; parked pages keep their off-screen bounds.
void MainComp::layoutPerformancePages()
{
    const auto area = EditorLayout::page (getWidth(), getHeight());

    if (controlsOpen && controlsPage != nullptr)
    {
        controlsPage->layout (area.getX(), area.getY(), area.getWidth(), area.getHeight());
        recordPage (EditorCode::controlsPage);
    }

    if (setupOpen && setupPage != nullptr && setupPage->shown)
        setupPage->showAt (area.getX(), area.getY(), area.getWidth(), area.getHeight());
}

// controlsOpen is only true once the controls page exists, because showControls builds it first
// and reopening requires it, so no null check is needed here.
void MainComp::showControllerEcho (int row, int value)
{
    if (controlsOpen)
        controlsPage->setControllerValue (row, value);
}

void MainComp::showWheelOnMiniature (int channel, int wheelIndex, int value)
{
    if (! controlsOpen)
        return;

    // channel counts from 0, as the caller passes currentChannel - 1. A strip with no miniature is
    // skipped.
    if (auto* miniature = controlsPage->strips[channel])
        miniature->setValue (wheelIndex, value);
}

void MainComp::refreshControls()
{
    if (controlsOpen)
        controlsPage->refreshAll();
}

void MainComp::showChosenSetup (int setupNumber)
{
    // setupOpen can be true before the page is built, hence the null check.
    if (setupOpen && setupPage != nullptr)
        setupPage->showSetup (setupNumber);
}
