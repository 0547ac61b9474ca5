#pragma once

#include "arrangements/HeldLibrary.h"
#include "arrangements/LibraryChanges.h"

// In the flow: what a library page could not write waits in the page, and,
// from the first write that failed on, in one file of the page's own in the
// user's own folder ("Lib waiting 0123456789abcdef.zt6arrlib" beside
// "~/Velmar ZT6/Lib.zt6arrlib", readable by the user alone), so that a
// program killed meanwhile loses none of it. The page holds the file locked
// while it lives: no other page takes it up meanwhile, so while the page is
// open its changes reach the library through its own writes alone. Once the
// library holds them, the file goes; a page that goes without that leaves it
// unlocked, for the next write of the user's that reads the library whole
// (WaitingChanges). Only a folder that is the user's own takes one: owned by
// the user, and written by no one else.
class WaitingFile
{
public:
    explicit WaitingFile (HeldLibrary& library) : library (library) {}

    // The page goes: the file stays, unlocked, for a later write.
    ~WaitingFile() = default;

    // Where the changes wait, or why they could not.
    struct Kept
    {
        bool inAFile = false;
        juce::File folder;                          // the folder that holds the file
        FileProblem problem = FileProblem::none;    // in no file: why
    };

    // Keeps these changes (all the page's since it read the library) in
    // place of those it kept before. No changes, no file.
    Kept keep (const LibraryChanges& changes);

    // The library holds them: the file goes.
    void written();

    // Whether a file name is one a waiting file of a library of this name takes.
    static bool isNameOfOne (const juce::String& libraryName, const juce::String& fileName);

    // A new such name, drawn at random.
    static juce::String drawName (const juce::String& libraryName);

    // Whether the folder that holds the name is the user's own: theirs, and
    // no one else may write in it.
    static bool isInUsersOwnFolder (const ReachedFile& name);

private:
    HeldLibrary& library;
    ReachedFile name;
    HeldDescriptor locked;
    juce::MemoryBlock bytes;

    JUCE_DECLARE_NON_COPYABLE (WaitingFile)
};
