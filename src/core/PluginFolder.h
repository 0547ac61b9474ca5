#pragma once

#include <juce_core/juce_core.h>

// The folder "Velmar ZT6", where every file the plug-in keeps lies: the sibling
// of the user's application-data folder (on macOS ~/Library, so the folder sits
// in the home folder). Each call looks that folder up anew (on Linux a look at
// the desktop's user-folders file), so an instance looks it up once and takes
// the paths of all its files from the answer.
juce::File pluginFolder();

// A file of the plug-in's folder, looked up anew.
juce::File pluginFolderFile (const juce::String& fileName);

// The file of that name in the folder: the path the framework's getChildFile
// gives, put together without parsing the whole path once more. For a plain
// name only (no separator, not "." or "..").
juce::File fileInFolder (const juce::File& folder, const juce::String& plainName);
