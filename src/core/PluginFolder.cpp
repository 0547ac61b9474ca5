#include "core/PluginFolder.h"

juce::File pluginFolderFile (const juce::String& fileName)
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
               .getSiblingFile ("Velmar ZT6/" + fileName);
}

bool replaceFileContent (const juce::File& target, const void* data, size_t numBytes)
{
    if (target.isDirectory() || ! target.getParentDirectory().createDirectory())
        return false;

    juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);

    const auto& file = temporary.getFile();
    const bool written = numBytes > 0 ? file.replaceWithData (data, numBytes)
                                      : file.create().wasOk();
    if (! written)
        return false;

    return temporary.overwriteTargetFileWithTemporary();
}
