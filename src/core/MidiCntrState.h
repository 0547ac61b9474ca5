#pragma once

#include <atomic>
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_events/juce_events.h>

#include "core/BoundedWordQueue.h"
#include "core/HandlerComp.h"
#include "core/MIDI_PORTS_Control.h"
#include "core/PlugBank.h"
#include "core/StateInterfaces.h"
#include "kit/FeelAndLook.h"
#include "kit/StsResor.h"
#include "objects/ZT5Class.h"
#include "parameters/ParamValueColumn.h"

// The instrument controller: owns everything that must outlive the editor
// window, for the life of one plug-in instance. Fields are public: the pages,
// the processor and the transfer read and write them directly.
class MidiCntrState : public juce::Timer
{
public:
    MidiCntrState();
    ~MidiCntrState() override;

    // Ends the input mute.
    void timerCallback() override;

    // Mutes MIDI input from the instrument for the next 2000 ms (restarts a running mute).
    void muteInputForTwoSeconds();

    // Queues a GuiStateEvent word (kind << 24 | channel << 16 | payload) for the
    // editor and wakes it. Any thread.
    void postGuiEvent (int word);

    // Queues the echo of a parameter row's new value for the editor and wakes it. Any thread.
    void postParameterChanged (int row, int value);

    static juce::int64 parameterEchoWord (int row, int value) noexcept;

    // Words the editor keeps while its window is closed, per queue.
    static constexpr int editorQueueCapacity = 4096;

    void loadSaveSettings (int mode);
    void resetSettings();
    void buildParameterTable();

    //==============================================================================
    juce::Array<int> hostParamValues;
    juce::Array<int> hostParamRows;
    juce::CriticalSection hostParamLock;
    juce::Array<stateCable*> cables;
    std::unique_ptr<HandlerComp> paramHandler;
    StsResor stsResor;
    std::unique_ptr<MIDI_PORTS_Control> ports;
    juce::StringArray portNames;
    BoundedWordQueue<int> guiEvents { editorQueueCapacity };
    BoundedWordQueue<juce::int64> paramEvents { editorQueueCapacity };
    juce::CriticalSection editorQueueLock;
    double sampleRate = 44100.0;
    int blockSize = 0;
    juce::String deviceName;
    int latencyMode = 0;
    juce::Array<int> userLatencies;
    int sampleRateCode = 0;
    bool splashShown = false;
    bool hostIsLogic = false;
    bool sendClock = false;
    int currentChannel = 1;
    bool keyboardShown = false;
    bool midiInToHost = false;
    bool hostToMidiOut = false;
    bool programChangeAutomation = false;
    std::atomic<bool> transferMode { false };
    std::atomic<bool> inputMuted { false };
    int currentArrangement = 0;
    int keyboardOctave = 3;
    int fixedVelocity = 100;
    juce::StringArray settings;
    int currentPage = -1;      // no page shown yet
    int previousPage = -1;

    // The parameter table: one entry per row, indexed by the row number.
    juce::Array<int> paramIndexInGroup;
    juce::Array<int> paramKind;
    juce::Array<int> paramNumber;
    juce::Array<int> paramGroup;
    juce::Array<int> paramChannel;
    juce::Array<int> paramMin;
    juce::Array<int> paramMax;
    ParamValueColumn paramValue;
    juce::Array<int> paramFormat;
    juce::StringArray paramNameCode;
    int panelControlRows[27] = {};

    juce::Array<juce::uint8> instrumentBankLsb;
    juce::Array<juce::uint8> instrumentProgramNumber;
    juce::Array<juce::int16> lastInstrumentProgram;
    juce::MemoryBlock programCcCounts[4];
    juce::MemoryBlock programCcLists[4];
    juce::Array<int> channelProgram;
    ZT5Class objects;
    int playingMode = 1;
    PlugBank plugBank;
    FeelAndLook feelAndLook;
    juce::Array<juce::uint8> sysexAssembly;
    juce::MidiBuffer hostMidiOut;
    juce::CriticalSection midiLock;
    juce::Array<stateListener*> listeners;

private:
    void init();
    void notifyListeners();
    void applySettingsToFlags();

    JUCE_DECLARE_NON_COPYABLE (MidiCntrState)
};
