#pragma once

#include "arrangements/DefaultLibrary.h"

// What library pages that closed left for the next page on the same default
// file: a list the file could not take (a full or read-only disk), which the
// next page takes up again so that nothing the user added is lost while the
// plug-in runs, and what the user is still to be told (a backup made as the
// page closed). Message thread only.
namespace ClosedLibraryPages
{
    struct Unsaved
    {
        DefaultLibrary file;
        juce::MemoryBlock image;   // the list's
    };

    struct Left
    {
        juce::File defaultFile;
        std::optional<Unsaved> unsaved;
        juce::String toTell;
    };

    // A later page's list takes the place of an earlier one's; what is to be told adds up.
    void leave (Left left);

    // What was left for this default file, taken out of keeping; nothing when nothing was.
    std::optional<Left> takeUp (const juce::File& defaultFile);
}
