#pragma once

#include <memory>
#include <vector>

#include <juce_core/juce_core.h>

// A list kept beside the default library (UnsavedLibraries) that one page
// claimed before reading it: moved under a name of its own and locked for as
// long as that page holds it, so that no other page, in this process or
// another, reads, takes up or removes it meanwhile. The page removes it once
// what it read is written. A page that goes without that lets go of it: the
// file stays under the name it was claimed with, and the next page claims it
// there; the kernel lets go of the lock of a claimer that ended, however it
// ended.
class UnsavedListClaim
{
public:
    // Claims the kept list at the path: none when another page holds it, or it
    // cannot be opened, locked or moved (a folder where only a file's owner may
    // move it: a list that cannot be removed is not taken up, not even once).
    static std::unique_ptr<UnsavedListClaim> claim (const juce::File& kept, const juce::File& defaultFile);

    struct Found
    {
        std::vector<std::unique_ptr<UnsavedListClaim>> claimed;   // in the order they were kept
        juce::Array<juce::File> held;                             // by other pages now
    };

    // Claims each list kept beside the default file that it can (see
    // UnsavedLibraries::findBeside), and names those other pages hold.
    static Found claimAllBeside (const juce::File& defaultFile);

    ~UnsavedListClaim();

    // Its bytes, read when it was claimed; whether they were read whole.
    const juce::MemoryBlock& bytes() const noexcept { return content; }
    bool readWhole() const noexcept { return whole; }

    // What it held was written: it goes, and the claim with it.
    void remove();

    // It cannot be taken up: kept aside as a backup beside the default
    // file, which it returns (none when it could not be moved; it stays claimed).
    juce::File keepAside (const juce::File& defaultFile);

private:
    // Whether another page holds the kept list at the path claimed now.
    static bool isHeld (const juce::File& kept);

    UnsavedListClaim (int lockedDescriptor, juce::File claimedAt);

    int descriptor;
    juce::File path;
    juce::MemoryBlock content;
    bool whole = false;

    JUCE_DECLARE_NON_COPYABLE (UnsavedListClaim)
};
