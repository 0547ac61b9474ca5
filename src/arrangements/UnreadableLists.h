#pragma once

#include <unordered_map>
#include <vector>

#include "arrangements/KeptListClaim.h"

// In the flow: a kept list that cannot be read whole is taken up neither in
// part nor at all (LibraryTakeUp): it is kept aside as a backup beside the
// lists of its place ("Lib unsaved backup.zt6arrlib", "(2)"...), as a
// damaged library is, and the page names the backup. Another member of a
// shared folder may make files that hold no list at those names, thousands
// of them, and make them again: one whose bytes a backup there holds already
// goes, and that backup stands for it (each backup for one list of an
// opening), so that no opening adds names for bytes kept before. Where the
// folder cannot be listed, its backups are not known: each list is kept
// aside under a name of its own.
class UnreadableLists
{
public:
    UnreadableLists() = default;

    // The backup that holds the claimed list's bytes now; none where it
    // could not be kept aside (it stays claimed then).
    juce::File keepAside (KeptListClaim& list, const ReachedFile& place);

private:
    // The backups beside one place's lists that no list stands for yet, by
    // the hash of their bytes, and the number the next backup's name is
    // looked for from.
    struct Backups
    {
        ReachedFile place;
        std::unordered_multimap<size_t, ReachedFile> byBytes;
        int nextNumber = 1;
    };

    Backups& backupsAt (const ReachedFile& place);

    std::vector<Backups> places;

    JUCE_DECLARE_NON_COPYABLE (UnreadableLists)
};
