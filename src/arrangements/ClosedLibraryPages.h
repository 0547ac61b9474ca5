#pragma once

#include "arrangements/DefaultLibrary.h"
#include "arrangements/KeptListClaim.h"

// In the flow: what library pages that closed left for the next page on the
// same default file in this process: a list the file could not take (a full
// or read-only disk, another writer holding it), which the next page takes
// up again with what the page knew of the file (backups it still owed
// included), and what the user is still to be told of (backups made as the
// pages closed). A list that is to outlive the process is kept at one of the
// library's places as well (KeptList); the next page takes up the one here
// only while it finds that one there, unclaimed: once another page took it
// up, its changes are that page's to write. Message thread only.
namespace ClosedLibraryPages
{
    struct Unsaved
    {
        DefaultLibrary::Ledger file;   // what the page knew of the file
        juce::MemoryBlock image;       // the list's
        juce::MemoryBlock keptBytes;   // of the list kept at one of the library's places, if one could be
        juce::File keptAt;             // where that list was left

        // Lists kept at the library's places that the page took up and no list
        // kept since holds: still claimed, for the next page to remove once written.
        std::vector<std::unique_ptr<KeptListClaim>> claimed;

        // Where no list could be kept: how many changes only this holds.
        int changesInNoFile = 0;
    };

    struct Left
    {
        juce::File defaultFile;
        std::vector<Unsaved> unsaved;   // in the order the pages closed
        juce::Array<juce::File> backups;   // backups made as the pages closed, in that order
    };

    // What pages leave adds up: every page's list, and every backup.
    void leave (Left left);

    // What was left for this default file, taken out of keeping; nothing when nothing was.
    std::optional<Left> takeUp (const juce::File& defaultFile);

    // How many changes pages left that no list kept at a library's places holds.
    int changesInNoFile();
}
