/*
 * Builds paths in the plug-in's folder, a named sibling of the application-data folder.
 */
#include "core/PluginFolder.h"
#include "core/ApplicationDataFolder.h"

juce::File pluginFolder()
{
    return applicationDataFolder().getSiblingFile ("Velmar ZT6");
}

juce::File pluginFolderFile (const juce::String& fileName)
{
    return pluginFolder().getChildFile (fileName);
}

juce::File fileInFolder (const juce::File& folder, const juce::String& plainName)
{
    // This check runs only in debug builds. addTrailingSeparator keeps a folder path that already
    // ends in a separator from doubling it.
    jassert (plainName.isNotEmpty() && ! plainName.containsChar (juce::File::getSeparatorChar())
             && plainName != "." && plainName != "..");

    return juce::File::createFileWithoutCheckingPath (juce::File::addTrailingSeparator (folder.getFullPathName())
                                                      + plainName);
}
