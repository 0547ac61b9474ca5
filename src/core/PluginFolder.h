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
// Returns whether the block holds the file's whole content. Any block with
// juce::MemoryBlock's reset, setSize, getData and getSize will do.
template <typename Block>
bool readFileContent (const juce::File& file, Block& content)
{
    content.reset();

    if (! file.existsAsFile())
        return false;

    juce::FileInputStream in (file);

    if (! in.openedOk())
        return false;

    const auto size = in.getTotalLength();
    content.setSize ((size_t) juce::jmax ((juce::int64) 0, size));
    auto* bytes = static_cast<char*> (content.getData());
    size_t read = 0;

    while (read < content.getSize())
    {
        const auto wanted = (int) juce::jmin (content.getSize() - read, (size_t) std::numeric_limits<int>::max());
        const auto got = in.read (bytes + read, wanted);

        if (got <= 0)
            break;

        read += (size_t) got;
    }

    content.setSize (read);
    return read == (size_t) size;
}

inline bool replaceFileContent (const juce::File& target, const juce::MemoryBlock& bytes)
{
    return replaceFileContent (target, bytes.getData(), bytes.getSize());
}

// As replaceFileContent, but a file that already holds exactly these bytes is
// left alone, modification time included: an instance that changed nothing
// neither waits for the disk nor dates the file anew.
bool replaceFileContentIfChanged (const juce::File& target, const juce::MemoryBlock& bytes);
