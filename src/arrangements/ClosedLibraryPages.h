#pragma once

#include "arrangements/DefaultLibrary.h"

// What library pages that closed left for the next page on the same default
// file in this process: a list the file could not take (a full or read-only
// disk, another writer holding it), which the next page takes up again with
// what the page knew of the file, and what the user is still to be told (a
// backup made as the page closed). A list that is to outlive the process is
// kept beside the file as well (UnsavedLibraries). Message thread only.
namespace ClosedLibraryPages
{
    struct Unsaved
    {
        DefaultLibrary file;
        juce::MemoryBlock image;   // the list's
        juce::File keptIn;         // the list kept beside the file (UnsavedLibraries), if it could be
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
