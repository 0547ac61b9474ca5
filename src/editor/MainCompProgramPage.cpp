// The program page inside the editor: its opener and parking, its place in the
// layout, the echoes it follows and its delayed refresh after a choice.
#include "editor/MainComp.h"

#include "core/VelmarAudioProcessor.h"
#include "editor/EditorCode.h"
#include "editor/EditorLayout.h"
#include "pages/PrgSelClass.h"

namespace
{
    const juce::Rectangle<int> programPageParking (-3600, -3000, 50, 50);
    constexpr int programMode = 1;

    // Below the bar and, when it is shown (PROGRAM mode), the mixer's strip of
    // name slots; above the footer.
    juce::Rectangle<int> programPageArea (int w, int h, bool belowMixerStrip)
    {
        const auto page = EditorLayout::page (w, h);
        return belowMixerStrip ? page.withTrimmedTop (EditorLayout::mixerStripHeight) : page;
    }
}

void MainComp::showProgramSelector (bool show, int channel, int programId)
{
    if (show && controller.playingMode == programMode)
        showMixerStrip();

    if (programPage == nullptr)
    {
        programPage = std::make_unique<PrgSelClass> (processor);
        addChildComponent (*programPage);
        programPage->addListener (this);
        programPage->browser->addComponentListener (this);
    }

    programPageOpen = show;
    auto& page = *programPage;

    if (show)
    {
        auto& browser = *page.browser;
        auto& list = *browser.programList;
        list.channel = channel;
        list.objectType = PageObjectType::program;
        browser.showBank (ProgPanel::all);

        // The page shows the program once the list's word has selected it.
        list.selectId (programId, false);

        const auto area = programPageArea (getWidth(), getHeight(), mixerOpen && mixerIsStrip);
        page.showForChannel (channel, area.getX(), area.getY(), area.getWidth(), area.getHeight());
    }
    else
    {
        // Parked once: a second close must not take the parking place for the place to return to.
        if (page.shown)
        {
            page.savedBounds = page.getBounds();
            page.shown = false;
            page.setVisible (false);
            page.setBounds (programPageParking);
        }

        if (controller.playingMode == programMode)
            showMixer (true);
    }

    keepLayersOnTop();
}

void MainComp::layoutProgramPage()
{
    if (! programPageOpen || programPage == nullptr)
        return;

    const auto area = programPageArea (getWidth(), getHeight(), mixerOpen && mixerIsStrip);
    programPage->showForChannel (programPage->channel, area.getX(), area.getY(), area.getWidth(), area.getHeight());
}

void MainComp::closeProgramPage()
{
    if (programPageOpen && programPage != nullptr && programPage->shown)
        showProgramSelector (false, 0, 0);
}

void MainComp::reopenProgramPage()
{
    if (programPage == nullptr)
        return;

    programPageOpen = true;
    auto& page = *programPage;
    page.setBounds (page.savedBounds);
    page.shown = true;
    page.setAlwaysOnTop (false);
    page.setAlwaysOnTop (true);
    page.setVisible (true);
    recordPage (EditorCode::programPage);
}

void MainComp::showOnProgramPage (int row, int value)
{
    if (programPageOpen)
        programPage->showParameterValue (row, value);
}

void MainComp::refreshProgramPage (int channel, int programId)
{
    if (programPageOpen)
        programPage->scheduleRefresh (channel, programId);
}
