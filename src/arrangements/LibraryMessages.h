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

    // Lists of changes kept beside the library wait until it can be read.
    juce::String listsWaitForTheLibrary (int lists);

    // A write another page left half-done was ended from its journal: the
    // library changed as that page was to change it.
    juce::String leftWriteEnded (const juce::String& libraryName);

    // The page's way to the library went through a link another user could
    // have pointed anywhere: the library was not opened, or not saved.
    juce::String reachedThroughAnotherUsersLink (const juce::String& libraryName, const ReachedFile::RefusedLink& link);
    juce::String notSavedThroughAnotherUsersLink (const juce::String& libraryName, const ReachedFile::RefusedLink& link);

    // Another user put a link at the library's name while the page was open:
    // the library was not saved.
    juce::String linkInTheWay (const juce::String& libraryName, const ReachedFile::RefusedLink& link);

    // The library could not be written. `ownerOnly`: it is another user's, in
    // a folder where only a file's owner may replace it. `inTheWay`: its
    // lock, or its writes' journal, as told (FileMessages::nameBeside).
    juce::String notSaved (const juce::String& libraryName, FileProblem problem, bool ownerOnly, const juce::String& inTheWay);

    // SAVE was asked for a name a kept list takes: nothing was written.
    juce::String notSavedUnderAListName (const juce::String& fileName);

    // The folder that held the library when the page opened was removed, and
    // its path leads to a folder again: the page holds the one it opened, and
    // a window opened anew reaches the one there now.
    juce::String folderMadeAgain (const juce::String& libraryName);

    // Another writer held the library all the while a writer may wait.
    juce::String heldByAnotherWriter (const juce::String& libraryName);

    // The library could not be read as it was to be written (its rights, a
    // failing or unreachable disk...): it was left as it is.
    juce::String leftUnread (const juce::String& libraryName, FileProblem whyNotRead);

    // Where the changes the library could not take are kept until it can:
    // beside it, or in the user's own folder; or how many are not saved, and
    // why, where that is not why the library could not be saved (none).
    juce::String changesKeptBeside();
    juce::String changesKeptIn (const juce::File& usersFolder);
    juce::String changesNotSaved (int changes, FileProblem problem, const juce::String& inTheWay);

    // Backups made of what the library held before it was replaced, by name.
    juce::String earlierLibraryKept (const juce::StringArray& backupNames);

    // Where the changes kept while the library could not be saved are now.
    enum class TakenUp { inTheLibrary, waitingForAnotherWriter, notInTheLibraryYet };

    juce::String takenUp (const juce::String& libraryName, int lists, TakenUp where);

    // Changes the user was told are not saved are in the library now.
    juce::String unsavedChangesSaved (const juce::String& libraryName);

    // Files at the names of kept lists that hold no changes the page can
    // read, `ofOthers` of them another user's: the backups they were moved
    // to, and those that held their bytes already (they went), by name.
    juce::String noChangesAtKeptNames (const juce::String& libraryName, int files, int ofOthers,
                                       const juce::StringArray& movedTo, const juce::StringArray& heldAlreadyBy);

    // Lists of changes kept beside the library that would make it larger than
    // the plug-in reads it back: left as they are.
    juce::String listsTooLargeToTakeUp (const juce::String& libraryName, int lists);

    // What stands at names where changes are kept that is not a file (a
    // folder, a pipe, a link): left as it is.
    juce::String notFilesAtKeptNames (const juce::String& libraryName, int standing);

    // The user's own kept changes are held by a page of another process.
    juce::String ownChangesHeldElsewhere (const juce::String& libraryName);
}
