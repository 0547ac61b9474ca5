#pragma once

#include <array>
#include <juce_audio_processors/juce_audio_processors.h>

#include "core/ChannelMessage.h"
#include "core/ClockGenerator.h"
#include "core/HostGestures.h"
#include "core/HostReports.h"
#include "core/MidiCntrState.h"
#include "core/StateChunks.h"

// The object the host creates for each plug-in instance: a music device with
// MIDI in and out that makes no sound. It answers the host and holds the
// instrument controller for the instance's whole life.
class VelmarAudioProcessor : public juce::AudioProcessor,
                             public juce::ChangeListener,
                             public stateCable,
                             public juce::ChangeBroadcaster,
                             private juce::Timer
{
public:
    VelmarAudioProcessor();
    ~VelmarAudioProcessor() override;

    // The host's indexed parameter interface is deprecated in the framework but
    // is still what every wrapper serves, and it is how this plug-in talks.
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void getCurrentProgramStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    void setCurrentProgramStateInformation (const void* data, int sizeInBytes) override;

    int getNumParameters() override;
    juce::String getParameterID (int index) override;
    float getParameter (int index) override;
    float getParameterDefaultValue (int index) override;
    const juce::String getParameterName (int index) override;
    const juce::String getParameterText (int index) override;
    void setParameter (int index, float newValue) override;

    const juce::String getInputChannelName (int channelIndex) const override;
    const juce::String getOutputChannelName (int channelIndex) const override;
    bool isInputChannelStereoPair (int index) const override;
    bool isOutputChannelStereoPair (int index) const override;

    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    void parameterChanged (int kind, int row, int value) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    // An edit made in the editor, with the row's raw value: it reaches the
    // instrument and the host's automation exactly like host automation does.
    // `changedBy` is the control the user works, when one made the edit: while
    // the mouse button pressed on it is held, the row's gesture stays open.
    void setParameterFromEditor (int row, int value, const juce::Component* changedBy = nullptr);

    // The user switches the instrument to program (1) or setup (2) mode; the
    // host and the editor follow the Playing Mode row, which the user's gesture
    // holds. Mutes the instrument's input for 2000 ms.
    void setPlayingMode (int mode);

    // Sends the applied arrangement: its playing mode and the program of every channel.
    void sendArrangement();

    // The editor makes an arrangement of the bank current (the bank page's
    // APPLY), or applies one kept elsewhere (the library page's): it is
    // applied and sent as the host's own choice is, and the host hears that
    // its program changed, so that its Program parameter and preset box show
    // what plays.
    void applyArrangementFromEditor (int index);
    void applyArrangementChunkFromEditor (const void* data, int sizeInBytes);

    // The editor rewrote slots of the bank (a preset or a bank loaded, what
    // plays stored): nothing is applied, but the slot that plays, which the
    // host shows as its program, may be another now; the host hears so.
    void bankRewrittenInEditor();

    // Begins the host's change gesture of a row unless it is open; it ends once the row has settled.
    void beginGestureOnce (int row);

    // (value − min) ÷ (max − min) of the row, unclamped.
    float normalisedValue (int row, int value) const;

    // The row's value as a host takes it: normalised, within 0..1.
    float hostValueOf (int row, int value) const;

    // How often the message thread looks for programs the host set on its
    // audio thread, which marks them and wakes nobody; about a display frame.
    static constexpr int waitingProgramsCheckMs = 15;

    static juce::File bankFile (const juce::File& folder = pluginFolder());
    static juce::File currentArrangementFile (const juce::File& folder = pluginFolder());

    //==============================================================================
    std::atomic<int> numParametersCache { 0 };   // refreshed by the host's threads as well as read by them
    juce::AudioPlayHead::CurrentPositionInfo lastPosInfo;
    int lastPositionBlockSize = 0;   // the length of the block whose start lastPosInfo holds
    int editorWidth = 1028;
    int editorHeight = 730;
    MidiCntrState controller;
    RememberedFile presetBankFile { controller.filesFolder, bankFile (controller.filesFolder.path()), BankChunk::size };   // read at the start, written at the end when changed
    HostReports reports { *this, controller.paramValue.size(),
                          [this] (int row) { return getParameter (row); },
                          [this] (int row, float normalised) { sendParamChangeMessageToListeners (row, normalised); } };
    HostGestures gestures { *this, reports, controller.paramValue.size() };
    ClockGenerator clock;
    juce::MidiBuffer toInstrumentBuffer;   // the audio thread's

private:
    void timerCallback() override;

    // A value taken as host automation takes it: stored, sent and echoed by the row's kind.
    void applyHostValue (int row, int value);

    // Applies the value as host automation would and reports the row to the host.
    void informHost (int row, int value);
    bool isProgramRowOfAnEarlierChoice (int row, int queuedValue) const;

    // What the instance holds that the host does not know yet: every row whose
    // value differs from the default it declares, told with the first block.
    void reportRowsOffTheirDefaults();

    // The editor-side setter's work without its gesture, for the processor's
    // own changes too.
    void applyEditorValue (int row, int value);

    // setPlayingMode without the gesture, for an arrangement applied.
    void switchPlayingMode (int mode);

    // Each is false when it applied nothing.
    bool makeArrangementCurrent (int index);
    bool applyArrangementChunk (const void* data, int sizeInBytes);

    void tellHostProgramChanged();

    // What each channel plays now.
    juce::Array<int> channelPrograms() const;

    void copyHostPosition();
    int outputLatency() const;
    void flushToInstrument();

    // When the thru's events of a block go: from the counter and the latency at
    // the block, each at its sample position at the block's whole rate.
    struct ThruStart
    {
        double counterMs;
        int latencyMs;
        int wholeRate;
    };

    void passToInstrument (const juce::uint8* bytes, int size, const ChannelMessage& message, int samplePosition,
                           const ThruStart& thru);

    // The editor's words about a block's host events (notes on, the modulation
    // wheel, pitch bend) are posted together, with one lock for the block.
    void collectEditorWord (const ChannelMessage& message);
    void postEditorWords();
    std::array<int, 128> blockEditorWords {};   // the audio thread's
    int blockEditorWordCount = 0;

    void writeFilesOfInstance();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmarAudioProcessor)
};
