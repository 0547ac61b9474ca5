#include "core/MidiCntrState.h"
#include "core/ControlSequence.h"
#include "core/InstrumentMessages.h"
#include "core/MillisecondClock.h"
#include "core/SettingsList.h"
#include "parameters/ParDes.h"
#include "parameters/ParamTypes.h"

namespace
{
    // Where the instrument takes the strip controls that are sent (parts 1..5 of
    // the addressed control sequence).
    struct StripAddress { int control, part1, part2, part3, part4, part5; };

    constexpr StripAddress stripAddresses[] =
    {
        { 1,  1, 0, 5, 0, 0 },    // Insert Out
        { 4,  1, 0, 5, 0, 2 },    // Aux 1 Level
        { 7,  1, 0, 5, 0, 3 },    // Aux 2 Level
        { 9,  1, 0, 1, 0, 22 },   // Pan
        { 10, 1, 0, 1, 0, 20 },   // Level
    };

    const StripAddress* stripAddressOf (int control)
    {
        for (auto& address : stripAddresses)
            if (address.control == control)
                return &address;

        return nullptr;
    }

    bool isUnsentStripSwitch (int control)
    {
        return control == 2 || control == 5 || control == 8;   // FX Alloc, AUX 1 Out, AUX 2 Out
    }

    juce::MidiMessage controllerMessage (int channel, int controller, int value)
    {
        return { 0xB0 | (channel & 0x0F), controller & 0x7F, value & 0x7F };
    }

    // Pan −64..64 as controller 10's 0..127; −64 and −63 both give 0, and a pan
    // beyond the row's range goes out as the nearest end.
    juce::MidiMessage panMessage (int channel, int pan)
    {
        constexpr int panController = 10;
        return controllerMessage (channel, panController, juce::jlimit (0, 127, pan + 63));
    }
}

void MidiCntrState::storeParameterValue (int row, int value)
{
    paramValue.set (row, value);
}

void MidiCntrState::handleControllerChange (int channel, int controller, int value)
{
    if (controller == 0 || controller == 32)
        return;

    const int row = ParamRowNumber::controller (channel, controller);

    if (value == paramValue[row])
        return;

    queueParameterChange (row, value);
    paramValue.set (row, value);
    postParameterChanged (row, value);
}

void MidiCntrState::queueProgramRows (int programRow, int program)
{
    constexpr int bankRowAfterProgram = ParamRowNumber::programBank - ParamRowNumber::program;
    constexpr int numberRowAfterProgram = ParamRowNumber::programNumber - ParamRowNumber::program;

    queueParameterChange (programRow + bankRowAfterProgram, program / 128);
    queueParameterChange (programRow + numberRowAfterProgram, program % 128);
}

void MidiCntrState::queueParameterChange (int row, int value)
{
    {
        const juce::ScopedLock lock (hostParamLock);
        hostParamRows.add (row);
        hostParamValues.add (value);
    }

    paramHandler->sendChangeMessage();
}

void MidiCntrState::setParameter (int row, int value, bool notify)
{
    if (paramKind[row] == ParamKind::program && row < paramValue.size())
    {
        // The program is taken locally; the host hears of it as the channel's
        // bank and number rows, and the Program row itself is left as it was.
        selectProgram (value, paramChannel[row]);
        queueProgramRows (row, value);

        if (notify)
            postParameterChanged (row, value);

        return;
    }

    applyFxChainSlot (row, value);
    queueParameterChange (row, value);
    paramValue.set (row, value);

    if (notify)
        postParameterChanged (row, value);
}

// Builds nothing on the heap: the host's automation calls this on its audio thread.
// Every message goes at the start of its block, so the host's rate does not
// move its due time.
void MidiCntrState::sendParameterToInstrument (int row, int value, int latencyMs, [[maybe_unused]] double sampleRate)
{
    const int kind = paramKind[row];
    const int channel = paramChannel[row];
    const bool isStripRow = paramGroup[row] == ParamGroup::channelStrip;
    const int control = paramIndexInGroup[row];

    if (isStripRow && isUnsentStripSwitch (control))
        return;

    // A later start keeps the fraction of a millisecond, like the clock's blocks.
    const double dueMs = latencyMs <= 0 ? (double) MillisecondClock::now() : MillisecondClock::preciseNow() + latencyMs;

    const auto sendMessage = [&] (const juce::MidiMessage& message)
    {
        ports->sendBytesAt (message.getRawData(), message.getRawDataSize(), dueMs);
    };

    // A strip's pan goes as controller 10 too, ahead of its own message.
    const auto sendPanFirst = [&]
    {
        if (isStripRow && control == ParamRowNumber::pan)
            sendMessage (panMessage (channel, value));
    };

    switch (kind)
    {
        case ParamKind::controlSequence:
            sendPanFirst();

            if (auto* address = stripAddressOf (control))
                ports->sendControlSequence (buildControlSequence (channel, address->part1, address->part2, address->part3,
                                                                  address->part4, address->part5, value),
                                            dueMs);
            return;

        case ParamKind::program:
            ports->sendProgramSelect (channel, value);
            return;

        case ParamKind::setupNumber:
        {
            const juce::uint8 payload[] = { SysexCommand::parameterValue, (juce::uint8) (value / 128), (juce::uint8) (value % 128) };
            ports->sendInstrumentMessage (payload, sizeof (payload), true);
            return;
        }

        case ParamKind::playingMode:
            if (value == 1 || value == 2)
                sendControlSequence (0, 12, 0, 0, 0, 0, 11, value);
            return;

        case ParamKind::midiController:
            sendPanFirst();
            sendMessage (controllerMessage (channel, paramNumber[row], value));
            return;

        default:
            return;
    }
}

void MidiCntrState::applyFxChainSlot (int row, int value)
{
    const int kind = paramKind[row];

    if (kind != ParamKind::insertFxChain && kind != ParamKind::aux1FxChain && kind != ParamKind::aux2FxChain)
        return;

    const int channel = paramChannel[row];
    int chains[] = { paramValue[ParamRowNumber::strip (channel, ParamRowNumber::insertFxChain)],
                     paramValue[ParamRowNumber::strip (channel, ParamRowNumber::aux1FxChain)],
                     paramValue[ParamRowNumber::strip (channel, ParamRowNumber::aux2FxChain)] };
    chains[kind - ParamKind::insertFxChain] = value;
    applyChannelProgramParameters (channel, chains[0], chains[1], chains[2]);
}

juce::String MidiCntrState::getParameterName (int row) const
{
    const int code = leadingDecimalNumber (paramNameCode[row]);

    switch (row < paramValue.size() ? paramGroup[row] : 0)
    {
        case ParamGroup::channelStrip:   return hostParameterName (code);
        case ParamGroup::midiController: return "MIDI " + juce::String (paramIndexInGroup[row]);
        case ParamGroup::global:         return GlobalParamName (code);
        default:                         return "N -00";
    }
}
