// The virtual parameter table page inside the editor: built on its first
// opening, shown over the page area above the page under it, parked on its
// CLOSE or when any page opens. It records no page code.
#include "editor/MainComp.h"

#include "core/MidiCntrState.h"
#include "editor/ChildWords.h"
#include "editor/EditorLayout.h"
#include "pages/VinfoPclass.h"
#include "pages/WriteSnd.h"

void MainComp::showProgramInfo (bool show, int channel)
{
    infoPageOpen = show;

    if (infoPage == nullptr)
    {
        infoPage = std::make_unique<VinfoPclass> (&controller);
        addChildComponent (*infoPage);
        infoPage->addChangeListener (this);
    }

    if (! show)
    {
        infoPage->park();
        return;
    }

    infoPage->showForChannel (channel, EditorLayout::page (getWidth(), getHeight()));
    keepLayersOnTop();
}

void MainComp::layoutProgramInfo()
{
    if (infoPageOpen && infoPage != nullptr)
        infoPage->setBounds (EditorLayout::page (getWidth(), getHeight()));
}

bool MainComp::takeProgramInfoWords (juce::ChangeBroadcaster* source)
{
    if (infoPage == nullptr || source != infoPage.get())
        return false;

    actOnTakenWords (*infoPage, [this] (juce::uint64 word)
    {
        const int code = KitEventWord::code (word);

        if (code == VinfoPclass::closeCode)
            showProgramInfo (false, 0);

        // A write request (WRITE asks for a name write): the write dialog takes the page's place.
        if (code == WriteSnd::writeByName || code == WriteSnd::writeProgramData)
        {
            showProgramInfo (false, 0);
            showWriteDialog (true, KitEventWord::type (word), KitEventWord::channel (word), KitEventWord::value (word), code);
        }
    });

    return true;
}
