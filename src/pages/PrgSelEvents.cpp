// How the program page reacts: control gestures, parameter echoes, the
// delayed re-show, the browser's list and buttons and presses on the LCD.

#include "pages/PrgSelClass.h"

#include "core/VelmarAudioProcessor.h"
#include "editor/EditorCode.h"
#include "objects/BankStore.h"
#include "pages/KeypadEntry.h"
#include "parameters/ParamTypes.h"

namespace
{
    // Codes read from a control's word. Entering and leaving set the name label; a drag step, a
    // press or a step sends a value. Any other code is ignored.
    enum Code { dragStep = 1, pointerEntered = 2, pointerLeft = 3, pressed = 6, stepped = 7 };

    // The FX chain slots show the channel's chains but take no edits here.
    bool isFxChainSlotRow (const MidiCntrState& controller, int row)
    {
        if (controller.paramGroup[row] != ParamGroup::channelStrip)
            return false;

        // A channel-strip row is an FX chain slot when its place in the group is the insert, aux 1
        // or aux 2 chain.
        const int control = controller.paramIndexInGroup[row];
        return control == ParamRowNumber::insertFxChain || control == ParamRowNumber::aux1FxChain
            || control == ParamRowNumber::aux2FxChain;
    }

    // The closed browser is parked far off the page, to the upper left.
    const juce::Rectangle<int> parkedBrowser (-2000, -100, 50, 50);

    // A program whose stored length is 20 or less counts as absent, so its table is not requested.
    constexpr int programInfoRequest = 16;
    constexpr int longestEmptySlot = 20;
}

void PrgSelClass::stsContChanged (StsCont* source, juce::uint64 word)
{
    controlChanged (word, source);
}

void PrgSelClass::controlChanged (juce::uint64 word, const juce::Component* source)
{
    const auto& controller = processor.controller;
    const int row = KitEventWord::index (word);

    // Rows outside the table and FX chain rows are dropped before any code is looked at.
    if (! juce::isPositiveAndBelow (row, controller.paramGroup.size()) || isFxChainSlotRow (controller, row))
        return;

    switch (KitEventWord::code (word))
    {
        case pointerEntered:
            nameLabel->text = controller.getParameterName (row);
            nameLabel->repaint();
            break;

        case pointerLeft:
            nameLabel->text.clear();
            nameLabel->repaint();
            break;

        case dragStep:
        case pressed:
        case stepped:
        {
            const int value = KitEventWord::value (word);

            // The value is shown only for the page's channel, but it goes to the host either way,
            // together with the control that made the gesture.
            if (KitEventWord::channel (word) == channel)
                showParameterValue (row, value);

            processor.setParameterFromEditor (row, value, source);
            break;
        }

        default:
            break;
    }
}

void PrgSelClass::showParameterValue (int row, int value)
{
    const auto& controller = processor.controller;

    // Rows of other channels leave the page alone.
    if (controller.paramChannel[row] != channel)
        return;

    // A program change re-shows the whole page rather than a single control, through the 50 ms
    // delay.
    if (controller.paramKind[row] == ParamKind::program)
    {
        scheduleRefresh (channel, value);
        return;
    }

    const auto text = valueTextOf (row, value);

    // Several slots may be bound to one row; each of them gets the value.
    for (int slot = 0; slot < controlCount; ++slot)
        if (controls[slot]->id == row)
            controls[slot]->setValueAndText (value, text);
}

void PrgSelClass::scheduleRefresh (int programChannel, int programId)
{
    pendingChannel = programChannel;
    pendingProgram = programId;

    // Each call restarts the wait. Echoes at 0, 20 and 40 ms give one showProgram at about 90 ms,
    // with the last program sent.
    if (refreshPending)
        stopTimer();

    refreshPending = true;
    startTimer (refreshMilliseconds);
}

void PrgSelClass::timerCallback()
{
    // showProgram does nothing if the page's channel has changed since the refresh was scheduled.
    showProgram (pendingChannel, pendingProgram);
    refreshPending = false;
    // The timer is stopped so it runs once per schedule.
    stopTimer();
}

//==============================================================================
void PrgSelClass::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    auto& list = *browser->programList;

    if (source == &list)
    {
        // The words go out as they are; a listener may queue more, which wait for the next message.
        const auto words = list.events;
        list.events.clear();

        for (const auto word : words)
            tellListeners (word);

        return;
    }

    if (source == lcd.get())
    {
        // Each press toggles, even one whose release came before its message;
        // a release alone changes nothing. Right-button and control-held presses
        // ask for the program's table instead.
        const int contextPresses = lcd->contextPressCount - lcdContextPressesSeen;
        // Context presses are also counted in pressCount, so they are taken out. If pressCount
        // rose by 3 and contextPressCount by 1, there are 2 plain presses: an even count, so no
        // toggle.
        const int presses = lcd->pressCount - lcdPressesSeen - contextPresses;
        lcdPressesSeen = lcd->pressCount;
        lcdContextPressesSeen = lcd->contextPressCount;

        if (contextPresses > 0)
            requestProgramInfo();

        if (presses % 2 == 0)
            return;

        if (browserOpen)
            closeBrowser();
        else
            openBrowser();
    }
}

void PrgSelClass::tellListeners (juce::uint64 word)
{
    // Listeners are told from the last added to the first.
    for (int i = listeners.size(); --i >= 0;)
        listeners.getUnchecked (i)->prgSelChanged (word);
}

// Only a program that is there has a table to show.
void PrgSelClass::requestProgramInfo()
{
    const auto& controller = processor.controller;
    // The program is read from the channel's program row, raised to at least 1.
    const int program = juce::jmax (1, controller.paramValue[ParamRowNumber::strip (channel, ParamRowNumber::program)]);
    const bool present = controller.objects.programBank->bankStore.read ([program] (BankStore::View view)
    {
        return view.length (program) > longestEmptySlot;
    });

    if (present)
        tellListeners (KitEventWord::make (programInfoRequest, 0, PageObjectType::program, channel, program));
}

void PrgSelClass::openBrowser()
{
    browserOpen = true;

    if (lcd->getPosition() != lcdOverBrowser)
        lcd->setTopLeftPosition (lcdOverBrowser);

    // The browser is laid out before the display is brought in front of it, so the display sits
    // over the browser.
    browser->showPanel (channel, getWidth(), getHeight());
    bringToFront (*lcd);
}

// The display goes home showing the program that plays, not a number typed and not taken.
void PrgSelClass::closeBrowser()
{
    KeypadEntry::clear (*lcd);
    browserOpen = false;
    // The browser is hidden and parked off the page; the repaint lets paint draw the page picture
    // again, which it skips while the browser is open.
    browser->shown = false;
    moveLcdHome();
    browser->setVisible (false);
    browser->setBounds (parkedBrowser);
    repaint();
}

//==============================================================================
void PrgSelClass::stsbutClicked (StsBut* button, int id)
{
    // A null button is ignored.
    if (button == nullptr)
        return;

    if (const int bank = browser->bankButtons.indexOf (button); bank >= 0)
        return browser->showBank (bank);

    if (const int category = browser->categoryButtons.indexOf (button); category >= 0)
        return browser->showCategory (category);

    if (button == browser->closeButton.get())
    {
        closeBrowser();
        return;
    }

    if (browser->keypadButtons.contains (button))
        handleKeypad (id);
}

void PrgSelClass::handleKeypad (int id)
{
    auto& list = *browser->programList;

    switch (id)
    {
        case ProgPanel::stepDownId: list.moveSelection (-1); break;
        case ProgPanel::stepUpId:   list.moveSelection (1); break;
        case ProgPanel::clearId:    KeypadEntry::clear (*lcd); break;

        case ProgPanel::enterId:
            // Enter switches the browser to all banks before it selects the typed number.
            browser->showBank (ProgPanel::all);

            // A number that names no program is not left on the display as if it played.
            if (! list.selectId (lcd->entryNumber, true))
                KeypadEntry::clear (*lcd);
            break;

        default:
            // Ids 0 to 9 are typed as digits; any other id does nothing.
            if (juce::isPositiveAndBelow (id, 10))
                KeypadEntry::typeDigit (*lcd, id);
            break;
    }
}
