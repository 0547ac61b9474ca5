#include "objects/TransferMessages.h"

#include "core/InstrumentMessages.h"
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

    struct Reader
    {
        const juce::MemoryBlock& bytes;

        int byteAt (int position) const
        {
            return position >= 0 && (size_t) position < bytes.getSize() ? (int) (juce::uint8) bytes[position] : 0;
        }

        int number14 (int position) const { return byteAt (position) + 128 * byteAt (position + 1); }

        int number21 (int position) const
        {
            return byteAt (position) + 128 * byteAt (position + 1) + 16384 * byteAt (position + 2);
        }
    };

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

    void appendRequestHead (juce::MemoryOutputStream& out, int subCommand, int type, int id)
    {
        for (int byte : { 0, 0, 0, 0, (int) SysexCommand::objectTransfer, subCommand, 0 })
            out.writeByte ((char) byte);

        append14 (out, type);
        append14 (out, id);
    }

    juce::MemoryBlock readName (const Reader& reader)
    {
        juce::MemoryBlock name (TransferReply::nameLength);

        for (int i = 0; i < TransferReply::nameLength; ++i)
        {
            const int position = nameAt + i;
            const bool inside = (size_t) position < reader.bytes.getSize();
            const int byte = reader.byteAt (position);
            name[i] = (char) (inside && byte >= 20 && byte < 128 ? byte : ' ');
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
    const Reader reader { message };
    const int size = (int) message.getSize();
    const int command = reader.byteAt (commandAt);

    if (size <= subCommandAt || (command != SysexCommand::objectTransfer && command != SysexCommand::transferReply))
        return reply;

    reply.subCommand = reader.byteAt (subCommandAt);
    reply.type = reader.number14 (typeAt);
    reply.id = reader.number14 (idAt);
    reply.sizeOrOffset = reader.number21 (firstValueAt);
    reply.namesObject = size >= idAt + 2;

    if (reply.subCommand == ZSubCommand::objectInfo)
    {
        reply.name = readName (reader);
        reply.wellFormed = size >= infoHeadSize;
    }
    else if (reply.subCommand == ZSubCommand::dataChunk)
    {
        reply.length = reader.number21 (secondValueAt);
        reply.wellFormed = size >= dataHeadSize + dataTailSize;

        if (reply.wellFormed)
        {
            const juce::MemoryBlock packed (message.begin() + dataAt, (size_t) (size - dataHeadSize - dataTailSize));
            unpack7BitData (reply.data, packed);
        }
    }
    else
    {
        reply.wellFormed = true;
    }

    return reply;
}
