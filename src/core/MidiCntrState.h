#pragma once

#include <array>
#include <atomic>
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_events/juce_events.h>

#include "core/BoundedWordQueue.h"
#include "core/GuardedValue.h"
#include "core/HandlerComp.h"
#include "core/HostBoundMidi.h"
#include "core/InstanceFolder.h"
#include "core/RememberedFile.h"
#include "core/MIDI_OUTListener.h"
#include "core/MIDI_PORTS_Control.h"
#include "core/OutputLatency.h"
#include "core/PlugBank.h"
#include "core/PortsFile.h"
#include "core/SettingsList.h"
#include "core/StateInterfaces.h"
#include "kit/FeelAndLook.h"
#include "kit/StsResor.h"
#include "objects/ZT5Class.h"
#include "parameters/ParamFixedColumn.h"
#include "parameters/ParamNameColumn.h"
#include "parameters/ParamValueColumn.h"

struct ChannelMessage;

// The instrument controller: owns everything that must outlive the editor
// window, for the life of one plug-in instance. Fields are public: the pages,
// the processor and the transfer read and write them directly.
class MidiCntrState : public juce::MidiInputCallback,
                      public juce::Timer,
                      public MIDI_OUTListener
{
public:
    MidiCntrState();
    ~MidiCntrState() override;

    // MIDI from the instrument's input port, on the port's own thread.
    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override;
    void handlePartialSysexMessage (juce::MidiInput* source, const juce::uint8* messageData,
                                    int numBytesSoFar, double timestamp) override;

    // Posts the editor words of a note on or note off from the instrument.
    void handleNoteMessage (const juce::MidiMessage& message);

    // A complete system-exclusive message from the instrument (or whatever was
    // assembled when the port flushed): identity replies, messages for the
    // transfer mailbox, edit dumps. MIDI input thread.
    void handleSysexMessage (const juce::Array<juce::uint8>& message);

    // Asks the instrument who it is; until it answers the editor shows it off-line.
    void sendIdentityRequest();

    // Longest system-exclusive message taken from the instrument, far above
    // anything it sends (a transfer chunk or a program dump is a few kB); a
    // longer one is dropped.
    static constexpr int sysexAssemblyLimit = 65536;

    // Opens the input or output at an index of the port control's list.
    void openDevice (bool isInput, int deviceIndex) override;
    void openMidiDevice (bool isInput, int index);

    // 0 loads the ports file into portNames, 1 saves portNames; both create a missing file.
    void syncPortsFile (int mode);
    void savePortsFile();

    // Instrument messages, sent through the port control's open output.
    // A payload laid out whole: four bytes the header replaces, the command, ..., F7.
    void sendInstrumentSysex (const juce::uint8* payload, int length);
    void sendNameMessage (int objectRequestKind, int id, int target, const juce::String& name);
    void requestObject (int objectRequestKind, int id);
    void sendControlSequence (juce::uint8 editField, juce::uint8 part1, juce::uint8 channel, juce::uint8 part2,
                              juce::uint8 part3, juce::uint8 part4, juce::uint8 part5, int value);
    void sendSelectSequence (int channel, int part5, int value);

    // Ends the input mute.
    void timerCallback() override;

    // Mutes MIDI input from the instrument for the next 2000 ms (restarts a running mute).
    void muteInputForTwoSeconds();

    // Queues a GuiStateEvent word (kind << 24 | channel << 16 | payload) for the
    // editor and wakes it. Any thread, without a lock: off the message thread
    // the wake is only marked, for wakeEditorIfMarked.
    void postGuiEvent (int word);

    // Queues several words as postGuiEvent does, with one wake.
    void postGuiEvents (const int* words, int count);

    // Queues the echo of a parameter row's new value for the editor and wakes
    // it, as postGuiEvent does. Any thread.
    void postParameterChanged (int row, int value);

    // Message thread: wakes the listeners if a word was queued on another
    // thread since the last call. The editor's window calls it on a timer.
    void wakeEditorIfMarked();

    // Message thread: appends every word of the two editor queues, oldest
    // first, and leaves the queues empty. Writers never wait for it.
    void takeEditorWords (juce::Array<int>& guiWords, juce::Array<juce::int64>& parameterEchoes);

    static juce::int64 parameterEchoWord (int row, int value) noexcept;

    // An echo keeps its row and value in the 32 bits a queue's slot holds of
    // a word: its code is always 1, its type and channel 0.
    struct ParameterEchoPacking
    {
        static std::uint32_t pack (juce::int64 word) noexcept
        {
            return (std::uint32_t) ((word >> 16) & 0xFFFF0000) | (std::uint32_t) (word & 0xFFFF);
        }

        static juce::int64 unpack (std::uint32_t packed) noexcept
        {
            return parameterEchoWord ((int) (packed >> 16), (int) (packed & 0xFFFF));
        }
    };

    // A word for the editor about a channel message: kind (its status without
    // the channel) in the top byte, the channel 0..15, then the payload.
    static constexpr int guiStateWord (int kind, int channel, int payload) noexcept
    {
        return kind << 24 | channel << 16 | payload;
    }

    // Words the editor keeps while its window is closed, per queue.
    static constexpr int editorQueueCapacity = 4096;

    // The parameter rows from the controller's side: storing, the instrument's
    // controller moves, changes queued for the host, and sending a row's value
    // to the instrument in the form its kind asks for.
    void storeParameterValue (int row, int value);
    void handleControllerChange (int channel, int controller, int value);
    void queueParameterChange (int row, int value);

    // Queues a channel's Program Bank and Program No. rows for a program, given its Program row.
    void queueProgramRows (int programRow, int program);
    void setParameter (int row, int value, bool notify);

    // For an Insert, AUX 1 or AUX 2 FX chain row: applies the channel's program
    // with that chain in the row's slot and the stored values of the other two
    // slots. Any other row: nothing.
    void applyFxChainSlot (int row, int value);
    void sendParameterToInstrument (int row, int value, int latencyMs, double sampleRate);

    // A row's short name for the editor's labels, without its channel.
    juce::String getParameterName (int row) const;

    // The plug-in's side of a program change on channel 0..15: the program is
    // copied into the channel's edit buffer and shown in its strip rows. Sends
    // nothing. A program the host set on the channel and that waits to be
    // shown gives way: this choice is the later.
    void selectProgram (int program, int channel);

    // selectProgram from the message thread, for a program the host set on
    // any thread: marks it for showProgramsWaiting. Posts, locks and allocates nothing.
    void showProgramSoon (int program, int channel);

    // Message thread: selects every program waiting to be shown, and then
    // echoes the channel's Program row to the editor.
    void showProgramsWaiting();

    // Playing the instrument from the editor. Channels 1..16 (0 counts as 1).
    void sendNoteOn (int channel, int note, int velocity);
    void sendNoteOff (int channel, int note);
    void sendModWheel (int channel, int value, bool copyToHost);
    void sendPitchBend (int channel, int value, bool copyToHost);

    // Puts a copy of a wheel message into the host-bound buffer, which keeps
    // nothing older than 500 ms.
    void injectModWheelToHost (juce::uint8 channel, int value);
    void injectPitchBendToHost (juce::uint8 channel, int value);

    // Derives from the channel's program edit buffer and the three FX chains
    // what the pages show of the channel's program: the control labels of the
    // program and the chains, the virtual parameter table in columns, the
    // controllers the program assigns per group (programCcCounts,
    // programCcLists) and those controllers' row names and values. The rows of
    // controllers the program before assigned and this one does not are as the
    // table was built (no name, 0). Sends and
    // posts nothing; wakes the processor's change callback, which tells the
    // host what rows changed. Any thread: holds the channel's edit buffer's editLock.
    void applyChannelProgramParameters (int channel, int insertChainId, int auxOneChainId, int auxTwoChainId);

    // The same with the FX chains that the channel's strip rows hold.
    void applyChannelProgramParameters (int channel);

    // After an edit of the program in the channel's edit buffer: its parameters
    // again, and each controller row whose value that changed told to the host
    // and the editor, as a move on the instrument is. Message thread.
    void applyEditedProgram (int channel);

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
    BoundedWordQueue<juce::int64, ParameterEchoPacking> paramEvents { editorQueueCapacity };
    juce::CriticalSection editorQueueLock;   // keeps the queues' readers apart; no writer takes it
    std::atomic<bool> editorWakeMarked { false };   // a word was queued off the message thread
    // The settings the audio and MIDI threads read while the MIDI page, the
    // latency panel and the host write them.
    std::atomic<double> sampleRate { 44100.0 };
    std::atomic<int> blockSize { 0 };
    std::atomic<int> latencyMode { 0 };
    UserLatencyTable userLatencies;
    std::atomic<int> sampleRateCode { 0 };
    std::atomic<bool> sendClock { false };
    std::atomic<bool> midiInToHost { false };
    std::atomic<bool> hostToMidiOut { false };
    std::atomic<bool> programChangeAutomation { false };

    GuardedValue<juce::String> deviceName;   // written on the MIDI input thread
    bool splashShown = false;
    bool hostIsLogic = false;
    int currentChannel = 1;
    bool keyboardShown = false;
    std::atomic<bool> transferMode { false };
    std::atomic<bool> inputMuted { false };
    int currentArrangement = 0;
    int keyboardOctave = 3;
    int fixedVelocity = 100;
    // The plug-in's folder as the instance found it at its start: the files it
    // reads then are the ones it writes at its end.
    const InstanceFolder filesFolder;
    RememberedFile settingsFile { filesFolder, settingsListFile (filesFolder.path()), largestSettingsFile };
    RememberedFile portsFile { filesFolder, getPortsFilePath (filesFolder.path()), largestPortsFile };
    juce::StringArray settings;
    int currentPage = -1;      // no page shown yet
    int previousPage = -1;

    // The parameter table: one entry per row, indexed by the row number.
    ParamFixedColumn paramIndexInGroup;
    ParamFixedColumn paramKind;
    ParamFixedColumn paramNumber;
    ParamFixedColumn paramGroup;
    ParamFixedColumn paramChannel;
    ParamFixedColumn paramMin;
    ParamFixedColumn paramMax;
    ParamValueColumn paramValue;
    juce::Array<int> paramFactoryValue;   // the rows as a fresh instance shows them with the factory banks: each row's default
    ParamFixedColumn paramFormat;
    ParamNameColumn paramNameCode;
    int panelControlRows[27] = {};

    juce::Array<juce::uint8> instrumentBankLsb;
    juce::Array<juce::uint8> instrumentProgramNumber;
    juce::Array<juce::int16> lastInstrumentProgram;
    // Per group (block 0 sub-system 1, block 1 sub-system 4, block 2 sub-system
    // 2, block 3 sub-system 3), the controllers that each channel's program
    // assigns: the count of channel c at byte c, its list at c x 128 + 0 ..
    // count - 1. Channel c's entries are guarded by its edit buffer's editLock.
    juce::MemoryBlock programCcCounts[4];
    juce::MemoryBlock programCcLists[4];
    juce::Array<int> channelProgram;   // channel c's entry changes under its edit buffer's editLock
    std::array<std::atomic<int>, 16> programsToShow {};   // per channel, a program for showProgramsWaiting, or 0
    ZT5Class objects;
    int playingMode = 1;
    PlugBank plugBank;
    FeelAndLook feelAndLook;
    juce::Array<juce::uint8> sysexAssembly;
    // What the instrument plays and the on-screen wheels copy for the host,
    // taken by the host's audio thread without a lock.
    HostBoundMidi hostBound;

    juce::CriticalSection midiLock;   // guards cables and listeners
    juce::Array<stateListener*> listeners;

private:
    void init();
    void wakeEditor();
    void notifyListeners();

    // Steps of the input handler.
    bool copyForHost (const juce::MidiMessage& message, const ChannelMessage& channelMessage);
    void takeIntoState (const juce::MidiMessage& message, const ChannelMessage& channelMessage);
    void handleProgramChange (int channel, int program);
    void appendToSysexAssembly (const juce::uint8* bytes, int size);

    // Steps of the system-exclusive dispatch.
    void storeEditDump (const juce::Array<juce::uint8>& message);
    void storeProgramDump (const juce::Array<juce::uint8>& message);
    void storeSetupDump (const juce::Array<juce::uint8>& message);
    void applyChannelProgramsFromMaster();

    void assignProgramControllers (int channel, const ObjProgramEditClass& buffer);
    void releaseProgramControllers (int channel);
    // The row's value and name as the table was built.
    void restoreRowAsBuilt (int row);
    // At start every channel selects the same program from the same images onto
    // edit data still as built: the first channel derives what it shows, the
    // others take copies of that instead of deriving it again.
    void selectProgramOnEveryChannel (int program);
    // The parameter table built anew, and program 1 of the program store
    // taken on every channel, as an instance starts.
    void showProgramOneOnEveryChannel();
    // selectProgram's work, for a program chosen by any thread.
    void takeProgram (int program, int channel);
    void showProgramInStrip (int channel, int program);
    void showProgramRows (int channel, int program);   // its Program, Program Bank and Program No. rows
    void copyChannelProgramParameters (int fromChannel, int toChannel);
    void applySettingsToFlags();
    void reopenSavedPort (bool isInput);
    // The value a control sequence carries, after the change it stands for is
    // made in the channel's program edit buffer (or read from the master tempo).
    int controlSequenceValue (juce::uint8 editField, juce::uint8 part1, juce::uint8 channel, juce::uint8 part2,
                              juce::uint8 part3, juce::uint8 part4, juce::uint8 part5, int value);
    int masterTempoValue() const;

    JUCE_DECLARE_NON_COPYABLE (MidiCntrState)
};
