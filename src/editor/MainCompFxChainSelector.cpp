// The FX chain page inside the editor: built on opening and deleted on
// closing, its place in the layout, and what its words do to the channel's
// slot row.
#include "editor/MainComp.h"

#include "core/MidiCntrState.h"
#include "editor/ChildWords.h"
#include "editor/EditorCode.h"
#include "editor/EditorLayout.h"
#include "pages/FxcSelClass.h"
#include "parameters/ParamTypes.h"

namespace
{
    const juce::Rectangle<int> fxChainParking (-3200, -3000, 50, 50);
    constexpr int chainChosen = 7, chainShown = 14;
}

void MainComp::showFxChainSelector (bool show, int slot, int channel, int chainId)
{
    fxChainOpen = show;

    if (show)
    {
        if (fxChainPage == nullptr)
        {
            fxChainPage = std::make_unique<FxcSelClass> (controller);
            addChildComponent (*fxChainPage);
            fxChainPage->addChangeListener (this);
        }

        fxChainPage->listChains (channel, slot);

        // The content area less the footer's strip, as the mixer takes it.
        const auto area = EditorLayout::page (getWidth(), getHeight());
        fxChainPage->showForSlot (channel, slot, area.getX(), area.getY(), area.getWidth(), area.getHeight(), chainId);
    }
    else if (fxChainPage != nullptr)
    {
        removeFxChainPage();
        openPanel (controller.previousPage);
    }

    keepLayersOnTop();
}

void MainComp::removeFxChainPage()
{
    fxChainPage->shown = false;
    fxChainPage->setVisible (false);
    fxChainPage->setBounds (fxChainParking);
    fxChainPage.reset();
}

// Another page is about to open: the page before this one is not brought back.
void MainComp::closeFxChainPageForAnother()
{
    if (! fxChainOpen || fxChainPage == nullptr || ! fxChainPage->shown)
        return;

    fxChainOpen = false;
    removeFxChainPage();
}

void MainComp::layoutFxChainPage()
{
    if (! fxChainOpen || fxChainPage == nullptr)
        return;

    auto& page = *fxChainPage;
    const auto area = EditorLayout::page (getWidth(), getHeight());
    page.showForSlot (page.channel, page.slot, area.getX(), area.getY(), area.getWidth(), area.getHeight(), page.chainId);
}

// A chosen chain goes to the slot's row through the mixer's slot control; a
// shown one only to the mixer. The close request deletes the page, and the
// words behind it go with it.
void MainComp::handleFxChainWords()
{
    actOnTakenWords (*fxChainPage, [this] (juce::uint64 word)
    {
        const int code = KitEventWord::code (word);

        if (code == FxcSelClass::closeCode)
            return showFxChainSelector (false, 0, 0, 0);

        if (code != chainChosen && code != chainShown)
            return;

        const int type = KitEventWord::type (word), channel = KitEventWord::channel (word);
        const int value = KitEventWord::value (word);

        if (PageObjectType::isFxChainSlot (type))
        {
            if (code == chainChosen)
                mixerPage->applyControlEvent (word, true);
            else
                mixerPage->showRow (ParamRowNumber::strip (channel, type), value);
        }

        fxChainPage->updateCaption (channel, type, value);
    });
}
