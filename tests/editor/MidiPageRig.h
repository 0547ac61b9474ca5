#pragma once

#include "core/SettingsList.h"
#include "editor/MIDI_Setup.h"
#include "editor/MainComp.h"
#include "support/EditorRig.h"
#include "support/MenuAnswerer.h"
#include "support/MessagePump.h"
#include "support/MouseDriver.h"

// The entries of the settings list file as it stands.
inline juce::StringArray savedSettings()
{
    juce::MemoryBlock bytes;
    settingsListFile().loadFileAsData (bytes);
    return splitSettingsEntries (bytes.toString());
}

// An editor on the simulated instrument's machine whose MIDI page the test
// opens with the bar's MIDI tab, with the menus answered by the test.
struct MidiPageRig : EditorRig
{
    // A press on a bar tab, and the bar's report arriving.
    void pressTab (int tabIndex)
    {
        content().appBar->tabs[tabIndex]->notifyListeners();
        content().appBar->dispatchPendingMessages();
    }

    MIDI_Setup& openPage()
    {
        pressTab (AppBar::midiTab);
        return page();
    }

    MIDI_Setup& page() { return *content().midiPage; }

    // A press in the middle of the input or output field; the menu answers as set.
    void pressField (bool input)
    {
        const auto field = input ? page().inputField() : page().outputField();
        MouseDriver (page()).click (field.getCentreX(), field.getCentreY());
    }

    // A box's press, and its change message arriving.
    void pressBox (Check_But& box)
    {
        MouseDriver (box).click (5, 5);
        box.dispatchPendingMessages();
    }

    // A press on a page button; its report comes once the press is over.
    void pressButtonAndWait (StsBut& button)
    {
        MouseDriver (button).click (5, 5);
        pumpMessagesUntil ([this] { return content().midiPage == nullptr; }, 5000);
    }

    // Until the instrument has answered the page's identity request; then
    // forgets what it received, the controller's greeting included.
    bool answeredAndCleared()
    {
        const bool answered = pumpMessagesUntil ([this] { return content().footer->statusText.endsWith ("ON-LINE"); }, 5000);
        instrument.clearReceived();
        return answered;
    }

    MenuAnswerer menus;
};
