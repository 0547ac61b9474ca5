// What the pages need to know about a channel's program and its three FX
// chains: the control labels, the virtual parameter table in columns, and the
// controllers that the program assigns in each group, with the names and
// values of their rows.
#include <iterator>
#include <tuple>

#include "core/MidiCntrState.h"
#include "objects/BankStore.h"
#include "objects/ObjectText.h"
#include "objects/ProgramObject.h"
#include "parameters/ParamTypes.h"

namespace
{
    constexpr int channelCount = 16;
    constexpr int shortestLabelSection = 20;
    constexpr int shortestVirtualTable = 20;
    constexpr int highestNamedRow = 38;
    constexpr int noLabelValue = -1;
    constexpr int highestLabelValue = 127;

    // Storage order of the controller groups: sub-system 1 ("Synth") in block 0,
    // 4 ("Prg Insert") in block 1, 2 ("Aux 1") in block 2, 3 ("Aux 2") in block 3.
    int blockOfSubSystem (int subSystem)
    {
        switch (subSystem)
        {
            case 1:  return 0;
            case 4:  return 1;
            case 2:  return 2;
            case 3:  return 3;
            default: return -1;
        }
    }

    // The labels of a control label section: count 0, then one row per record
    // that lies whole inside the section, so a count that claims more records
    // than the section holds ends at the last complete one. Names of the rows
    // behind the records, up to row 38, become empty. Rows are stored by index,
    // a column growing by one when the index is its size.
    void readControlLabels (const juce::MemoryBlock& section, ControlLabelList& list, int& count)
    {
        count = 0;

        if (section.getSize() < shortestLabelSection)
            return;

        const auto bytes = ObjectBytes::of (section);
        const int claimed = bytes.be16 (2);
        juce::int64 record = ProgramObject::labelHeaderSize;

        for (int k = 0; k < claimed; ++k)
        {
            const int nameLength = bytes.at (record + ProgramObject::labelFixedSize - 1);
            const auto next = record + ProgramObject::labelFixedSize + nameLength;

            if (next > bytes.size)
                break;

            const int value = bytes.be16 (record + 4);
            list.ids.set (k, bytes.be16 (record + 2));
            list.values.set (k, value <= highestLabelValue ? value : noLabelValue);
            list.names.set (k, ObjectText::fromBytes (section, (int) record + ProgramObject::labelFixedSize, nameLength));
            count = k + 1;
            record = next;
        }

        // Most of these rows are empty already: a row is written only when
        // it holds a name, as every write of a String is an atomic exchange.
        for (int k = count; k <= highestNamedRow; ++k)
            if (list.names[k].isNotEmpty())
                list.names.set (k, juce::String());
    }

    void readVirtualTable (const juce::MemoryBlock& section, ProgramEntryTable& table)
    {
        const auto bytes = ObjectBytes::of (section);
        const int entries = bytes.be16 (2);
        table.vptCount = entries;

        for (int i = 0; i < entries; ++i)
        {
            const auto entry = ProgramObject::labelHeaderSize + ProgramObject::entrySize * i;
            table.vptSubSystems.set (i, bytes.signedAt (entry));
            table.vptIds.set (i, bytes.signedAt (entry + 1));
            table.vptValues.set (i, bytes.signedAt (entry + 2));
            table.vptControllers.set (i, bytes.signedAt (entry + 3));
        }
    }
}

void MidiCntrState::applyChannelProgramParameters (int channel, int insertChainId, int auxOneChainId, int auxTwoChainId)
{
    if (! juce::isPositiveAndBelow (channel, channelCount))
        return;

    auto& buffer = *objects.editBuffers[channel];
    const juce::ScopedLock guard (buffer.editLock);
    auto& table = *buffer.entryTable;

    // Whatever the program or a chain does not supply is empty, never the one
    // before's: its labels would name, and its table assign, controllers that
    // the new program does not have.
    const auto program = ObjectBytes::of (buffer.image);
    const int labelSection = ProgramObject::labelSectionOffset (program);
    const int labelSectionSize = ProgramObject::labelSectionSize (program, labelSection);
    const bool hasLabels = program.size > labelSection + 3 && program.at (labelSection + 3) != 0;

    readControlLabels (hasLabels ? copyBytes (buffer.image, labelSection, labelSectionSize) : juce::MemoryBlock(),
                       table.programLabels, table.programCount);

    // The virtual parameter table, when it has four entries or more.
    if (const int tableSize = buffer.sectionSize(); tableSize >= shortestVirtualTable)
        readVirtualTable (copyBytes (buffer.image, labelSection + labelSectionSize, tableSize), table);
    else
        table.vptCount = 0;

    // The chains' labels.
    auto& chains = *objects.fxChains;

    const std::tuple<int, ControlLabelList&, int&> chainLabels[] =
    {
        { insertChainId, table.insertLabels, table.insertCount },
        { auxOneChainId, table.auxOneLabels, table.auxOneCount },
        { auxTwoChainId, table.auxTwoLabels, table.auxTwoCount },
    };

    for (auto& [chainId, labels, count] : chainLabels)
        readControlLabels (chains.parseChainLabels (chainId), labels, count);

    assignProgramControllers (channel, buffer);

    // The processor's change callback tells the host the rows this changed, and
    // those its caller changed before (a program's strip rows).
    paramHandler->sendChangeMessage();
}

void MidiCntrState::applyChannelProgramParameters (int channel)
{
    applyChannelProgramParameters (channel, paramValue[ParamRowNumber::strip (channel, ParamRowNumber::insertFxChain)],
                                   paramValue[ParamRowNumber::strip (channel, ParamRowNumber::aux1FxChain)],
                                   paramValue[ParamRowNumber::strip (channel, ParamRowNumber::aux2FxChain)]);
}

void MidiCntrState::applyEditedProgram (int channel)
{
    const int firstRow = ParamRowNumber::controller (channel, 0);
    std::array<int, ParamRowNumber::controllersPerChannel> before;

    for (int cc = 0; cc < ParamRowNumber::controllersPerChannel; ++cc)
        before[(size_t) cc] = paramValue[firstRow + cc];

    applyChannelProgramParameters (channel);

    for (int cc = 0; cc < ParamRowNumber::controllersPerChannel; ++cc)
    {
        const int row = firstRow + cc, value = paramValue[row];

        if (value != before[(size_t) cc])
        {
            queueParameterChange (row, value);
            postParameterChanged (row, value);
        }
    }
}

// The rows of the controllers the channel's program assigned go back to how
// the table was built, and the lists are emptied: a controller the next
// program does not assign keeps neither the value nor the name of the one
// before, so the rows a program leaves do not depend on what came before it.
void MidiCntrState::releaseProgramControllers (int channel)
{
    for (int block = 0; block < (int) std::size (programCcCounts); ++block)
    {
        auto& count = static_cast<juce::uint8*> (programCcCounts[block].getData())[channel];
        const auto* list = static_cast<const juce::uint8*> (programCcLists[block].getData()) + channel * ParamRowNumber::controllersPerChannel;

        for (int k = 0; k < count; ++k)
            restoreRowAsBuilt (ParamRowNumber::controller (channel, list[k]));

        count = 0;
    }
}

// Each controller goes to the group of the first table entry that names it;
// bank select (0 and 32) never does.
void MidiCntrState::assignProgramControllers (int channel, const ObjProgramEditClass& buffer)
{
    const auto& table = *buffer.entryTable;
    bool used[ParamRowNumber::controllersPerChannel] = {};
    used[0] = used[32] = true;

    releaseProgramControllers (channel);

    for (int i = 0; i < table.vptCount; ++i)
    {
        const int controller = table.vptControllers[i];
        const int block = blockOfSubSystem (table.vptSubSystems[i]);

        if (controller < 0 || block < 0 || used[controller])
            continue;

        auto* count = static_cast<juce::uint8*> (programCcCounts[block].getData()) + channel;
        auto* list = static_cast<juce::uint8*> (programCcLists[block].getData()) + channel * ParamRowNumber::controllersPerChannel;
        list[*count] = (juce::uint8) controller;
        ++*count;
        used[controller] = true;

        const int row = ParamRowNumber::controller (channel, controller);
        paramNameCode.set (row, buffer.nameForEntry (i));
        paramValue.set (row, table.vptValues[i]);
    }
}

// What applyChannelProgramParameters derived for one channel, taken over by
// another whose edit buffer holds the same program with the same chains. It
// gives what the derivation would give there as long as the other channel's
// entry table is what the first one's was before its derivation: as built, at
// start. Needs both edit buffers' editLocks.
void MidiCntrState::copyChannelProgramParameters (int fromChannel, int toChannel)
{
    objects.editBuffers[toChannel]->entryTable->copyRowsOf (*objects.editBuffers[fromChannel]->entryTable);
    releaseProgramControllers (toChannel);

    for (int block = 0; block < (int) std::size (programCcCounts); ++block)
    {
        auto* counts = static_cast<juce::uint8*> (programCcCounts[block].getData());
        auto* lists = static_cast<juce::uint8*> (programCcLists[block].getData());
        const auto* fromList = lists + fromChannel * ParamRowNumber::controllersPerChannel;
        auto* toList = lists + toChannel * ParamRowNumber::controllersPerChannel;
        counts[toChannel] = counts[fromChannel];

        for (int k = 0; k < counts[fromChannel]; ++k)
        {
            const int controller = toList[k] = fromList[k];
            const int fromRow = ParamRowNumber::controller (fromChannel, controller);
            const int toRow = ParamRowNumber::controller (toChannel, controller);
            paramNameCode.set (toRow, paramNameCode[fromRow]);
            paramValue.set (toRow, paramValue[fromRow]);
        }
    }
}
