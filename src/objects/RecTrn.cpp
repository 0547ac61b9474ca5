#include "objects/RecTrn.h"

#include "core/MidiCntrState.h"
#include "kit/DialogKeys.h"
#include "objects/ObjectTypeCode.h"
#include "objects/ProgBar.h"

RecTrn::RecTrn (MidiCntrState* owner) : controller (owner)
{
    struct ButtonPlace { const char* caption; int id; juce::Rectangle<int> bounds; };

    for (const auto& place : { ButtonPlace { "CLOSE",     closeId,                 { 400, 110, 100, 20 } },
                               ButtonPlace { "Programs",  ObjectTypeCode::program, { 100, 30, 140, 20 } },
                               ButtonPlace { "Multi",     ObjectTypeCode::setup,   { 100, 70, 140, 20 } },
                               ButtonPlace { "FX Chains", ObjectTypeCode::fxChain, { 100, 110, 140, 20 } } })
    {
        auto* button = new StsBut (place.caption, place.id, false, 20, 12.0f);
        button->place (place.bounds);
        addAndMakeVisible (button);
        button->addListener (this);
        letTabReach (*button);
        buttons.add (button);
    }

    keepTabWithin (*this);
}

RecTrn::~RecTrn()
{
    stopTimer();
    closeTransferPanel();

    for (auto* button : buttons)
        delete button;
}

void RecTrn::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff191919));
}

// The progress panel covers the dialog whatever size the window gives it.
void RecTrn::resized()
{
    if (transferPanel != nullptr)
        transferPanel->setBounds (getLocalBounds());
}

void RecTrn::stsbutClicked (StsBut* button, int id)
{
    if (button == buttons.getFirst())
    {
        resultCode = closeId;
        sendChangeMessage();
    }
    else if (buttons.contains (button))
    {
        openTransferWindow (id, mode);
    }
    else if (transferPanel != nullptr && button == transferPanel->cancelButton)
    {
        if (controller->transferMode || showingNoAnswer)
            transferPanelDone();
    }
}

bool RecTrn::keyPressed (const juce::KeyPress& key)
{
    if (tabIntoDialog (*this, key))
        return true;

    return answerDialogKey (key, buttons.getFirst(), nullptr);
}

// The loop's own press at the end of an unanswered range leaves its message and
// OK up for as long as the user takes to read it; nothing is asked for any
// more, so the instrument's messages go where they go outside a transfer. The
// user's press (CANCEL, or OK on that message) closes the panel.
void RecTrn::transferPanelDone()
{
    if (transferPanel->unanswered && ! showingNoAnswer)
    {
        showingNoAnswer = true;
        controller->transferMode = false;
        return;
    }

    showingNoAnswer = false;
    startTimer (closeDelayMs);
}

void RecTrn::openTransferWindow (int type, int transferMode)
{
    if (transferPanel == nullptr)
    {
        transferPanel = new ProgBar (controller, getWidth(), getHeight());
        addChildComponent (transferPanel);

        // Modal over the dialog: Tab goes round the panel's own fields and buttons.
        keepTabWithin (*transferPanel);
    }

    controller->transferMode = true;
    transferPanel->barFill->setSize (1, transferPanel->barFill->getHeight());
    transferPanel->setAlwaysOnTop (false);
    transferPanel->setAlwaysOnTop (true);
    transferPanel->cancelButton->addListener (this);
    transferPanel->enterModalState (true, nullptr, false);
    transferPanel->setMode (type, transferMode, 0);
    buttons.getFirst()->setVisible (false);
}

void RecTrn::timerCallback()
{
    stopTimer();

    // Whatever timer fires, the message of an unanswered transfer waits for OK.
    if (showingNoAnswer)
        return;

    closeTransferPanel();
    buttons.getFirst()->setVisible (true);

    // The panel's fields went with it, and the keyboard with them.
    takeKeyboardIfShowing (*this);
}

void RecTrn::closeTransferPanel()
{
    if (transferPanel == nullptr)
        return;

    showingNoAnswer = false;
    controller->transferMode = false;
    controller->objects.fifo->checkMode = false;
    controller->objects.fifo->bytesExpected = 0;

    transferPanel->exitModalState (0);
    delete transferPanel;
    transferPanel = nullptr;
}
