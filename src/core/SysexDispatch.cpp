// The instrument's system-exclusive messages: identity, the transfer
// mailbox and the edit data it sends.
#include "core/DeviceIdentity.h"
#include "core/InstrumentMessages.h"
#include "core/MidiCntrState.h"
#include "parameters/ParamTypes.h"

namespace
{
    constexpr int deviceOnlineWord = 0x03000000;
    constexpr int deviceOfflineWord = 0x04000000;

    bool isInstrumentMessage (const juce::Array<juce::uint8>& message)
    {
        return message[2] == 0x46 && message[3] == 0x01;
    }
}

void MidiCntrState::sendIdentityRequest()
{
    postGuiEvent (deviceOfflineWord);
    ports->sendBytes (DeviceIdentity::request, (int) sizeof (DeviceIdentity::request));
}

void MidiCntrState::handleSysexMessage (const juce::Array<juce::uint8>& message)
{
    const int size = message.size();

    if (size < 4)
        return;

    if (DeviceIdentity::isReply (message.begin(), size))
    {
        deviceName.set (DeviceIdentity::nameFromReply (message.begin(), size, deviceName.get()));

        // Channel 16's level, sent as the instrument's first parameter after it is found.
        sendParameterToInstrument (ParamRowNumber::strip (15, ParamRowNumber::level), -1, 0, 0.0);
        postGuiEvent (deviceOnlineWord);
        return;
    }

    if (! isInstrumentMessage (message))
        return;

    const int command = message[InstrumentSysexHeader::commandByte];   // 0 past the end

    if (transferMode || command == SysexCommand::objectTransfer)
    {
        objects.fifo->putMessage (message.begin() + 1, (size_t) size - 1);
        return;
    }

    storeEditDump (message);
}
