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
    // The VST3 host keeps the component's state base64-encoded in XML inside a
    // binary envelope; the LV2 host keeps it base64-encoded in a Turtle string.
    // Decode every candidate text and look for the bank's marker.
    juce::Array<juce::MemoryBlock> candidates { hostState };

    const auto addDecoded = [&candidates] (const juce::String& text)
    {
        juce::MemoryBlock decoded;
        if (decoded.fromBase64Encoding (text.trim()))
            candidates.add (decoded);
    };

    if (auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
        for (auto* element : xml->getChildIterator())
            addDecoded (element->getAllSubText());

    const auto* text = static_cast<const char*> (hostState.getData());

    if (juce::CharPointer_UTF8::isValidString (text, (int) hostState.getSize()))
        for (auto& quoted : juce::StringArray::fromTokens (hostState.toString(), "\"", {}))
            if (quoted.length() > 1000)
                addDecoded (quoted);

    for (auto& candidate : candidates)
    {
        const auto* bytes = static_cast<const char*> (candidate.getData());

        for (size_t i = 0; i + marker.getSize() <= candidate.getSize(); ++i)
            if (memcmp (bytes + i, marker.getData(), marker.getSize()) == 0)
                return { bytes + i, juce::jmin ((size_t) 19225, candidate.getSize() - i) };
    }

    return {};
}
