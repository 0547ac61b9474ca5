// The edit data the instrument sends when its panel changes a channel's
// program, the master data or the setup in edit.
#include "core/InstrumentMessages.h"
#include "core/MidiCntrState.h"
#include "objects/ObjectBytes.h"
#include "objects/ObjectSysexPacking.h"
#include "parameters/ParamTypes.h"

namespace
{
    // Byte positions in an instrument message: the target channel, the dump part, an index within
    // that part, the mode, and where the packed data of most parts starts.
    constexpr int targetByte = 8, partByte = 9, indexByte = 10, modeByte = 11, dataStart = 12;
    // Messages shorter than this are never taken as edit dumps.
    constexpr int shortestDump = 14;
    constexpr int editDumpMode = 1;
    // A target byte of this value marks a dump that is not meant for a channel, and isEditDump
    // refuses it.
    constexpr int notAChannel = 0x20;

    constexpr int channelCount = 16;
    // A master dump of this part is what makes applyChannelProgramsFromMaster read the channels'
    // programs from the master's block 4.
    constexpr int masterProgramsPart = 3;
    constexpr int masterProgramsBlock = 4;

    // Program dump parts and the lengths the instrument gives them.
    constexpr int subObjectPart = 1, subObjectDumpLength = 377, subObjectDataStart = 13;
    // Only panel dumps of exactly this length notify the channel's listeners.
    constexpr int panelPart = 2, panelDumpLength = 119;
    constexpr int layerPart = 4;
    constexpr int wholeProgramPart = 6;

    // Setup dump parts. The common part carries the setup's name as it stands
    // in the 20 bytes between the head and the packed data.
    constexpr int setupCommonPart = 0, setupCommonDumpLength = 85;
    // The name takes message bytes 12 to 31, so the packed common data begins right after it, at
    // 32.
    constexpr int setupNameStart = 12, setupNameLength = 20;
    // The 45 unpacked bytes land at offset 23 of the common image.
    constexpr int setupCommonDataStart = 32, setupCommonDataLength = 45, setupCommonDataAt = 23;
    constexpr int setupTailPart = 1, setupTailDumpLength = 464;
    // Which tail is expected follows common.newLayout: 394 bytes written at offset 68, or 319
    // bytes at offset 50.
    constexpr int newLayoutTailLength = 394, newLayoutTailAt = 68;
    constexpr int oldLayoutTailLength = 319, oldLayoutTailAt = 50;
    constexpr int setupZonePart = 2;
    // Where each layout keeps its zone count in the common image.
    constexpr int newLayoutZoneCountAt = 67, oldLayoutZoneCountAt = 49;

    // The packed run from `from` to the end of the message, unpacked.
    juce::MemoryBlock unpackedFrom (const juce::Array<juce::uint8>& message, int from)
    {
        juce::MemoryBlock data;
        unpack7BitData (data, juce::MemoryBlock (message.begin() + from, (size_t) (message.size() - from)));
        return data;
    }

    // Writes stop at the image's end.
    void writeInto (juce::MemoryBlock& image, size_t at, const juce::uint8* bytes, size_t count)
    {
        // A write that runs past the end is cut short: with a 100-byte image, 20 bytes at offset
        // 90 copy only 10, and any offset of 100 or more copies nothing.
        if (at < image.getSize())
            image.copyFrom (bytes, (int) at, juce::jmin (count, image.getSize() - at));
    }

    // The name ends at its first zero byte; from there on it is blank-padded.
    void writeSetupName (juce::MemoryBlock& image, const juce::uint8* name)
    {
        juce::uint8 padded[setupNameLength];
        bool ended = false;

        for (int i = 0; i < setupNameLength; ++i)
        {
            // Once a zero byte is seen, every later byte is a blank: "AB", a zero, then "C"
            // becomes "AB" and 18 blanks, and the "C" is dropped.
            ended = ended || name[i] == 0;
            padded[i] = ended ? ' ' : name[i];
        }

        writeInto (image, 0, padded, sizeof (padded));
    }

    bool isEditDump (const juce::Array<juce::uint8>& message)
    {
        const int command = message[InstrumentSysexHeader::commandByte];

        // Only commands whose values lie between programData and ignoredDump pass, so the order of
        // the SysexCommand values decides which dumps get through.
        return message.size() >= shortestDump && message[targetByte] != notAChannel
                && message[modeByte] == editDumpMode
                && command >= SysexCommand::programData && command <= SysexCommand::ignoredDump;
    }
}

void MidiCntrState::storeEditDump (const juce::Array<juce::uint8>& message)
{
    // The command is read before the check because the master step at the end runs even for
    // messages that isEditDump refuses.
    const int command = message[InstrumentSysexHeader::commandByte];

    if (isEditDump (message))
    {
        // Commands in the range other than these three are let through and then ignored.
        if (command == SysexCommand::programData)
            storeProgramDump (message);
        else if (command == SysexCommand::masterData)
            objects.master->storeDump (message[partByte], unpackedFrom (message, dataStart));
        else if (command == SysexCommand::setupData)
            storeSetupDump (message);
    }

    // The channels' programs follow the master data even when the message is
    // no edit dump: then they are those of the last master data stored.
    if (command == SysexCommand::masterData && message.size() >= 11 && message[partByte] == masterProgramsPart)
        applyChannelProgramsFromMaster();
}

void MidiCntrState::storeProgramDump (const juce::Array<juce::uint8>& message)
{
    auto* buffer = objects.editBuffers[message[targetByte]];

    // When the target byte yields no edit buffer, the dump is dropped.
    if (buffer == nullptr)
        return;

    switch (message[partByte])
    {
        case subObjectPart:
            // A sub-object's packed data starts one byte later than that of the other parts, and
            // its index byte chooses which sub-object image it replaces.
            if (message.size() == subObjectDumpLength)
                buffer->storeSubObjectImage (message[indexByte], unpackedFrom (message, subObjectDataStart));
            break;

        case panelPart:
            if (message.size() == panelDumpLength)
                buffer->sendChangeMessage();
            break;

        // Layer dumps store nothing; they only notify the listeners.
        case layerPart:
            buffer->sendChangeMessage();
            break;

        case wholeProgramPart:
            buffer->storeDumpBlock (unpackedFrom (message, dataStart));
            break;

        default:
            break;
    }
}

void MidiCntrState::storeSetupDump (const juce::Array<juce::uint8>& message)
{
    auto& multi = *objects.multi;
    auto& common = *multi.common;
    const int size = message.size();

    switch (message[partByte])
    {
        case setupCommonPart:
        {
            if (size != setupCommonDumpLength)
                return;

            const auto data = unpackedFrom (message, setupCommonDataStart);
            {
                // The edit lock is held while the image is written, so a reader holding the same
                // lock never sees a half-written name or data.
                const juce::ScopedLock guard (multi.editLock);
                // The name is written even when the packed data has the wrong length and is
                // skipped.
                writeSetupName (common.image, message.begin() + setupNameStart);

                if (data.getSize() == (size_t) setupCommonDataLength)
                    writeInto (common.image, setupCommonDataAt, static_cast<const juce::uint8*> (data.getData()), data.getSize());
            }
            break;
        }

        case setupTailPart:
        {
            if (size != setupTailDumpLength)
                return;

            const auto data = unpackedFrom (message, dataStart);
            {
                const juce::ScopedLock guard (multi.editLock);
                const auto expected = (size_t) (common.newLayout ? newLayoutTailLength : oldLayoutTailLength);
                const auto at = (size_t) (common.newLayout ? newLayoutTailAt : oldLayoutTailAt);

                if (data.getSize() == expected)
                    writeInto (common.image, at, static_cast<const juce::uint8*> (data.getData()), data.getSize());
            }
            break;
        }

        case setupZonePart:
        {
            const auto data = unpackedFrom (message, dataStart);
            const int index = message[indexByte];
            {
                const juce::ScopedLock guard (multi.editLock);
                // The zone count is read from the image under the same lock, so it reflects the
                // latest common and tail dumps stored.
                const int zoneCount = ObjectBytes::of (common.image).at (common.newLayout ? newLayoutZoneCountAt
                                                                                          : oldLayoutZoneCountAt);
                auto* zone = multi.zones[index];

                // Indices up to the count plus one pass: with a count of 3, indices 0 to 4 pass.
                // Returning here also skips the change message.
                if (index > zoneCount + 1 || zone == nullptr)
                    return;

                zone->setImage (data);
            }
            break;
        }

        default:
            return;
    }

    // Every known part that passes its length or index check reaches this line, even when its data
    // had the wrong length and was not written.
    multi.sendChangeMessage();
}

void MidiCntrState::applyChannelProgramsFromMaster()
{
    const auto block = objects.master->copyOfBlock (masterProgramsBlock);
    const auto bytes = ObjectBytes::of (block);

    for (int channel = 0; channel < channelCount; ++channel)
    {
        // Each channel has 8 bytes, with its program big-endian at bytes 2 and 3: channel 0 reads
        // bytes 2 and 3, and channel 15 reads bytes 122 and 123.
        const int at = channel * 8 + 2;

        // Both bytes must lie inside the block, so a short block skips the last channels.
        if (at + 1 >= bytes.size)
            continue;

        const int program = bytes.be16 (at);
        const int row = ParamRowNumber::strip (channel, ParamRowNumber::program);
        // A missing row or a stored value below 1 counts as 1, so a program of 0 always differs
        // and is set.
        const int current = row < paramValue.size() ? juce::jmax (1, paramValue[row]) : 1;

        if (program != current)
            setParameter (row, program, false);
    }
}
