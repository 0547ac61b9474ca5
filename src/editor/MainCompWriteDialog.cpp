// The write dialog's opener: built on the first showing, placed over the
// content from the window's top, and removed once it reports.
#include "editor/MainComp.h"

#include "core/VelmarAudioProcessor.h"
#include "kit/DialogKeys.h"
#include "pages/WriteSnd.h"

namespace
{
    constexpr int multiMode = 2;
    constexpr int userBankButton = 1;
}

void MainComp::showWriteDialog (bool show, int mode, int channel, int objectId, int submode)
{
    if (! show)
        return closeWriteDialog (objectId);

    if (writeDialog == nullptr)
    {
        // Nothing but programs and setups is written: another type opens nothing.
        if (! WriteSnd::writesObjectsOf (mode))
            return;

        writeDialog = std::make_unique<WriteSnd> (&controller, mode, channel, objectId);
        addChildComponent (*writeDialog);
        writeDialog->addChangeListener (this);
    }

    writeDialogOpen = true;
    placeWriteDialog();
    writeDialog->submode = submode;
    writeDialog->proposeDestination();
    writeDialog->setVisible (true);
    keepLayersOnTop();
    takeKeyboardIfShowing (*writeDialog);
}

void MainComp::placeWriteDialog()
{
    if (writeDialog == nullptr)
        return;

    const auto content = contentRect();
    writeDialog->placeFor (content.getX(), content.getWidth());
}

void MainComp::deleteWriteDialog()
{
    writeDialogOpen = false;
    writeDialog.reset();
}

// After a setup was written the instrument plays it: MULTI, and the setup page
// lists the user setups with the new one selected and sent.
void MainComp::closeWriteDialog (int writtenNumber)
{
    if (writeDialog == nullptr)
        return deleteWriteDialog();

    const bool setupWritten = writeDialog->mode == WriteSnd::setupMode;
    deleteWriteDialog();

    if (! setupWritten)
        return;

    processor.setPlayingMode (multiMode);

    if (setupPage == nullptr)
        return;

    auto* userButton = setupPage->bankButtons[userBankButton];
    setupPage->stsbutClicked (userButton, 0);
    setupPage->setupList->selectId (writtenNumber, true);
    setupPage->stsbutClicked (userButton, 0);
}

// The first word that closes the dialog counts; the rest are dropped with it.
bool MainComp::takeWriteDialogReport (juce::ChangeBroadcaster* source)
{
    if (writeDialog == nullptr || source != writeDialog.get())
        return false;

    for (const auto word : std::exchange (writeDialog->eventQueue, {}))
    {
        switch (KitEventWord::code (word))
        {
            case WriteSnd::written:
                showWriteDialog (false, KitEventWord::type (word), 0, KitEventWord::value (word), 0);
                return true;

            case WriteSnd::cancelled:
                deleteWriteDialog();
                return true;

            default:
                break;
        }
    }

    return true;
}
