#pragma once

#include <sys/stat.h>
#include <vector>

#include "arrangements/ClosedLibraryPages.h"
#include "arrangements/LibraryChanges.h"
#include "core/HeldDescriptor.h"
#include "core/ReachedFile.h"

// In the flow: changes that wait for a write, taken up by a write of the
// library that read it whole under the writers' lock (DefaultLibrary): the
// waiting files in the user's own folder (WaitingFile) that no open page
// holds, and what pages of this program that closed left in no file
// (ClosedLibraryPages). Each file taken up is held locked from its read
// until the library's replace is done, then goes; where the write fails, it
// stays for a later write. A file that could not be read stays as it is; one
// read whole that holds no changes is set aside as a backup in that folder.
// Taking changes up is harmless to repeat (LibraryChanges), so a writer
// killed between the library's replace and a file's removal loses nothing
// and doubles nothing.
class WaitingChanges
{
public:
    // Those waiting for the library whose name in the user's own folder is
    // `usersOwnPlace` ("~/Velmar ZT6/Lib.zt6arrlib"), whose path is `library`.
    WaitingChanges (const ReachedFile& usersOwnPlace, const juce::File& library);

    // Not written: what closed pages left is left for a later write again.
    ~WaitingChanges();

    // Those that lie at `usersOwnPlace` and those closed pages left, with no
    // file read: whether any waits for a write to take it up.
    static bool anyAt (const ReachedFile& usersOwnPlace, const juce::File& library);

    // The user's own folder as it stood when a listing found no waiting file
    // there: no file is made or removed in it since while it stands so.
    struct FolderSeen
    {
        dev_t device = 0;
        ino_t number = 0;
        struct timespec changed {};
        bool seen = false;

        static FolderSeen of (const ReachedFile& place);
        bool isSameAs (const FolderSeen& other) const noexcept;
    };

    // Reads each and makes its changes in the library: how many changes
    // they hold, those the library held already too. A folder as it stood
    // when it held none (`seenEmpty`) is not listed again.
    int makeIn (LibraryFile& library, const FolderSeen& seenEmpty);

    // The library holds them now: the files go. Where none is left, the
    // folder as it stands then is what `seenEmpty` holds from then on.
    void written (FolderSeen& seenEmpty);

    // What the page is to tell of the files it met.
    juce::Array<juce::File> unread;       // could not be read: left as they are
    FileProblem whyUnread = FileProblem::none;
    juce::Array<juce::File> setAside;     // held no changes: moved to these backups
    juce::Array<juce::File> tooLarge;     // would make the library larger than the plug-in reads back: left as they are

private:
    struct Taken
    {
        ReachedFile name;
        HeldDescriptor locked;
    };

    ReachedFile place;
    juce::File libraryPath;
    std::vector<Taken> taken;
    bool noneLeft = false;
    std::vector<ClosedLibraryPages::Left> leftByClosedPages;

    JUCE_DECLARE_NON_COPYABLE (WaitingChanges)
};
