#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <mutex>
#include <set>

// The change gestures a hosted plug-in has begun and not yet ended, as its host follows them.
class OpenGestures final : public juce::AudioProcessorListener
{
public:
    // Ends, on the host's side, every gesture still open.
    void endAll (juce::AudioPluginInstance& instance);

private:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override;

    std::mutex lock;
    std::set<int> open;
};

// A host removes a plug-in by ending the gestures it left open, then deleting
// it. The plug-in ends its gestures as it is deleted, but a VST3 host has let
// go of the plug-in's connection to it by then, so those ends never arrive.
struct RemovedAsAHostDoes
{
    std::shared_ptr<OpenGestures> gestures;

    void operator() (juce::AudioPluginInstance* instance) const;
};

using HostedInstance = std::unique_ptr<juce::AudioPluginInstance, RemovedAsAHostDoes>;

HostedInstance loadVst3();
HostedInstance loadLv2();

// The plug-in's own state inside the host's saved state (the wrapper's envelope).
juce::MemoryBlock pluginChunkInHostState (const juce::MemoryBlock& hostState);
