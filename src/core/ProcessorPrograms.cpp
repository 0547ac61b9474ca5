// The host's programs are the 64 arrangements; the host's state is the bank.
#include "core/VelmarAudioProcessor.h"
#include "core/StateChunks.h"

namespace
{
    juce::MemoryBlock recordAt (const juce::MemoryBlock& records, int n)
    {
        return { static_cast<const char*> (records.getData()) + n * ArrangementRecord::size,
                 (size_t) ArrangementRecord::size };
    }
}

int VelmarAudioProcessor::getNumPrograms()     { return ArrangementRecord::recordsInBank; }
int VelmarAudioProcessor::getCurrentProgram()  { return controller.currentArrangement; }

void VelmarAudioProcessor::setCurrentProgram (int index)
{
    auto& bank = controller.plugBank;

    if (! juce::isPositiveAndBelow (index, ArrangementRecord::recordsInBank) || ! bank.holdsRecord (index))
        return;

    controller.currentArrangement = index;
    bank.applyRecord (recordAt (bank.records, index), controller.paramValue);
}

const juce::String VelmarAudioProcessor::getProgramName (int index)
{
    return juce::isPositiveAndBelow (index, ArrangementRecord::recordsInBank) ? controller.plugBank.getName (index)
                                                                           : juce::String();
}

void VelmarAudioProcessor::changeProgramName (int index, const juce::String& newName)
{
    if (! juce::isPositiveAndBelow (index, ArrangementRecord::recordsInBank))
        return;

    controller.plugBank.setName (index, newName);
    controller.currentArrangement = index;
}

void VelmarAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const auto& records = controller.plugBank.records;
    appendStateChunk (destData, BankChunk::marker, records.getData(),
                      juce::jmin (records.getSize(), (size_t) ArrangementRecord::bankBytes));
}

void VelmarAudioProcessor::getCurrentProgramStateInformation (juce::MemoryBlock& destData)
{
    auto& bank = controller.plugBank;
    juce::MemoryBlock record;
    bank.buildRecord (record, controller.paramValue, bank.getName (controller.currentArrangement),
                      controller.currentArrangement);
    appendStateChunk (destData, ArrangementChunk::marker, record.getData(), record.getSize());
}

void VelmarAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (sizeInBytes <= 0 || ! beginsWithMarker (data, (size_t) sizeInBytes, BankChunk::marker))
        return;

    // Only whole records are taken; a chunk that carries more than 64 grows the buffer.
    const auto recordBytes = (size_t) juce::jmax (0, sizeInBytes - BankChunk::recordsOffset);
    const auto wholeBytes = recordBytes - recordBytes % ArrangementRecord::size;
    auto& records = controller.plugBank.records;

    if (wholeBytes > records.getSize())
        records.setSize (wholeBytes, true);

    records.copyFrom (static_cast<const char*> (data) + BankChunk::recordsOffset, 0, wholeBytes);
}

void VelmarAudioProcessor::setCurrentProgramStateInformation (const void* data, int sizeInBytes)
{
    if (sizeInBytes < ArrangementChunk::size
         || ! beginsWithMarker (data, (size_t) sizeInBytes, ArrangementChunk::marker))
        return;

    const juce::MemoryBlock record (static_cast<const char*> (data) + ArrangementChunk::recordOffset,
                                    (size_t) ArrangementRecord::size);
    controller.plugBank.applyRecord (record, controller.paramValue);
}
