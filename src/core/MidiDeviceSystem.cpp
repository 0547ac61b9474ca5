/*
 * Adapts the framework's juce::MidiInput and juce::MidiOutput to the MidiDeviceSystem interface.
 * Each successful open wraps the framework device in a port that owns it, and deleting the port
 * releases the device. A device that cannot be opened gives null. Output ports start the
 * framework's background thread as soon as they are made, so queued blocks go out at their
 * timestamps.
 */
#include "core/MidiDeviceSystem.h"

namespace
{
    class FrameworkInputPort final : public MidiInputPort
    {
    public:
        explicit FrameworkInputPort (std::unique_ptr<juce::MidiInput> in) : input (std::move (in)) {}

        void start() override { input->start(); }
        void stop() override  { input->stop(); }

    private:
        std::unique_ptr<juce::MidiInput> input;
    };

    class FrameworkOutputPort final : public MidiOutputPort
    {
    public:
        explicit FrameworkOutputPort (std::unique_ptr<juce::MidiOutput> out) : output (std::move (out))
        {
            // The framework's sendBlockOfMessages only delivers while this background thread runs,
            // so it is started before the port can be handed out.
            output->startBackgroundThread();
        }

        void sendBlockOfMessages (const juce::MidiBuffer& block, double startMs, double samplesPerSecond) override
        {
            output->sendBlockOfMessages (block, startMs, samplesPerSecond);
        }

    private:
        std::unique_ptr<juce::MidiOutput> output;
    };

    class FrameworkMidiDevices final : public MidiDeviceSystem
    {
    public:
        juce::Array<juce::MidiDeviceInfo> availableDevices (bool isInput) override
        {
            return isInput ? juce::MidiInput::getAvailableDevices()
                           : juce::MidiOutput::getAvailableDevices();
        }

        std::unique_ptr<MidiInputPort> openInput (const juce::String& identifier,
                                                  juce::MidiInputCallback& callback) override
        {
            // The callback is passed by address, so it must stay alive as long as the port is
            // open.
            if (auto input = juce::MidiInput::openDevice (identifier, &callback))
                return std::make_unique<FrameworkInputPort> (std::move (input));

            return nullptr;
        }

        std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier) override
        {
            if (auto output = juce::MidiOutput::openDevice (identifier))
                return std::make_unique<FrameworkOutputPort> (std::move (output));

            return nullptr;
        }
    };
}

MidiDeviceSystem& MidiDeviceSystem::standard()
{
    // A function-local static, built once on the first call; C++ makes that first construction
    // thread-safe.
    static FrameworkMidiDevices devices;
    return devices;
}
