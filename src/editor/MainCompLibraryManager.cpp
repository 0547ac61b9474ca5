// The library manager window, a second top-level window of the editor, opened
// by the bar's settings button and closed by its content's report.
#include "editor/MainComp.h"

#include "arrangements/Lib_Manager_Comp.h"
#include "arrangements/Lib_Manager_Win.h"
#include "core/VelmarAudioProcessor.h"
#include "editor/EditorCode.h"

void MainComp::openLibraryManager()
{
    if (libraryManager != nullptr)
    {
        libraryManager->bringToFront();
        return;
    }

    libraryManager = std::make_unique<Lib_Manager_Win> (processor);
    libraryManager->content->addChangeListener (this);
    showVelocityOf (libraryManager->content->keyPlayer);
    libraryManager->showOnTop();
}

void MainComp::closeLibraryManager()
{
    libraryManager.reset();
}

// The content is still telling its listeners when this is called: the window
// goes once that is over.
bool MainComp::takeLibraryManagerReport (juce::ChangeBroadcaster* source)
{
    if (libraryManager == nullptr || source != libraryManager->content)
        return false;

    if (libraryManager->content->eventCode == EditorCode::libraryManagerClose)
        juce::MessageManager::callAsync ([safeThis = juce::Component::SafePointer<MainComp> (this)]
        {
            if (safeThis != nullptr)
                safeThis->closeLibraryManager();
        });

    return true;
}
