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
// A file no larger than a few kilobytes is read whole and matched with the
// backups of its size by their bytes; a larger one is never taken for a
// backup's bytes, which only reading all of both would show, and takes a name
// of its own. The backups are those the listing that found the lists found,
// and the backup's name is found among its names; where the folder cannot be
// listed, its backups are not known: each file is backed up under a name of
// its own.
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

private:
    // The largest file matched with backups by its bytes.
    static constexpr int largestMatched = 8192;

    // The bytes of a file no larger than largestMatched, read whole; none for
    // a larger one, or one that could not be read whole.
    static std::optional<juce::MemoryBlock> bytesOf (OpenedFile& file);

    // The backups beside one place's lists that no file stands for yet: by
    // their size, until a file of that size is backed up, then by their
    // bytes; and the run of backup names.
    struct Backups
    {
        ReachedFile place;
        std::multimap<juce::int64, ReachedFile> unreadBySize;
        std::unordered_multimap<size_t, std::pair<juce::MemoryBlock, ReachedFile>> byBytes;
        NumberedNames::Run names;
    };

    Backups& backupsAt (const ReachedFile& place);

    // The backup that holds these bytes, which then stands for them; none.
    static std::optional<ReachedFile> standingFor (Backups& backups, const juce::MemoryBlock& bytes);

    std::vector<KeptList::Listing> listings;
    std::vector<Backups> places;

    JUCE_DECLARE_NON_COPYABLE (UnreadableLists)
};
