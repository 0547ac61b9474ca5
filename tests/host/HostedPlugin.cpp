#include "HostedPlugin.h"

namespace
{
    std::unique_ptr<juce::AudioPluginInstance> instantiate (juce::AudioPluginFormat& format, const juce::String& identifier)
    {
        juce::OwnedArray<juce::PluginDescription> found;
        format.findAllTypesForFile (found, identifier);

        if (found.isEmpty())
            return {};

        juce::String error;
        return format.createInstanceFromDescription (*found.getFirst(), 48000.0, 512, error);
    }

    const juce::MemoryBlock marker ("ZT6_Plugin_Bank", 15);
}

std::unique_ptr<juce::AudioPluginInstance> loadVst3()
{
    static juce::VST3PluginFormat format;
    return instantiate (format, ZT6_VST3_BUNDLE);
}

std::unique_ptr<juce::AudioPluginInstance> loadLv2()
{
    static juce::LV2PluginFormat format;
    format.searchPathsForPlugins (juce::FileSearchPath (juce::File (ZT6_LV2_BUNDLE).getParentDirectory().getFullPathName()), false, false);
    return instantiate (format, ZT6_LV2_URI);
}

juce::MemoryBlock pluginChunkInHostState (const juce::MemoryBlock& hostState)
{
    // The VST3 host keeps the component's state base64-encoded inside XML; the
    // LV2 host keeps it in a blob of its own. Look in the raw bytes and in every
    // base64 text of the XML.
    juce::Array<juce::MemoryBlock> candidates { hostState };

    if (auto xml = juce::parseXML (hostState.toString()))
    {
        for (auto* element : xml->getChildIterator())
        {
            juce::MemoryBlock decoded;
            if (decoded.fromBase64Encoding (element->getAllSubText().trim()))
                candidates.add (decoded);
        }
    }

    for (auto& candidate : candidates)
    {
        const auto* bytes = static_cast<const char*> (candidate.getData());

        for (size_t i = 0; i + marker.getSize() <= candidate.getSize(); ++i)
            if (memcmp (bytes + i, marker.getData(), marker.getSize()) == 0)
                return { bytes + i, juce::jmin ((size_t) 19225, candidate.getSize() - i) };
    }

    return {};
}
