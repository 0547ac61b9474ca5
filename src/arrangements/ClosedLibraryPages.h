#pragma once

#include "arrangements/DefaultLibrary.h"

// The lists of library pages that went while their default file could not be
// written (a full or read-only disk): the next page on the same file takes the
// list up again, so that nothing the user added is lost while the plug-in runs.
// Message thread only.
namespace UnsavedLibraries
{
    struct Unsaved
    {
        DefaultLibrary file;
        juce::MemoryBlock image;   // the list's
    };

    void keep (Unsaved unsaved);

    // The list kept for this default file, taken out of keeping; nothing when none is.
    std::optional<Unsaved> takeUp (const juce::File& defaultFile);
}
