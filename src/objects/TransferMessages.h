#pragma once

#include <juce_core/juce_core.h>

// The instrument's object transfer messages (command 0x5A). Positions are those
// of the message on the wire, byte 0 being F0. 14-bit numbers travel as two
// data bytes and 21-bit numbers as three, low 7 bits first.
namespace ZSubCommand
{
    enum : int
    {
        chunkRequest = 0x00,
        dataChunk    = 0x01,
        ack          = 0x02,
        nack         = 0x03,
        objectInfo   = 0x05,
        infoRequest  = 0x20
    };
}

// The largest number of object bytes asked for in one chunk request.
constexpr int TransferChunkSize = 2048;

namespace TransferDirection
{
    enum : int
    {
        receive  = 2012,
        transmit = 2013
    };
}

// Requests, as the payloads MidiCntrState::sendInstrumentSysex takes (four
// leading bytes the header replaces, the command, ..., F7).
juce::MemoryBlock objectInfoRequestPayload (int type, int id);
juce::MemoryBlock chunkRequestPayload (int type, int id, int offset, int length);

// A reply as the transfer mailbox holds it (the wire message without its F0).
// Every field reads only bytes the message holds; `wellFormed` says whether
// the message reaches as far as its kind needs.
struct TransferReply
{
    static constexpr int nameLength = 20;

    int subCommand = -1;          // -1: not a transfer reply
    int type = 0;
    int id = 0;
    int sizeOrOffset = 0;         // the object's size (info), the chunk's offset (data)
    int length = 0;               // the chunk's length (data)
    juce::MemoryBlock name;       // 20 bytes, blank padded (info)
    juce::MemoryBlock data;       // the unpacked chunk (data)
    bool wellFormed = false;
    bool namesObject = false;     // reaches as far as its ID


    static TransferReply read (const juce::MemoryBlock& mailboxMessage);
};
