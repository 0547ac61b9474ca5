#pragma once

#include <optional>

#include "core/FileContent.h"

// A file that an instance reads at its start and writes again when what it
// would write changed. It remembers the bytes it last read whole from the file
// or wrote to it, and skips a write of those same bytes while the file is
// there: an instance that changed nothing leaves alone what another instance
// (or the user) put there meanwhile, and a file deleted meanwhile is written again.
class KeptFile
{
public:
    explicit KeptFile (juce::File path) : file (std::move (path)) {}

    const juce::File& path() const noexcept { return file; }

    // Reads the file as readSmallFileContent does; whole content is remembered.
    FileRead read (juce::MemoryBlock& content);

    // Writes the bytes as replaceFileContent does, unless the file is there
    // and was last read or written with exactly these bytes. Returns whether
    // the file holds them as far as this instance knows.
    bool writeIfChanged (const juce::MemoryBlock& bytes);

private:
    juce::File file;
    std::optional<juce::MemoryBlock> known;
};
