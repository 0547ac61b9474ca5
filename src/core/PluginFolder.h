#pragma once

#include <juce_core/juce_core.h>

// Every file the plug-in keeps lies in "Velmar ZT6", the sibling of the user's
// application-data folder (on macOS ~/Library, so the folder sits in the home folder).
juce::File pluginFolderFile (const juce::String& fileName);

// Writes the bytes to a temporary file beside the target and moves it over the
// target, so a failed write never loses the last good file. Creates the folder
// when it is missing. Returns false (and leaves the target alone) on any failure,
// also when a folder stands where the file should be.
bool replaceFileContent (const juce::File& target, const void* data, size_t numBytes);

// Reads the whole file straight into the block, which then holds what could be
// read (nothing for a missing file, a folder or a file that does not open).
// Returns whether the block holds the file's whole content.
bool readFileContent (const juce::File& file, juce::MemoryBlock& content);

inline bool replaceFileContent (const juce::File& target, const juce::MemoryBlock& bytes)
{
    return replaceFileContent (target, bytes.getData(), bytes.getSize());
}

// As replaceFileContent, but a file that already holds exactly these bytes is
// left alone, modification time included: an instance that changed nothing
// neither waits for the disk nor dates the file anew.
bool replaceFileContentIfChanged (const juce::File& target, const juce::MemoryBlock& bytes);
