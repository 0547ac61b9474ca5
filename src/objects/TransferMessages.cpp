/*
 * Builds the payloads of the instrument's object info and chunk requests, and reads a transfer
 * reply from the mailbox into a TransferReply. A request is appendRequestHead followed by its
 * numbers and F7. A reply is read through number14, number21 and readName at the positions listed
 * below. The request head puts command, sub-command, type and id at those same positions.
 */
#include "objects/TransferMessages.h"

#include "core/InstrumentMessages.h"
#include "objects/ObjectBytes.h"
#include "objects/ObjectSysexPacking.h"

namespace
{
    // Mailbox positions: wire byte k lies at k - 1.
    constexpr int commandAt = 4, subCommandAt = 5, typeAt = 7, idAt = 9, firstValueAt = 11,
                  secondValueAt = 14, nameAt = 15, dataAt = 17;

    // Info replies carry the name after the size; a data reply closes with
    // two unread bytes and F7.
    constexpr int infoHeadSize = 14;       // up to and including the size
    constexpr int dataHeadSize = 17;       // up to and including the length
    constexpr int dataTailSize = 3;

    // Two data bytes, low first: 5 and 1 give 5 + 128 = 133.
    int number14 (ObjectBytes bytes, int position)
    {
        return bytes.at (position) + 128 * bytes.at (position + 1);
    }

    int number21 (ObjectBytes bytes, int position)
    {
        return bytes.at (position) + 128 * bytes.at (position + 1) + 16384 * bytes.at (position + 2);
    }

    void append14 (juce::MemoryOutputStream& out, int value)
    {
        out.writeByte ((char) dataByte (value));
        out.writeByte ((char) dataByte (value >> 7));
    }

    void append21 (juce::MemoryOutputStream& out, int value)
    {
        append14 (out, value);
        out.writeByte ((char) dataByte (value >> 14));
    }

    // Four zero bytes for the header to replace, then the command, the sub-command and a 0. That
    // puts type at byte 7 and id at byte 9, the positions a reply is read from.
    void appendRequestHead (juce::MemoryOutputStream& out, int subCommand, int type, int id)
    {
        for (int byte : { 0, 0, 0, 0, (int) SysexCommand::objectTransfer, subCommand, 0 })
            out.writeByte ((char) byte);

        append14 (out, type);
        append14 (out, id);
    }

    juce::MemoryBlock readName (ObjectBytes bytes)
    {
        juce::MemoryBlock name (TransferReply::nameLength);

        // A byte past the message's end reads as 0 and so becomes a blank too.
        for (int i = 0; i < TransferReply::nameLength; ++i)
        {
            const int byte = bytes.at (nameAt + i);
            name[i] = (char) (byte >= 20 && byte < 128 ? byte : ' ');
        }

        return name;
    }
}

juce::MemoryBlock objectInfoRequestPayload (int type, int id)
{
    juce::MemoryOutputStream out;
    appendRequestHead (out, ZSubCommand::infoRequest, type, id);
    out.writeByte ((char) sysexEnd);
    return out.getMemoryBlock();
}

// 11 head bytes, offset and length as three bytes each, then F7: 18 bytes in all, against the 12
// of an info request.
juce::MemoryBlock chunkRequestPayload (int type, int id, int offset, int length)
{
    juce::MemoryOutputStream out;
    appendRequestHead (out, ZSubCommand::chunkRequest, type, id);
    append21 (out, offset);
    append21 (out, length);
    out.writeByte ((char) sysexEnd);
    return out.getMemoryBlock();
}

TransferReply TransferReply::read (const juce::MemoryBlock& message)
{
    TransferReply reply;
    const auto bytes = ObjectBytes::of (message);
    const int size = (int) message.getSize();
    const int command = bytes.at (commandAt);

    // A message of five bytes or fewer has no sub-command. Such a message, or one with another
    // command, leaves subCommand at -1.
    if (size <= subCommandAt || (command != SysexCommand::objectTransfer && command != SysexCommand::transferReply))
        return reply;

    reply.subCommand = bytes.at (subCommandAt);
    reply.type = number14 (bytes, typeAt);
    reply.id = number14 (bytes, idAt);
    // Read for every kind of reply; a short message gets 0 for each byte it lacks.
    reply.sizeOrOffset = number21 (bytes, firstValueAt);
    // True only when both id bytes, 9 and 10, are present.
    reply.namesObject = size >= idAt + 2;

    if (reply.subCommand == ZSubCommand::objectInfo)
    {
        reply.name = readName (bytes);
        reply.wellFormed = size >= infoHeadSize;
    }
    else if (reply.subCommand == ZSubCommand::dataChunk)
    {
        reply.length = number21 (bytes, secondValueAt);
        // At least 20 bytes, so the packed span taken below is never negative.
        reply.wellFormed = size >= dataHeadSize + dataTailSize;

        if (reply.wellFormed)
        {
            // The packed data lies between the 17-byte head and the 3-byte tail: a 100-byte
            // message holds 80 packed bytes at 17..96.
            const juce::MemoryBlock packed (message.begin() + dataAt, (size_t) (size - dataHeadSize - dataTailSize));
            unpack7BitData (reply.data, packed);
        }
    }
    else
    {
        // Ack, nack and any other sub-command need no more than the head already read.
        reply.wellFormed = true;
    }

    return reply;
}
