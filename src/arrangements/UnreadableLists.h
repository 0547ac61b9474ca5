#pragma once

#include <map>
#include <unordered_map>
#include <vector>

#include "arrangements/KeptList.h"
#include "arrangements/KeptListClaim.h"

// In the flow: a file at a kept list's name that holds no list whole is
// taken up neither in part nor at all (LibraryTakeUp): it is backed up
// beside the lists of its place ("Lib unsaved backup.zt6arrlib", "(2)"...),
// as a damaged library is, and the page names the backup. Another member of
// a shared folder may make such files at those names, thousands of them, and
// make them again: one that a backup there holds byte for byte already goes,
// and that backup stands for it (each backup for one file of an opening), so
// that no opening adds names for files backed up before.
//
// A file is read at its two ends alone, whatever its size: one no larger
// than both ends is matched whole, by them; a larger one is never taken for
// a backup's bytes, which only reading all of both would show, and takes a
// name of its own. The backups are those the listing that found the lists
// found, and the backup's name is found among its names; where the folder
// cannot be listed, its backups are not known: each file is backed up under
// a name of its own.
class UnreadableLists
{
public:
    explicit UnreadableLists (std::vector<KeptList::Listing> listingsOfPlaces);

    // The backup that holds the claimed file's bytes now: the file moved
    // there, or one that held them already (the file then went); none where
    // it could not be backed up (it stays claimed then).
    struct BackedUp
    {
        juce::File backup;
        bool heldAlready = false;
    };

    BackedUp backUp (KeptListClaim& list, const ReachedFile& place);

    // The bytes at each end of a file that match it with a backup.
    static constexpr int endBytesMatched = 4096;

private:
    // A file's size and the bytes at its two ends: all of them, for a file
    // no larger than both.
    struct Ends
    {
        juce::int64 size = 0;
        juce::MemoryBlock first, last;

        bool operator== (const Ends& other) const;
        size_t hash() const;

        // Whether they hold every byte of the file.
        bool holdTheWholeFile() const noexcept { return size <= 2 * (juce::int64) endBytesMatched; }
    };

    // None where the file could not be read there.
    static std::optional<Ends> endsOf (OpenedFile& file);

    // The backups beside one place's lists that no file stands for yet: by
    // their size, until a file of that size is backed up, then by their ends;
    // and the run of backup names.
    struct Backups
    {
        ReachedFile place;
        std::multimap<juce::int64, ReachedFile> unreadBySize;
        std::unordered_multimap<size_t, std::pair<Ends, ReachedFile>> byEnds;
        NumberedNames::Run names;
    };

    Backups& backupsAt (const ReachedFile& place);

    // The backup that matches these ends, which then stands for them; none.
    static std::optional<ReachedFile> standingFor (Backups& backups, const Ends& ends);

    std::vector<KeptList::Listing> listings;
    std::vector<Backups> places;

    JUCE_DECLARE_NON_COPYABLE (UnreadableLists)
};
