#pragma once

#include <memory>
#include <vector>

#include <juce_core/juce_core.h>

#include <optional>

#include "core/FileContent.h"

// A list kept beside the default library (UnsavedLibraries) that one page
// claimed before reading it: moved under a name of its own and locked for as
// long as that page holds it, so that no other page, in this process or
// another, reads, takes up or removes it meanwhile. What the page reads is
// what it claimed: the file it opened and locked, read through that
// descriptor, whatever stands at any name by then. The page removes it once
// what it read is written. A page that goes without that lets go of it: the
// file stays under the name it was claimed with, and the next page claims it
// there; the kernel lets go of the lock of a claimer that ended, however it
// ended.
class UnsavedListClaim
{
public:
    // Claims the kept list at the name: none when another page holds it, or it
    // cannot be opened, locked or moved (a folder where only a file's owner may
    // move it: a list that cannot be removed is not taken up, not even once).
    static std::unique_ptr<UnsavedListClaim> claim (const ReachedFile& kept, const ReachedFile& defaultFile);

    struct Found
    {
        std::vector<std::unique_ptr<UnsavedListClaim>> claimed;   // in the order they were kept
        std::vector<ReachedFile> held;                            // by other pages now
    };

    // Claims each list kept beside the default file that it can (see
    // UnsavedLibraries::findBeside), and names those other pages hold.
    static Found claimAllBeside (const ReachedFile& defaultFile);

    // Its bytes, read when it was claimed; whether they were read whole.
    const juce::MemoryBlock& bytes() const noexcept { return content; }
    bool readWhole() const noexcept { return whole; }

    // What it held was written: it goes, and the claim with it.
    void remove();

    // It cannot be taken up: kept aside as a backup beside the default
    // file, which it returns (none when it could not be moved; it stays claimed).
    juce::File keepAside (const ReachedFile& defaultFile);

private:
    // Whether another page holds the kept list at the name now.
    static bool isHeld (const ReachedFile& kept);

    UnsavedListClaim (PlainFile locked, ReachedFile claimedAt);

    // Whether the name still holds the file claimed.
    bool standsAtItsName() const;

    std::optional<OpenedFile> opened;   // locked; none once it went
    ReachedFile name;
    juce::MemoryBlock content;
    bool whole = false;

    JUCE_DECLARE_NON_COPYABLE (UnsavedListClaim)
};
