#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// One of the plug-in's built formats, as a host sees it.
struct PluginFormatUnderTest
{
    juce::String name;
    std::function<std::unique_ptr<juce::AudioPluginInstance>()> load;
};

std::unique_ptr<juce::AudioPluginInstance> loadVst3();
std::unique_ptr<juce::AudioPluginInstance> loadLv2();

// The plug-in's own state inside the host's saved state (the wrapper's envelope).
juce::MemoryBlock pluginChunkInHostState (const juce::MemoryBlock& hostState);
