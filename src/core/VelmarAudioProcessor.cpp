#include "core/VelmarAudioProcessor.h"
#include "core/BuiltInPresets.h"
#include "core/MillisecondClock.h"
#include "core/OutputLatency.h"
#include "core/FileContent.h"
#include "core/PluginFolder.h"
#include "core/SampleRateCode.h"
#include "core/ShutdownThreadClaim.h"
#include "core/StandaloneEnding.h"
#include "core/VelmarAudioProcessorEditor.h"

namespace
{
    constexpr int toInstrumentReserveBytes = 2048;

    // The plug-in makes no sound, so its buses are off until a host turns them
    // on. Not in the LV2 build: its description marks the ports of a bus that is
    // off by default as optional, a host may then connect no buffer to them, and
    // the framework's LV2 wrapper reads every input it has turned on, connected
    // or not. Buses on from the start make those ports required ones, which
    // every LV2 host connects.
    bool busesOnByDefault()
    {
        return juce::PluginHostType::getPluginLoadedAs() == juce::AudioProcessor::wrapperType_LV2;
    }
}

VelmarAudioProcessor::VelmarAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput  ("Input",  juce::AudioChannelSet::stereo(), busesOnByDefault())
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), busesOnByDefault()))
{
    // A host may build the instance on a thread of its own while the plug-in
    // wrapper runs the framework's message thread: the listener joins under
    // that thread's lock.
    {
        const juce::MessageManagerLock onTheMessageThread;
        controller.paramHandler->addChangeListener (this);
        startTimer (waitingProgramsCheckMs);
    }

    {
        const juce::ScopedLock lock (controller.midiLock);
        controller.cables.addIfNotAlreadyThere (this);
    }

    toInstrumentBuffer.ensureSize (toInstrumentReserveBytes);
    lastPosInfo.resetToDefault();
    setLatencySamples (0);

    numParametersCache = controller.paramValue.size();

    // The default bank comes first, so that a damaged bank file still leaves 64 records.
    controller.plugBank.records = defaultArrangementBank();

    juce::MemoryBlock content;
    // The bank the instance writes at its end would lose what it could not
    // take from a damaged file: that file is backed up first.
    const auto read = presetBankFile.read (content, [] (const juce::MemoryBlock& bytes)
                                           { return bytes.isEmpty() || isWholeBankChunk (bytes); });

    if (read == FileRead::whole)
    {
        setStateInformation (content.getData(), (int) content.getSize());
    }
    else if (read == FileRead::incomplete)
    {
        getStateInformation (content);
        presetBankFile.standIn (content);
    }

    reportRowsOffTheirDefaults();

    // Only a Standalone's own application owns the process's signals; a host's
    // are its own.
    if (wrapperType == wrapperType_Standalone && juce::JUCEApplicationBase::isStandaloneApp())
        StandaloneEnding::endOnSignalsAsOnClose();
}

VelmarAudioProcessor::~VelmarAudioProcessor()
{
    // Nothing selects a program while the files are written: the timer and the
    // change callback go first. The host's thread may delete the instance while
    // one of them is under way on the message thread: they go under its lock.
    {
        const juce::MessageManagerLock onTheMessageThread;
        stopTimer();
        controller.paramHandler->removeChangeListener (this);
    }

    // For a host that still listens; most have let go of the instance by now.
    gestures.endAll();
    writeFilesOfInstance();

    {
        const juce::ScopedLock lock (controller.midiLock);
        controller.cables.removeAllInstancesOf (this);
    }

    claimMessageThreadAtShutdown();
}

void VelmarAudioProcessor::writeFilesOfInstance()
{
    juce::MemoryBlock arrangement;
    getCurrentProgramStateInformation (arrangement);
    const auto& folder = controller.filesFolder;
    replaceFileContentIfChanged (folder.reach (currentArrangementFile (folder.path()), ReachedFile::Folders::madeWhenMissing),
                                 arrangement);

    juce::MemoryBlock bank;
    getStateInformation (bank);
    presetBankFile.writeIfChanged (bank);
}

juce::File VelmarAudioProcessor::bankFile (const juce::File& folder)                { return fileInFolder (folder, "preset bank.zt6arrbank"); }
juce::File VelmarAudioProcessor::currentArrangementFile (const juce::File& folder)  { return fileInFolder (folder, "preset.zt6arr"); }

//==============================================================================
const juce::String VelmarAudioProcessor::getName() const     { return "Brennick VST"; }
double VelmarAudioProcessor::getTailLengthSeconds() const    { return 0.0; }
bool VelmarAudioProcessor::acceptsMidi() const               { return true; }
bool VelmarAudioProcessor::producesMidi() const              { return true; }
bool VelmarAudioProcessor::hasEditor() const                 { return true; }

const juce::String VelmarAudioProcessor::getInputChannelName (int channelIndex) const   { return juce::String (channelIndex + 1); }
const juce::String VelmarAudioProcessor::getOutputChannelName (int channelIndex) const  { return juce::String (channelIndex + 1); }
bool VelmarAudioProcessor::isInputChannelStereoPair (int) const                         { return true; }
bool VelmarAudioProcessor::isOutputChannelStereoPair (int) const                        { return true; }

juce::AudioProcessorEditor* VelmarAudioProcessor::createEditor()
{
    return new VelmarAudioProcessorEditor (*this);
}

//==============================================================================
void VelmarAudioProcessor::prepareToPlay (double newSampleRate, int maximumExpectedSamplesPerBlock)
{
    controller.sampleRate = (double) (int) newSampleRate;
    controller.sampleRateCode = sampleRateCodeOf ((int) newSampleRate);
    controller.blockSize = maximumExpectedSamplesPerBlock;
    setLatencySamples (0);
    clock.clockOn = controller.sendClock;

    controller.hostBound.clear();
}

void VelmarAudioProcessor::releaseResources()
{
    clock.clockOn = controller.sendClock;
    controller.hostBound.clear();
}

void VelmarAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const int wholeRate = (int) getSampleRate();
    const int numSamples = buffer.getNumSamples();

    if ((double) wholeRate != controller.sampleRate)
    {
        controller.sampleRate = wholeRate;
        controller.sampleRateCode = sampleRateCodeOf (wholeRate);
    }

    controller.blockSize = numSamples;

    // The position is the one copied at the end of the previous block, so the
    // follower covers that block's length: with the current block's length a
    // host whose block sizes vary would seem to relocate at every change.
    if (controller.ports->outputOpen)
    {
        clock.follow (lastPosInfo, controller.sampleRate, lastPositionBlockSize, toInstrumentBuffer);
        flushToInstrument();
    }

    // The thru's events go from the counter and the latency read once for the block.
    const ThruStart thru { (double) MillisecondClock::now(), outputLatency(), wholeRate };

    for (const auto metadata : midi)
    {
        const auto message = ChannelMessage::parse (metadata.data, metadata.numBytes);
        passToInstrument (metadata.data, metadata.numBytes, message, metadata.samplePosition, thru);
        collectEditorWord (message);
    }

    controller.ports->wakeSender();
    postEditorWords();
    reports.passWaitingValues();
    midi.clear();
    controller.hostBound.takeInto (midi, numSamples);

    if (! buffer.hasBeenCleared())
        for (int channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
            buffer.clear (channel, 0, numSamples);

    copyHostPosition();
    lastPositionBlockSize = numSamples;
}

// A host that bypasses the plug-in still hears what its rows hold.
void VelmarAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    reports.passWaitingValues();
    juce::AudioProcessor::processBlockBypassed (buffer, midi);
}

int VelmarAudioProcessor::outputLatency() const
{
    return outputLatencyMs (controller.latencyMode, controller.userLatencies, controller.sampleRateCode);
}

void VelmarAudioProcessor::flushToInstrument()
{
    if (toInstrumentBuffer.isEmpty())
        return;

    clock.clockOn = controller.sendClock;

    if (clock.clockOn)
        controller.ports->sendBlock (toInstrumentBuffer, MillisecondClock::preciseNow() + outputLatency(),
                                     controller.sampleRate);

    toInstrumentBuffer.clear();
}

void VelmarAudioProcessor::passToInstrument (const juce::uint8* bytes, int size, const ChannelMessage& message,
                                             int samplePosition, const ThruStart& thru)
{
    if (! controller.hostToMidiOut || size <= 0)
        return;

    // Of the controllers only bank select and modulation pass: the others are
    // host parameters, which reach the instrument in their own form.
    if (message.kind == ChannelMessage::controller && message.data1 != 0 && message.data1 != 1 && message.data1 != 32)
        return;

    if (! controller.ports->outputOpen)
        return;

    // An event at the block's start goes at once; a later one after the latency offset.
    const double start = thru.counterMs + (samplePosition > 0 ? thru.latencyMs : 0);
    controller.ports->queueBytesAt (bytes, size, start + samplePosition * 1000.0 / (double) thru.wholeRate);
}

void VelmarAudioProcessor::collectEditorWord (const ChannelMessage& message)
{
    const int channel = message.channel;
    int word = 0;

    if (message.kind == ChannelMessage::noteOn)
        word = MidiCntrState::guiStateWord (0x90, channel, message.data1 << 8 | message.data2);
    else if (message.kind == ChannelMessage::controller && message.data1 == 1)
        word = MidiCntrState::guiStateWord (0xB0, channel, 1 << 8 | message.data2);
    else if (message.kind == ChannelMessage::pitchBend)
        word = MidiCntrState::guiStateWord (0xE0, channel, message.data1 | message.data2 << 7);
    else
        return;

    if (blockEditorWordCount == (int) blockEditorWords.size())
        postEditorWords();

    blockEditorWords[(size_t) blockEditorWordCount++] = word;
}

void VelmarAudioProcessor::postEditorWords()
{
    controller.postGuiEvents (blockEditorWords.data(), blockEditorWordCount);
    blockEditorWordCount = 0;
}

void VelmarAudioProcessor::copyHostPosition()
{
    lastPosInfo.resetToDefault();

    auto* playHead = getPlayHead();
    if (playHead == nullptr)
        return;

    const auto position = playHead->getPosition();
    if (! position.hasValue())
        return;

    if (auto bpm = position->getBpm())                           lastPosInfo.bpm = *bpm;
    if (auto signature = position->getTimeSignature())
    {
        lastPosInfo.timeSigNumerator = signature->numerator;
        lastPosInfo.timeSigDenominator = signature->denominator;
    }
    if (auto samples = position->getTimeInSamples())             lastPosInfo.timeInSamples = *samples;
    if (auto seconds = position->getTimeInSeconds())             lastPosInfo.timeInSeconds = *seconds;
    if (auto ppq = position->getPpqPosition())                   lastPosInfo.ppqPosition = *ppq;
    if (auto barStart = position->getPpqPositionOfLastBarStart()) lastPosInfo.ppqPositionOfLastBarStart = *barStart;
    if (auto frameRate = position->getFrameRate())               lastPosInfo.frameRate = *frameRate;
    if (auto loop = position->getLoopPoints())
    {
        lastPosInfo.ppqLoopStart = loop->ppqStart;
        lastPosInfo.ppqLoopEnd = loop->ppqEnd;
    }

    lastPosInfo.isPlaying = position->getIsPlaying();
    lastPosInfo.isRecording = position->getIsRecording();
    lastPosInfo.isLooping = position->getIsLooping();
}

// The editor's window may be closed: the look is the processor's, for as long as it lives.
void VelmarAudioProcessor::timerCallback()
{
    controller.showProgramsWaiting();
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VelmarAudioProcessor();
}
