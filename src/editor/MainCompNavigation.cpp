/*
 * Routes page requests from the bar, the mode tabs and the program and setup selectors to the page
 * that shows them. showPanel is the one entry point: the keyboard and the About box are toggled on
 * their own, while any other page first has all pages closed and is then opened by its code or
 * object type, after which the layers are put back in order. setMode switches the instrument
 * between PROGRAM and MULTI and opens the matching selector. prgSelChanged and stpSelChanged
 * decode the selectors' words and pass choices to the controller as a bank and a number within it,
 * 128 per bank.
 */
#include "editor/MainComp.h"

#include "core/VelmarAudioProcessor.h"
#include "editor/EditorCode.h"
#include "editor/EditorLayout.h"
#include "parameters/ParamTypes.h"

namespace
{
    // Codes carried in selector words: a choice to send, a page closing, a choice only to show,
    // and a request for the program info page.
    constexpr int programChosen = 7, closePage = 13, shown = 14, programInfo = 16;
    // The same values go to processor.setPlayingMode, to the playingMode parameter and to
    // controller.playingMode.
    constexpr int programMode = 1, multiMode = 2;
}

// For any page other than the keyboard and About, a call with show false still closes all pages
// before the opener is told to hide.
void MainComp::showPanel (int code, bool show, int type, int channel, int value)
{
    if (code == EditorCode::keyboardPanel)
        return showKeyboard (show);

    if (code == EditorCode::aboutPage)
    {
        if (show)
            openAboutBox (value);
        else
            closeAboutBox();

        return;
    }

    // Non-null only for the six selector object types. In the chain below, the mixer code wins
    // over any type, and the program type is checked before the controls code.
    const auto opener = selectorOpenerFor (type);
    const bool opensAPage = code == EditorCode::mixerPage || code == EditorCode::controlsPage || opener != nullptr
                             || type == PageObjectType::program || type == PageObjectType::setup
                             || PageObjectType::isFxChainSlot (type);

    // A type no page shows opens nothing, and the open page stays.
    if (! opensAPage)
        return;

    // Runs before the chosen opener, so the opener's own showing or parking comes after every
    // other page has been closed.
    closeAllPages();

    if (code == EditorCode::mixerPage)
        showMixer (show);
    else if (type == PageObjectType::program)
        showProgramSelector (show, channel, value);
    else if (code == EditorCode::controlsPage)
        showControls (show);
    else if (type == PageObjectType::setup)
        openSetupPage (show, channel, value);
    else if (opener != nullptr)
        (this->*opener) (show, channel, value);
    else
        showFxChainSelector (show, type, channel, value);

    keepLayersOnTop();
}

// A second call while the box exists changes nothing, so the duration of the first opening stands.
void MainComp::openAboutBox (int durationMs)
{
    if (aboutBox != nullptr)
        return;

    aboutOpen = true;
    aboutBox = std::make_unique<AboutPanel> (&controller, durationMs);
    addChildComponent (*aboutBox);
    aboutBox->setBounds (getLocalBounds());
    aboutBox->setVisible (true);
    keepLayersOnTop();
    aboutBox->addChangeListener (this);

    // Focus only exists on screen; an editor not (yet) on the desktop has none to give.
    aboutBox->enterModalState (isShowing());
}

// aboutOpen is cleared even when there is no box, so the flag never reports a box that is gone.
void MainComp::closeAboutBox()
{
    aboutOpen = false;

    if (aboutBox == nullptr)
        return;

    // The timer is stopped and the modal state left before the box is destroyed by the reset
    // below.
    aboutBox->stopTimer();
    aboutBox->timerRunning = false;
    aboutBox->setVisible (false);
    aboutBox->exitModalState (0);
    aboutBox.reset();
    placeSideStrips();
}

void MainComp::setMode (int mode)
{
    selectedMode = mode;

    // MULTI opens the setup page on the stored setup, raised to 1 when it is 0.
    if (mode == multiMode)
    {
        processor.setPlayingMode (multiMode);
        lightModeTab (multiMode);
        showPanel (EditorCode::setupPage, true, PageObjectType::setup, 0,
                   juce::jmax (1, controller.paramValue[ParamRowNumber::rfuMulti]));
    }
    else if (mode == programMode)
    {
        // PROGRAM is set on the controller directly and sent as a host parameter inside a gesture.
        controller.muteInputForTwoSeconds();
        controller.playingMode = programMode;
        processor.beginGestureOnce (ParamRowNumber::playingMode);
        processor.setParameterFromEditor (ParamRowNumber::playingMode, programMode);
        lightModeTab (programMode);

        // currentChannel counts from 1 and strips count from 0, so current channel 1 opens strip
        // 0's program, and a stored 0 opens program 1.
        const int channel = controller.currentChannel - 1;
        const int program = juce::jmax (1, controller.paramValue[ParamRowNumber::strip (channel, ParamRowNumber::program)]);
        showPanel (EditorCode::programPage, true, PageObjectType::program, channel, program);
    }
}

void MainComp::prgSelChanged (juce::uint64 word)
{
    const int channel = KitEventWord::channel (word), value = KitEventWord::value (word);
    const bool isProgram = KitEventWord::type (word) == PageObjectType::program;

    switch (KitEventWord::code (word))
    {
        // A choice is split into bank and number: value 300 gives bank 2 and number 44.
        case programChosen:
            if (isProgram)
            {
                controller.selectProgram (value, channel);
                controller.queueParameterChange (ParamRowNumber::strip (channel, ParamRowNumber::programBank), value / 128);
                controller.queueParameterChange (ParamRowNumber::strip (channel, ParamRowNumber::programNumber), value % 128);
                refreshProgramPage (channel, value);
            }
            break;

        // A shown program is posted as the whole program number without queuing bank and number. A
        // word of any other type shows a value on the mixer row its index names.
        case shown:
            if (isProgram)
            {
                controller.selectProgram (value, channel);
                controller.postParameterChanged (ParamRowNumber::strip (channel, ParamRowNumber::program), value);
                refreshProgramPage (channel, value);
            }
            else
            {
                showOnMixer (ParamRowNumber::strip (channel, KitEventWord::index (word)), value);
            }
            break;

        case closePage:
            showPanel (EditorCode::programPage, false, PageObjectType::program, channel, value);
            break;

        case programInfo:
            showProgramInfo (true, channel);
            break;

        default:
            break;
    }
}

void MainComp::stpSelChanged (juce::uint64 word)
{
    const int value = KitEventWord::value (word);

    if (KitEventWord::code (word) == programChosen)
        selectSetup (value, true);
    else if (KitEventWord::code (word) == shown)
        selectSetup (value, false);
}

// With send, setup 129 is queued as bank 1 and number 1. Without it, only rfuMulti is posted.
// Setup 0 loads nothing into the multi but is still shown on the page.
void MainComp::selectSetup (int setupNumber, bool send)
{
    if (send)
    {
        controller.queueParameterChange (ParamRowNumber::multiBankNo, setupNumber / 128);
        controller.queueParameterChange (ParamRowNumber::multiProgNo, setupNumber % 128);
    }
    else
    {
        controller.postParameterChanged (ParamRowNumber::rfuMulti, setupNumber);
    }

    if (setupNumber > 0)
        controller.objects.setupBank->loadSetupIntoMulti (setupNumber, *controller.objects.multi);

    showChosenSetup (setupNumber);
}
