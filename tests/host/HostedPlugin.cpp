/*
 * Loads the plug-in under test through JUCE's VST3 or LV2 format and finds the plug-in's own chunk
 * inside a host's saved state. instantiate builds each instance at 48 kHz with 512-sample blocks.
 * It wraps the instance in a unique_ptr whose RemovedAsAHostDoes deleter shares one OpenGestures
 * set with the listener registered on that instance. The plug-in's gesture begin and end
 * notifications fill and empty that set under its mutex. At deletion the deleter unregisters the
 * set, ends whatever is still open, and only then deletes the instance.
 */
#include "HostedPlugin.h"

namespace
{
    HostedInstance instantiate (juce::AudioPluginFormat& format, const juce::String& identifier)
    {
        juce::OwnedArray<juce::PluginDescription> found;
        // An identifier the format does not know leaves found empty, and the caller gets a null
        // HostedInstance.
        format.findAllTypesForFile (found, identifier);

        if (found.isEmpty())
            return {};

        juce::String error;
        // Only the first description is used and the error text is discarded. release() hands the
        // raw pointer to a HostedInstance whose deleter owns a fresh OpenGestures.
        HostedInstance instance (format.createInstanceFromDescription (*found.getFirst(), 48000.0, 512, error).release(),
                                 RemovedAsAHostDoes { std::make_shared<OpenGestures>() });

        // The listener is the deleter's own OpenGestures, so the deleter can remove exactly this
        // object later; a failed creation registers nothing.
        if (instance != nullptr)
            instance->addListener (instance.get_deleter().gestures.get());

        return instance;
    }

    const juce::MemoryBlock marker ("ZT6_Plugin_Bank", 15);
}

void OpenGestures::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index)
{
    const std::lock_guard<std::mutex> guard (lock);
    // A std::set, so a second begin for the same index is recorded once.
    open.insert (index);
}

void OpenGestures::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index)
{
    const std::lock_guard<std::mutex> guard (lock);
    // Erasing an index that was never opened does nothing.
    open.erase (index);
}

void OpenGestures::endAll (juce::AudioPluginInstance& instance)
{
    const std::lock_guard<std::mutex> guard (lock);

    // juce::Array's operator[] yields nullptr for an index outside the parameter list, so such an
    // index is skipped.
    for (auto index : open)
        if (auto* parameter = instance.getParameters()[index])
            parameter->endChangeGesture();

    // Cleared afterwards, so a second call ends nothing twice.
    open.clear();
}

void RemovedAsAHostDoes::operator() (juce::AudioPluginInstance* instance) const
{
    if (instance == nullptr)
        return;

    // Removed before endAll, so the ends it sends reach no listener that would take the mutex
    // endAll already holds.
    instance->removeListener (gestures.get());
    gestures->endAll (*instance);
    // Deleted last; the plug-in's own gesture ends during destruction no longer reach the set.
    delete instance;
}

HostedInstance loadVst3()
{
    // Static, so the format object outlives every instance it creates.
    static juce::VST3PluginFormat format;
    return instantiate (format, ZT6_VST3_BUNDLE);
}

HostedInstance loadLv2()
{
    // Searched once: the LV2 world warns of every plug-in it is given again.
    static juce::LV2PluginFormat format;
    // A function-local static is initialised once, even when several threads call this first.
    static const bool searched = []
    {
        // Searches the directory holding the bundle, not the bundle itself.
        format.searchPathsForPlugins (juce::FileSearchPath (juce::File (ZT6_LV2_BUNDLE).getParentDirectory().getFullPathName()), false, false);
        return true;
    }();
    juce::ignoreUnused (searched);
    return instantiate (format, ZT6_LV2_URI);
}

juce::MemoryBlock pluginChunkInHostState (const juce::MemoryBlock& hostState)
{
    // The VST3 host keeps the component's state base64-encoded in XML inside a
    // binary envelope; the LV2 host keeps it base64-encoded in a Turtle string.
    // Decode every candidate text and look for the bank's marker.
    juce::Array<juce::MemoryBlock> candidates { hostState };

    // Text is trimmed before decoding, and only a successful decode becomes a candidate.
    const auto addDecoded = [&candidates] (const juce::String& text)
    {
        juce::MemoryBlock decoded;
        if (decoded.fromBase64Encoding (text.trim()))
            candidates.add (decoded);
    };

    // Yields null unless the state is in JUCE's binary XML envelope; the whole text of each child
    // element is tried.
    if (auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
        for (auto* element : xml->getChildIterator())
            addDecoded (element->getAllSubText());

    const auto* text = static_cast<const char*> (hostState.getData());

    // Tokens split on quote marks alternate between text outside and inside quotes; for x "ABC" y
    // they are "x ", "ABC" and " y". Only tokens over 1000 characters are decoded.
    if (juce::CharPointer_UTF8::isValidString (text, (int) hostState.getSize()))
        for (auto& quoted : juce::StringArray::fromTokens (hostState.toString(), "\"", {}))
            if (quoted.length() > 1000)
                addDecoded (quoted);

    // Candidates are searched in the order they were added, raw state first, and the first match
    // wins.
    for (auto& candidate : candidates)
    {
        const auto* bytes = static_cast<const char*> (candidate.getData());

        // Written as i + size <= length, so a candidate shorter than the marker is never scanned
        // and nothing underflows.
        for (size_t i = 0; i + marker.getSize() <= candidate.getSize(); ++i)
            if (memcmp (bytes + i, marker.getData(), marker.getSize()) == 0)
                return { bytes + i, juce::jmin ((size_t) 19225, candidate.getSize() - i) };
    }

    return {};
}
