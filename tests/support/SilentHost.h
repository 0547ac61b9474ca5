#pragma once

#include <thread>
#include <vector>

#include "core/VelmarAudioProcessor.h"
#include "support/ThreadActivityCount.h"

// A host's wrapper that listens to every row of an instance while it lives,
// as the wrappers do; what it does with a value is not the plug-in's work.
// Telling it a row's value takes the framework's listener lock, which is not
// the plug-in's own: listenerLock holds it, found as a thread of the host
// takes it, for a count of the locks a thread takes to leave out.
class SilentHost final : private juce::AudioProcessorListener
{
public:
    explicit SilentHost (VelmarAudioProcessor& processorToHear) : processor (processorToHear)
    {
        processor.addListener (this);

        std::thread ([this]
        {
            const ThreadActivityCount counted;
            processor.reports.rowChanged (0);
            listenerLock = counted.mutexesLocked();
        }).join();
    }

    ~SilentHost() override { processor.removeListener (this); }

    std::vector<const void*> listenerLock;

private:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    VelmarAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE (SilentHost)
};
