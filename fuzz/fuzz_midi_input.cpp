// Whatever the instrument's MIDI input may deliver, cut into messages.
//
// Input: one byte of switches (bit 0 copy to the host, bit 1 transfer mode,
// bit 2 program changes through automation), then records of a kind byte:
// kind % 4 == 1 is the port's flush of an unfinished system-exclusive message;
// 2 hands a run straight to the system-exclusive dispatch; 0 and 3 deliver a
// run as one message. A run is a 16-bit big-endian length, then its bytes.
// Whatever the input left for the editor is then drained by a headless editor
// content, as its window would on the message thread.
#include "FuzzSupport.h"
#include "core/VelmarAudioProcessor.h"
#include "editor/MainComp.h"

namespace
{
    // The port hands over no empty message, and no short one whose length
    // disagrees with its status byte.
    bool isDeliverable (const std::vector<juce::uint8>& bytes)
    {
        if (bytes.empty())
            return false;

        const int first = bytes[0];
        return bytes.size() > 3 || first >= 0xF0
                || (first >= 0x80 && juce::MidiMessage::getMessageLengthFromFirstByte ((juce::uint8) first) == (int) bytes.size());
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    prepareFuzzingEnvironment();
    static VelmarAudioProcessor processor;
    auto& controller = processor.controller;
    static auto& editorContent = [&controller]() -> MainComp&
    {
        static std::unique_ptr<MainComp> content = std::make_unique<MainComp> (processor);
        endBeforeTheFramework ([] { content.reset(); });

        const juce::ScopedLock lock (controller.midiLock);
        controller.listeners.addIfNotAlreadyThere (content.get());
        return *content;
    }();

    FuzzInput input { data, size };
    const int switches = input.next();
    controller.midiInToHost = (switches & 1) != 0;
    controller.transferMode = (switches & 2) != 0;
    controller.programChangeAutomation = (switches & 4) != 0;

    while (! input.atEnd())
    {
        const int kind = input.next() % 4;

        if (kind == 1)
        {
            controller.handlePartialSysexMessage (nullptr, nullptr, 0, 0.0);
            continue;
        }

        const auto bytes = input.run();

        if (kind == 2)
            controller.handleSysexMessage (juce::Array<juce::uint8> (bytes.data(), (int) bytes.size()));
        else if (isDeliverable (bytes))
            controller.handleIncomingMidiMessage (nullptr, juce::MidiMessage (bytes.data(), (int) bytes.size()));
    }

    if (controller.sysexAssembly.size() > MidiCntrState::sysexAssemblyLimit)
        abort();

    editorContent.handleUpdateNowIfNeeded();

    // What the audio block and the host's change callback would take away.
    controller.sysexAssembly.clearQuick();
    controller.hostBound.clear();
    {
        const juce::ScopedLock lock (controller.hostParamLock);
        controller.hostParamRows.clearQuick();
        controller.hostParamValues.clearQuick();
    }

    return 0;
}
