#pragma once

#include <juce_core/juce_core.h>

#include "arrangements/FileMessages.h"
#include "arrangements/LibraryFile.h"

// Every thing the library page tells the user of its files, in one place:
// what happened, with the words that tell it. A message says first what
// happened, then why, in a musician's words (the causes every page names
// alike: FileMessages); it names a few files and counts the rest.
namespace LibraryMessages
{
    // "A", "A and B", "A, B and C", or "A, B, C and 4 more".
    juce::String fewOf (const juce::StringArray& names);

    // What a read of a library file found, or nothing when all was well;
    // `whyNotRead`: the cause of a read that took nothing from the file
    // (LibraryFile::notReadBecause, from the read that gave `read`).
    juce::String ofRead (const juce::String& fileName, LibraryRead read, FileProblem whyNotRead);

    // The folder the user's link leads into is not there as the page opens.
    juce::String folderNotThere (const juce::String& libraryName);

    // The folder the page reached the library in stands no longer at that
    // path: what the page writes goes there still. `anotherThere`: a folder
    // stands at the path now, which a page opened anew reaches.
    juce::String folderMovedFromItsPath (const juce::String& libraryName, const juce::File& folderPath, bool anotherThere);

    // The user's own folder, which held the library as the page opened, was
    // removed: what the page writes goes to the folder at that path now.
    juce::String usersFolderReachedAgain (const juce::String& libraryName, const juce::File& folderPath);

    // The library could not be read as the page opened: what the page shows
    // is not its entries, and what the user changes goes into it later.
    juce::String entriesShownOnceRead();

    // The page's way to the library went through a link another user could
    // have pointed anywhere: the library was not opened, or not saved.
    juce::String reachedThroughAnotherUsersLink (const juce::String& libraryName, const ReachedFile::RefusedLink& link);
    juce::String notSavedThroughAnotherUsersLink (const juce::String& libraryName, const ReachedFile::RefusedLink& link);

    // Another user put a link at the library's name while the page was open:
    // the library was not saved.
    juce::String linkInTheWay (const juce::String& libraryName, const ReachedFile::RefusedLink& link);

    // The library could not be written. `ownerOnly`: it is another user's, in
    // a folder where only a file's owner may replace it. `inTheWay`: its
    // lock, as told (FileMessages::nameBeside).
    juce::String notSaved (const juce::String& libraryName, FileProblem problem, bool ownerOnly, const juce::String& inTheWay);

    // The folder that held the library when the page opened was removed, and
    // its path leads to a folder again: the page holds the one it opened, and
    // a window opened anew reaches the one there now.
    juce::String folderMadeAgain (const juce::String& libraryName);

    // Another writer held the library all the while a writer may wait.
    juce::String heldByAnotherWriter (const juce::String& libraryName);

    // The library could not be read as it was to be written (its rights, a
    // failing or unreachable disk...): it was left as it is.
    juce::String leftUnread (const juce::String& libraryName, FileProblem whyNotRead);

    // Backups made of what the library held before it was replaced, by name.
    juce::String earlierLibraryKept (const juce::StringArray& backupNames);

    // The backup of the entries the user emptied the list of.
    juce::String emptiedEntriesKept (const juce::String& backupName);

    // CLEAR ALL emptied what the page showed of a library it could not read:
    // the library's entries stay in it.
    juce::String emptiedOnlyWhatIsShown (const juce::String& libraryName);

    // Where the changes the library could not take wait until it can: in the
    // user's own folder; or how many are not saved, and why, where that is
    // not why the library could not be saved (none).
    juce::String changesWaitIn (const juce::File& usersFolder);
    juce::String changesNotSaved (int changes, FileProblem problem, const juce::String& inTheWay);

    // Changes that wait for a write that reads the library whole, as the
    // page opens over a library it could not read, or over none.
    juce::String waitingUntilRead();
    juce::String waitingUntilMade();

    // Changes that waited (in the user's own folder, in this page, or left by
    // a page that closed) are in the library now.
    juce::String waitedAndSaved (const juce::String& libraryName, int changes);

    // Changes the user was told are not saved are in the library now.
    juce::String unsavedChangesSaved (const juce::String& libraryName);

    // Files of changes that wait in the user's own folder that could not be
    // read (left for a later write), and the backups that files at their
    // names holding no changes were set aside as.
    juce::String waitingFilesNotRead (const juce::Array<juce::File>& files, FileProblem why);
    juce::String waitingFilesSetAside (const juce::Array<juce::File>& backups);

    // Files of changes that wait, which would make the library larger than
    // the plug-in reads it back: left as they are.
    juce::String waitingFilesTooLarge (const juce::String& libraryName, const juce::Array<juce::File>& files);
}
