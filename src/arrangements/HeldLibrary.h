#pragma once

#include "core/InstanceFolder.h"

// In the flow: the library as one page reached it when it opened, held for
// the page's life, as an instance holds its own folder (core/InstanceFolder):
// every read, write and lock of the page acts in the folder reached then,
// and its waiting file in the user's own folder. A folder renamed, swapped or replaced by a link
// afterwards changes nothing the page reaches, and a folder removed since is
// told as not there; the user's own folder, removed, is made again for a
// writer, as an instance's is. What was not reached (the user's own folder
// missing before anything was ever written, a link at the name refused) is
// looked for again from the user's own folder, made for a writer. No folder
// a link leads to is ever made, so no page makes again a folder that held a
// shared library. Message thread only.
class HeldLibrary
{
public:
    explicit HeldLibrary (juce::File path);

    // The path as the page names it: in the user's own folder.
    const juce::File& path() const noexcept { return named; }

    // The library's name in the folder that holds it (its links followed),
    // or why it is not reached.
    ReachedFile file (bool forWriter = false);

    // The place of the user's own folder: the library's name there as named.
    ReachedFile usersOwnPlace (bool forWriter = false) const { return own.atItsName (named, forWriter); }

    // Whether a path names the library (also through another name: a link,
    // or a second name of the same file).
    bool isThisFile (const juce::File& other);

    // The user's link at the name leads into a folder that is not there:
    // removed, or moved away.
    bool leadsIntoAMissingFolder();

    // The folder the page opened the library in (the user's own, or the one
    // the user's link led into) stands no longer at the path it stood at
    // then (moved, or another put in its place): the page's writes go to it
    // still. A path that could not be walked for another cause (too many
    // files open) says nothing of the folder.
    bool folderMovedFromItsPath() const;

    // The user's own folder, which held the library as the page opened, was
    // removed since, and the page reached the one at its path in its place,
    // as every writer of the user's own files does.
    bool usersFolderReachedAgain() const noexcept { return ownFolderReachedAgain; }

    // The folder a link led to when the page opened is gone, and the path
    // leads to a folder again: a page opened now would hold that one.
    bool folderMadeAgainAtItsPath() const;

private:
    void reachAtItsPath (bool forWriter);

    const juce::File named;
    const InstanceFolder own;
    ReachedFile library;

    // The library was reached through a link at its name, into a folder that
    // is not the user's own to make again.
    bool linked = false;

    bool ownFolderReachedAgain = false;

    JUCE_DECLARE_NON_COPYABLE (HeldLibrary)
};
