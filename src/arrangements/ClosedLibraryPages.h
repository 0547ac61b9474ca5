#pragma once

#include <vector>

#include <juce_core/juce_core.h>

// In the flow: what library pages of this program that closed could keep in
// no file (neither the library nor the user's own folder took it: a full or
// read-only disk), held for the next write of a page on the same library
// that reads it whole (WaitingChanges), and counted until then
// (ChangesInNoFile). The end of the program loses it. Message thread only.
namespace ClosedLibraryPages
{
    struct Left
    {
        juce::File library;
        juce::MemoryBlock changes;    // LibraryChanges' bytes
        int changesInNoFile = 0;      // none where a SAVE elsewhere holds them
    };

    void leave (Left left);

    // What was left for this library, taken out of keeping.
    std::vector<Left> takeUp (const juce::File& library);

    bool anyFor (const juce::File& library);

    // How many changes pages left in no file.
    int changesInNoFile();

    // Tries again to keep each in a waiting file of the user's own folder
    // that holds its library: those kept there are left here no longer.
    void keepInUsersFolders();
}
