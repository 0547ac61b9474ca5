#include "core/MidiCntrState.h"

#include <functional>
#include <mutex>
#include <optional>

#include "core/HostClassification.h"
#include "core/MidiDeviceSystem.h"
#include "core/SettingsList.h"
#include "objects/ObjectTypeCode.h"

namespace
{
    constexpr int channelCount = 16;
    constexpr int inputMuteMilliseconds = 2000;
    constexpr int programCcListBytes = 2048;
    constexpr int programCcCountBytes = 16;
}

MidiCntrState::MidiCntrState()
{
    for (auto& block : programCcLists)
        block.setSize (programCcListBytes, true);

    for (auto& block : programCcCounts)
        block.setSize (programCcCountBytes, true);

    paramHandler = std::make_unique<HandlerComp>();
    init();
}

MidiCntrState::~MidiCntrState()
{
    // First the instrument's input: a message arriving on its thread would
    // otherwise reach a controller that is being taken apart.
    ports->closeDevice (true, ports->inputIndex);
    stopTimer();
    loadSaveSettings (1);
    objects.saveBankDataFiles (filesFolder);
    ports.reset();
    paramHandler.reset();
}

namespace
{
    // What a fresh instance shows with the factory programs is the same for
    // every instance: the first of the process works it out, with its own
    // stores, and the others take it, sparing each start a second bank load
    // and program selection. Instances may start on several threads at once.
    juce::Array<int> factoryRowValues (const std::function<juce::Array<int>()>& workOut)
    {
        static std::mutex lock;
        static std::optional<juce::Array<int>> values;

        const std::lock_guard<std::mutex> guard (lock);

        if (! values.has_value())
            values = workOut();

        return *values;
    }
}

void MidiCntrState::init()
{
    for (int channel = 0; channel < channelCount; ++channel)
    {
        channelProgram.add (-1);
        instrumentBankLsb.add (0);
        instrumentProgramNumber.add (0);
        lastInstrumentProgram.add (0);
    }

    loadSaveSettings (0);

    appendZeroEntries (settings, SettingsIndex::appendedByInit);

    if (! juce::isPositiveAndNotGreaterThan (settingAsNumber (settings, SettingsIndex::midiChannel) - 1, channelCount - 1))
        settings.set (SettingsIndex::midiChannel, "1");

    currentChannel = 1;

    for (const int type : { ObjectTypeCode::setup, ObjectTypeCode::fxChain })
        objects.loadFactoryBank (type, filesFolder);

    // Every row declares as its default what a fresh instance shows with the
    // factory programs, whatever the user's program bank holds: the same in
    // every home and every format (the LV2 description is written at build time).
    paramFactoryValue = factoryRowValues ([this]
    {
        objects.loadBuiltInBank (ObjectTypeCode::program);
        showProgramOneOnEveryChannel();
        return paramValue.snapshot();
    });

    objects.loadFactoryBank (ObjectTypeCode::program, filesFolder);
    objects.setupBank->loadSetupIntoMulti (1, *objects.multi);
    showProgramOneOnEveryChannel();
    plugBank.takeRowsWithin (paramMin, paramMax, paramFactoryValue);

    ports = std::make_unique<MIDI_PORTS_Control> (MidiDeviceSystem::current());
    syncPortsFile (0);
    reopenSavedPort (true);
    reopenSavedPort (false);

    applySettingsToFlags();

    // A settings file that could not be read is left as it is until a setting changes.
    settingsFile.standIn (settingsFileBytes (settings));
}

void MidiCntrState::showProgramOneOnEveryChannel()
{
    buildParameterTable();

    for (int channel = 0; channel < channelProgram.size(); ++channel)
        channelProgram.set (channel, -1);

    selectProgramOnEveryChannel (1);
}

void MidiCntrState::applySettingsToFlags()
{
    const auto isOn = [this] (int index) { return settingAsNumber (settings, index) == 1; };

    sendClock               = isOn (SettingsIndex::sendClock);
    hostToMidiOut           = isOn (SettingsIndex::thruHostToMidiOut);
    midiInToHost            = isOn (SettingsIndex::thruMidiInToHost);
    programChangeAutomation = isOn (SettingsIndex::programChangeAutomation);
    hostIsLogic             = hostIsLogicForThisProcess();

    if (settingAsNumber (settings, SettingsIndex::latencyBlockMarker) != latencyBlockResetMarker)
    {
        const juce::StringArray resetBlock { juce::String (latencyBlockResetMarker), "0", "0", "0", "0", "0", "0", "402", "0" };

        for (int i = 0; i < resetBlock.size(); ++i)
            setSettingEntry (settings, SettingsIndex::latencyBlockMarker + i, resetBlock[i]);
    }

    latencyMode = hostIsLogic ? settingAsNumber (settings, SettingsIndex::latencyMode) : 0;

    for (int rate = 0; rate < UserLatencyTable::bufferRangeEntry; ++rate)
        userLatencies.set (rate, settingAsNumber (settings, SettingsIndex::firstUserLatency + rate));

    userLatencies.set (UserLatencyTable::bufferRangeEntry, settingAsNumber (settings, SettingsIndex::bufferRangeLatency));
}

void MidiCntrState::muteInputForTwoSeconds()
{
    if (inputMuted)
        stopTimer();

    inputMuted = true;
    startTimer (inputMuteMilliseconds);
}

void MidiCntrState::timerCallback()
{
    inputMuted = false;
    stopTimer();
}
