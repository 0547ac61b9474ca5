#pragma once

#include <map>
#include <unordered_map>
#include <vector>

#include "arrangements/KeptList.h"
#include "arrangements/KeptListClaim.h"

// In the flow: a kept list that cannot be read whole is taken up neither in
// part nor at all (LibraryTakeUp): it is backed up beside the
// lists of its place ("Lib unsaved backup.zt6arrlib", "(2)"...), as a
// damaged library is, and the page names the backup. Another member of a
// shared folder may make files that hold no list at those names, thousands
// of them, and make them again: one whose bytes a backup there holds already
// goes, and that backup stands for it (each backup for one list of an
// opening), so that no opening adds names for bytes kept before. The backups
// are those the listing that found the lists found, and the backup's name is
// found among its names; where the folder cannot be listed, its backups are
// not known: each list is backed up under a name of its own.
class UnreadableLists
{
public:
    explicit UnreadableLists (std::vector<KeptList::Listing> listingsOfPlaces);

    // The backup that holds the claimed list's bytes now; none where it
    // could not be backed up (it stays claimed then).
    juce::File backUp (KeptListClaim& list, const ReachedFile& place);

private:
    // The backups beside one place's lists that no list stands for yet: by
    // their size, until a list of that size is backed up, then by the hash
    // of their bytes; and the run of backup names.
    struct Backups
    {
        ReachedFile place;
        std::multimap<juce::int64, ReachedFile> unreadBySize;
        std::unordered_multimap<size_t, ReachedFile> byBytes;
        NumberedNames::Run names;
    };

    Backups& backupsAt (const ReachedFile& place);

    // The backup that holds these bytes, which then stands for them; none.
    static std::optional<ReachedFile> standingFor (Backups& backups, const juce::MemoryBlock& bytes);

    std::vector<KeptList::Listing> listings;
    std::vector<Backups> places;

    JUCE_DECLARE_NON_COPYABLE (UnreadableLists)
};
