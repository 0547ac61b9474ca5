// The selector pages of keymaps, algorithms, intonation tables, shift and
// velocity patterns and songs inside the editor: their openers, parking and
// restoring, their places in the layout and what becomes of their reports.
#include "editor/MainComp.h"

#include "core/MidiCntrState.h"
#include "editor/EditorCode.h"
#include "editor/EditorLayout.h"

namespace
{
    constexpr int parkY = -3000, parkSize = 50;

    // Calls visit (page pointer, open flag) for every selector page.
    template <typename Visit>
    void forEachSelectorPage (MainComp& content, Visit&& visit)
    {
        visit (content.algPage, content.algOpen);
        visit (content.keymapPage, content.keymapOpen);
        visit (content.intonationPage, content.intonationOpen);
        visit (content.shiftPage, content.shiftOpen);
        visit (content.velocityPage, content.velocityOpen);
        visit (content.songPage, content.songOpen);
    }

    template <typename Page>
    ObjectSelectorPage& pageOnFirstUse (MainComp& content, std::unique_ptr<Page>& page)
    {
        if (page == nullptr)
        {
            page = std::make_unique<Page> (content.controller);
            content.addChildComponent (*page);
            page->addChangeListener (&content);
        }

        return *page;
    }

    // Hidden and off-screen; the place it had is kept for its return.
    void park (ObjectSelectorPage& page)
    {
        page.savedBounds = page.getBounds();
        page.shown = false;
        page.setVisible (false);
        page.setBounds (page.kind.parkX, parkY, parkSize, parkSize);
    }

    // Below the bar and the row of the mixer's name slots.
    juce::Rectangle<int> selectorArea (juce::Rectangle<int> area)
    {
        return area.withTrimmedTop (EditorLayout::mixerStripHeight);
    }
}

void MainComp::showAlgSelector (bool show, int channel, int objectId)
{
    showSelectorPage (pageOnFirstUse (*this, algPage), algOpen, show, channel, objectId);
}

void MainComp::showKeymapSelector (bool show, int channel, int objectId)
{
    showSelectorPage (pageOnFirstUse (*this, keymapPage), keymapOpen, show, channel, objectId);
}

void MainComp::showIntonationSelector (bool show, int channel, int objectId)
{
    showSelectorPage (pageOnFirstUse (*this, intonationPage), intonationOpen, show, channel, objectId);
}

void MainComp::showShiftSelector (bool show, int channel, int objectId)
{
    showSelectorPage (pageOnFirstUse (*this, shiftPage), shiftOpen, show, channel, objectId);
}

void MainComp::showVelocitySelector (bool show, int channel, int objectId)
{
    showSelectorPage (pageOnFirstUse (*this, velocityPage), velocityOpen, show, channel, objectId);
}

void MainComp::showSongSelector (bool show, int channel, int objectId)
{
    showSelectorPage (pageOnFirstUse (*this, songPage), songOpen, show, channel, objectId);
}

MainComp::SelectorOpener MainComp::selectorOpenerFor (int type)
{
    switch (type)
    {
        case PageObjectType::algorithm:       return &MainComp::showAlgSelector;
        case PageObjectType::keymap:          return &MainComp::showKeymapSelector;
        case PageObjectType::intonationTable: return &MainComp::showIntonationSelector;
        case PageObjectType::shiftPattern:    return &MainComp::showShiftSelector;
        case PageObjectType::velocityPattern: return &MainComp::showVelocitySelector;
        case PageObjectType::song:            return &MainComp::showSongSelector;
        default:                              return nullptr;
    }
}

// A page closed while it is not shown keeps its place to return to: a second
// parking would make the park rectangle that place.
void MainComp::showSelectorPage (ObjectSelectorPage& page, bool& open, bool show, int channel, int objectId)
{
    open = show;

    if (show)
    {
        page.openFor (channel, objectId);
        const auto area = selectorArea (contentRect());
        page.showAt (area.getX(), area.getY(), area.getWidth(), area.getHeight());
        keepLayersOnTop();
    }
    else if (page.shown)
    {
        park (page);
        openPanel (controller.previousPage);
    }
}

// Inside the closing of every page: returning to the previous page here would
// open it beside the page being opened.
void MainComp::closeSelectorPages()
{
    forEachSelectorPage (*this, [] (auto& page, bool& open)
    {
        if (open && page != nullptr && page->shown)
        {
            open = false;
            park (*page);
        }
    });
}

void MainComp::layoutSelectorPages()
{
    const auto area = selectorArea (EditorLayout::page (getWidth(), getHeight()));

    forEachSelectorPage (*this, [&area] (auto& page, bool open)
    {
        if (open && page != nullptr)
            page->showAt (area.getX(), area.getY(), area.getWidth(), area.getHeight());
    });
}

void MainComp::reopenSelectorPage (int pageCode)
{
    forEachSelectorPage (*this, [pageCode] (auto& page, bool& open)
    {
        if (page == nullptr || page->kind.pageCode != pageCode)
            return;

        open = true;
        const auto place = page->savedBounds;
        page->setBounds (place);
        page->showAt (place.getX(), place.getY(), place.getWidth(), place.getHeight());
    });
}

// The editor acts on none of their words, OK's close request among them.
bool MainComp::takeSelectorPageReport (juce::ChangeBroadcaster* source)
{
    bool taken = false;

    forEachSelectorPage (*this, [source, &taken] (auto& page, bool open)
    {
        if (! taken && open && page != nullptr && source == page.get())
        {
            page->eventQueue.clearQuick();
            taken = true;
        }
    });

    return taken;
}

void MainComp::deleteSelectorPages()
{
    songPage.reset();
    algPage.reset();
    keymapPage.reset();
    intonationPage.reset();
    shiftPage.reset();
    velocityPage.reset();
}
