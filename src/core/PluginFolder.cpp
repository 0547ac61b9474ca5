#include "core/PluginFolder.h"
#include "core/ApplicationDataFolder.h"

juce::File pluginFolderFile (const juce::String& fileName)
{
    return applicationDataFolder().getSiblingFile ("Velmar ZT6/" + fileName);
}

bool replaceFileContent (const juce::File& target, const void* data, size_t numBytes)
{
    if (target.isDirectory() || ! target.getParentDirectory().createDirectory())
        return false;

    juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);

    {
        // Written straight into the temporary file: the framework's own
        // replace would go through a second temporary file.
        juce::FileOutputStream out (temporary.getFile());

        if (out.failedToOpen() || (numBytes > 0 && ! out.write (data, numBytes)))
            return false;

        out.flush();

        if (out.getStatus().failed())
            return false;
    }

    return temporary.overwriteTargetFileWithTemporary();
}

bool replaceFileContentIfChanged (const juce::File& target, const juce::MemoryBlock& bytes)
{
    if (target.existsAsFile() && target.getSize() == (juce::int64) bytes.getSize())
    {
        juce::MemoryBlock current;

        if (readFileContent (target, current) && current == bytes)
            return true;
    }

    return replaceFileContent (target, bytes);
}
