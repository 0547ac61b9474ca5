#pragma once

#include "arrangements/LibraryFile.h"

// Lists that a library page could not write to the default library file as
// it went (another writer held the file all the wait, or the write failed),
// kept beside that file as "Lib unsaved.zt6arrlib", "Lib unsaved(2).zt6arrlib"...
// (beside the file its links name, as a backup is), so that what the user
// added outlives the plug-in. Each is a whole library file the user may load;
// the next page that opens on the default file takes it up.
namespace UnsavedLibraries
{
    // Keeps the list's image beside the default file: over `earlier`, when
    // given (a list kept before whose entries this one holds), else under a
    // new name. The file that holds it, or none when nothing could be written.
    juce::File keep (const juce::File& defaultFile, const juce::MemoryBlock& image, const juce::File& earlier = {});

    // The lists kept beside the default file, in the order of their names.
    juce::Array<juce::File> findBeside (const juce::File& defaultFile);

    // Appends to the library, in the kept list's order, each entry of the
    // kept list that it does not hold (an entry the kept list holds twice is
    // held twice): how many it appended. Nothing for a kept list that cannot
    // be read whole.
    int takeInto (LibraryFile& library, const juce::File& kept);
}
