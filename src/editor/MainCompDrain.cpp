/*
 * Empties the controller's editor queues on the message thread and turns each word into what the
 * editor shows. stateChanged may come from any thread and only asks for an async update, so many
 * calls before the drain run it once. handleAsyncUpdate takes both queues in one call, then
 * handles the device and MIDI words before the parameter echoes. A playing-mode echo starts a
 * short one-shot timer, and its callback compares the settled mode with the tab mode.
 */
#include "editor/MainComp.h"

#include "core/VelmarAudioProcessor.h"
#include "editor/EditorCode.h"
#include "parameters/ParamTypes.h"

namespace
{
    // The parts of a word the controller queues about the device and the MIDI traffic.
    namespace GuiWord
    {
        constexpr int online = 3, offline = 4, arrangementSent = 11;
        constexpr int noteOn = 0x90, controllerChange = 0xB0, pitchBend = 0xE0;
        constexpr int modulationController = 1;

        // The kind sits in bits 24 to 31, the channel in bits 16 to 19 and the payload in the low
        // 16 bits; a note-on word for channel 2 with velocity 100 is 0x90020064.
        int kind (int word) noexcept    { return (word >> 24) & 0xFF; }
        int channel (int word) noexcept { return (word >> 16) & 0xF; }
        int payload (int word) noexcept { return word & 0xFFFF; }
    }

    constexpr int parameterEchoCode = 1;
}

void MainComp::stateChanged()
{
    triggerAsyncUpdate();
}

void MainComp::handleAsyncUpdate()
{
    juce::Array<int> guiWords;
    juce::Array<juce::int64> parameterEchoes;
    controller.takeEditorWords (guiWords, parameterEchoes);

    for (const int word : guiWords)
        handleGuiWord (word);

    for (const auto word : parameterEchoes)
        handleParameterEcho (word);
}

void MainComp::handleGuiWord (int word)
{
    switch (GuiWord::kind (word))
    {
        case GuiWord::online:
            showDeviceState (controller.deviceName.get() + ": ON-LINE");
            break;

        case GuiWord::offline:
            showDeviceState ("OFF-LINE");
            break;

        case GuiWord::arrangementSent:
            refreshModeAndMixer();
            break;

        case GuiWord::noteOn:
            raiseMeter (GuiWord::channel (word), GuiWord::payload (word) & 0x7F);
            break;

        case GuiWord::controllerChange:
            // For a controller change, bits 8 to 14 of the payload hold the controller number and
            // the low 7 bits its value; only modulation moves the wheels.
            if (((GuiWord::payload (word) >> 8) & 0x7F) == GuiWord::modulationController)
            {
                showWheelOfChannel (*keyboard->modWheel, GuiWord::channel (word), GuiWord::payload (word) & 0x7F);
                showWheelOnMiniature (GuiWord::channel (word), ChannelCntrClass::modWheelIndex, GuiWord::payload (word) & 0x7F);
            }
            break;

        case GuiWord::pitchBend:
            // The wheel takes the top 7 bits of a 14-bit bend: a centred 0x2000 gives (0x2000 >>
            // 7) & 0x7F = 64.
            showWheelOfChannel (*keyboard->pitchWheel, GuiWord::channel (word), (GuiWord::payload (word) >> 7) & 0x7F);
            showWheelOnMiniature (GuiWord::channel (word), ChannelCntrClass::pitchWheelIndex, (GuiWord::payload (word) >> 7) & 0x7F);
            break;

        default:
            break;
    }
}

// The keyboard's wheels follow only the channel they play on.
void MainComp::showWheelOfChannel (WheelCnt& wheel, int channel, int value)
{
    // currentChannel counts from 1 and the word's channel from 0, so channel 0 matches
    // currentChannel 1.
    if (controller.currentChannel == channel + 1)
        wheel.setValue ((float) value);
}

void MainComp::handleParameterEcho (juce::int64 word)
{
    const auto kitWord = (juce::uint64) word;

    // Only words with code 1 are parameter echoes; any other code is dropped.
    if (KitEventWord::code (kitWord) != parameterEchoCode)
        return;

    const int row = KitEventWord::index (kitWord);

    const int group = controller.paramGroup[row], value = KitEventWord::value (kitWord);

    if (group == ParamGroup::channelStrip)
    {
        showOnMixer (row, value);
        showOnProgramPage (row, value);
    }
    else if (group == ParamGroup::midiController)
    {
        showOnProgramPage (row, value);
        showControllerEcho (row, value);
    }
    else if (row == ParamRowNumber::playingMode)
    {
        // The mode may have come from elsewhere than the tabs; checked once it has settled.
        pendingEchoRow = ParamRowNumber::playingMode;
        // startTimer on a running timer restarts its countdown, so a burst of mode echoes leads to
        // one check, 25 ms after the last one.
        startTimer (modeCheckMilliseconds);
    }
}

void MainComp::timerCallback()
{
    // Stopped first, so the check runs once for each burst.
    stopTimer();

    if (pendingEchoRow != ParamRowNumber::playingMode)
        return;

    pendingEchoRow = 0;

    // When the settled mode differs from the tab mode, the mixer page opens.
    if (controller.paramValue[ParamRowNumber::playingMode] != selectedMode)
        showPanel (EditorCode::mixerPage, true, 0, 0, 0);
}

void MainComp::refreshModeAndMixer()
{
    // The size check keeps the index in range before the arrangement has filled the parameter
    // rows.
    if (controller.paramValue.size() > ParamRowNumber::playingMode)
        lightModeTab (controller.paramValue[ParamRowNumber::playingMode]);

    refreshMixerPrograms();
    refreshControls();
}

void MainComp::lightModeTab (int mode)
{
    // Any value other than 1 or 2 leaves both tabs as they were.
    if (mode != 1 && mode != 2)
        return;

    appBar->tabs[AppBar::programTab]->setOn (mode == 1);
    appBar->tabs[AppBar::multiTab]->setOn (mode == 2);
}
