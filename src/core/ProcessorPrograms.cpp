// The host's programs are the 64 arrangements; the host's state is the bank.
#include "core/VelmarAudioProcessor.h"
#include "core/StateChunks.h"
#include "parameters/ParamTypes.h"

namespace
{
    juce::MemoryBlock recordAt (const juce::MemoryBlock& records, int n)
    {
        return { static_cast<const char*> (records.getData()) + n * ArrangementRecord::size,
                 (size_t) ArrangementRecord::size };
    }
}

int VelmarAudioProcessor::getNumPrograms()     { return ArrangementRecord::recordsInBank; }

// A VST3 host shows the program reported here as its Program parameter, whose
// values lie within 0..1 and name a program, and the VST3 wrapper passes on a
// host's choice only of a program other than the one reported. So one of the
// 64 is always reported, and the one that costs a user no choice: the
// arrangement last applied while it plays; else one that plays (a fresh
// instance plays the empty arrangement); else, when none plays, one that
// applies alike with another, which stays there to be chosen (the empty ones
// of the default bank); else the last other than the one last applied, so
// that choosing that one again applies it.
int VelmarAudioProcessor::getCurrentProgram()
{
    const auto& bank = controller.plugBank;
    const int current = juce::jlimit (0, ArrangementRecord::recordsInBank - 1, controller.currentArrangement);
    const auto playing = channelPrograms();

    const auto plays = [&] (int n) { return bank.recordPlays (n, controller.paramValue, playing); };

    if (plays (current))
        return current;

    for (int n = 0; n < ArrangementRecord::recordsInBank; ++n)
        if (plays (n))
            return n;

    if (const int alike = bank.firstRecordAlikeAnEarlierOne (current); alike >= 0)
        return alike;

    const int last = ArrangementRecord::recordsInBank - 1;
    return current == last ? last - 1 : last;
}

juce::Array<int> VelmarAudioProcessor::channelPrograms() const
{
    juce::Array<int> programs;

    for (int channel = 0; channel < ArrangementRecord::channelCount; ++channel)
    {
        const juce::ScopedLock guard (controller.objects.editBuffers[channel]->editLock);
        programs.add (controller.channelProgram[channel]);
    }

    return programs;
}

void VelmarAudioProcessor::setCurrentProgram (int index)
{
    makeArrangementCurrent (index);
}

void VelmarAudioProcessor::applyArrangementFromEditor (int index)
{
    if (makeArrangementCurrent (index))
        tellHostProgramChanged();
}

bool VelmarAudioProcessor::makeArrangementCurrent (int index)
{
    auto& bank = controller.plugBank;

    if (! juce::isPositiveAndBelow (index, ArrangementRecord::recordsInBank) || ! bank.holdsRecord (index))
        return false;

    controller.currentArrangement = index;
    bank.applyRecord (recordAt (bank.records, index), controller.paramValue);
    sendArrangement();
    reports.reportChangedRows();
    return true;
}

void VelmarAudioProcessor::bankRewrittenInEditor()
{
    tellHostProgramChanged();
}

// A host hears nothing of its own choice of a program. What the plug-in makes
// current itself is told, once the channels play it: the host then reads the
// program that plays (getCurrentProgram). The word goes only on a thread the
// host gave: the editor's, which a VST3 editor ties to the host's run loop.
// The LV2 wrapper runs the editor on a thread of the framework's own, and has
// no way to pass a program change on anyway.
void VelmarAudioProcessor::tellHostProgramChanged()
{
    if (HostReports::hostGaveThisThread())
        updateHostDisplay (ChangeDetails().withProgramChanged (true));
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

    // Only whole records are taken, and no more than the bank holds: the rest of
    // a longer chunk is not ours to keep, and would grow every state saved after.
    const auto recordBytes = juce::jmin ((size_t) juce::jmax (0, sizeInBytes - BankChunk::recordsOffset),
                                         (size_t) ArrangementRecord::bankBytes);
    const auto wholeBytes = recordBytes - recordBytes % ArrangementRecord::size;
    auto& records = controller.plugBank.records;

    if (wholeBytes > records.getSize())
        records.setSize (wholeBytes, true);

    records.copyFrom (static_cast<const char*> (data) + BankChunk::recordsOffset, 0, wholeBytes);
}

void VelmarAudioProcessor::setCurrentProgramStateInformation (const void* data, int sizeInBytes)
{
    applyArrangementChunk (data, sizeInBytes);
}

void VelmarAudioProcessor::applyArrangementChunkFromEditor (const void* data, int sizeInBytes)
{
    if (applyArrangementChunk (data, sizeInBytes))
        tellHostProgramChanged();
}

bool VelmarAudioProcessor::applyArrangementChunk (const void* data, int sizeInBytes)
{
    if (sizeInBytes < ArrangementChunk::size
         || ! beginsWithMarker (data, (size_t) sizeInBytes, ArrangementChunk::marker))
        return false;

    const juce::MemoryBlock record (static_cast<const char*> (data) + ArrangementChunk::recordOffset,
                                    (size_t) ArrangementRecord::size);
    controller.plugBank.applyRecord (record, controller.paramValue);
    sendArrangement();
    reports.reportChangedRows();
    return true;
}

void VelmarAudioProcessor::setPlayingMode (int mode)
{
    beginGestureOnce (ParamRowNumber::playingMode);
    switchPlayingMode (mode);
}

void VelmarAudioProcessor::switchPlayingMode (int mode)
{
    if (mode == 1 || mode == 2)
        controller.muteInputForTwoSeconds();

    controller.playingMode = mode;

    // Sent whatever the row held: an applied arrangement has already stored its
    // mode, which would make the host path see no change and send nothing. The
    // row is stored first, so that path only informs the host.
    const int value = mode == 2 ? 2 : 1;
    controller.paramValue.set (ParamRowNumber::playingMode, value);
    applyEditorValue (ParamRowNumber::playingMode, value);
    controller.sendParameterToInstrument (ParamRowNumber::playingMode, value, 0, controller.sampleRate);
    controller.postParameterChanged (ParamRowNumber::playingMode, value);
}

void VelmarAudioProcessor::sendArrangement()
{
    auto& values = controller.paramValue;
    const int mode = values[ParamRowNumber::playingMode];

    // The instrument is told the mode even when the row held it already: it may
    // still stand in the mode of the arrangement before. An arrangement applied
    // holds no row: the host hears of it without a gesture.
    if (mode == 1)
        switchPlayingMode (1);
    else if (mode == 2)
    {
        switchPlayingMode (2);
        controller.setParameter (ParamRowNumber::rfuMulti, values[ParamRowNumber::rfuMulti], true);
    }

    for (int channel = 0; channel < ArrangementRecord::channelCount; ++channel)
    {
        const int row = ParamRowNumber::strip (channel, ParamRowNumber::program);
        controller.setParameter (row, values[row], true);
    }

    constexpr int arrangementSentEvent = 0x0B000000;
    controller.postGuiEvent (arrangementSentEvent);
}
