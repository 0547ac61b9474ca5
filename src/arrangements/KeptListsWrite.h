#pragma once

#include <optional>
#include <vector>

#include "arrangements/KeptListClaim.h"
#include "core/FileContent.h"
#include "core/ReachedFile.h"

// In the flow: the kept lists whose changes a write of the library makes (the
// lists a page took up, and its own) go with that write, whatever instant
// the writer ends at: never before the library holds their changes, and
// never after another writer could change it (which would make them once
// more, bringing back what that writer deleted). Under the writer lock,
// before the library is replaced, the lists move under names no page takes
// up (".Lib.zt6arrlib.writing 1", "... 2"...), then the library as the write
// makes it is kept beside it as the write's journal (".Lib.zt6arrlib.writing");
// once the library is replaced, the lists go, from the last, then the journal.
//
// A writer that ends on the way leaves them, and the next writer ends its
// write, under the same lock, before it reads the library: where the journal
// reads whole as a library that holds what the lists add, the library is
// made what it holds, unless it holds it already, and the lists and the
// journal go. Where none was kept, the library was not replaced, and the
// lists come back under kept names for a page to take up; so they do where
// anything else stands at the journal's name (another member's file), which
// is left as it is, and keeps the writes that carry lists from the library
// while it stands. Every writer of the library looks for them (a look at two
// names), so the library changes in no other way before.
//
// A list in the user's own folder on another file system, where no rename
// reaches the library's, joins the write in steps, each of which the next
// write of that user's from that folder ends whatever instant this one ends
// at: it moves out of the names pages take up (".Lib.zt6arrlib.carried" in
// its folder), is carried beside the library under a name only those writes
// end (".Lib.zt6arrlib.carried <user> <folder>"), since only they see
// whether it still stands in its folder, goes from its folder, and the list
// carried then moves with the other lists. Where both stand, the one carried
// goes and the list comes back in its folder; where the one carried alone
// does, it comes back beside the library. So it is made in the library once
// too, whoever writes the library meanwhile.
class KeptListsWrite
{
public:
    // What a write the last writer left was ended with.
    struct Ended
    {
        FileProblem problem = FileProblem::none;           // why it could not be ended: nothing is to be written then
        std::optional<juce::MemoryBlock> libraryMadeOf;    // what the library was made, where the journal held more
        std::vector<ReachedFile> listsBack;                // under kept names again, for a page to take up
    };

    // Under the writer lock, with what the library holds (read whole or not),
    // and the place of the user's own folder (KeptList::Place).
    static Ended endLeftWrite (const ReachedFile& library, const ReachedFile& usersOwnPlace,
                               const juce::MemoryBlock& libraryBytes, bool readWhole);

    // ".Lib.zt6arrlib.writing": where a write keeps the library as it is to
    // be, its journal.
    static ReachedFile journalOf (const ReachedFile& library);

    // Whether the last writer left a write to end beside the library, or
    // this user's last writer a list on its way to it.
    static bool isLeftAt (const ReachedFile& library, const ReachedFile& usersOwnPlace);

    // Under the writer lock, the lists that are to go with the library's write.
    KeptListsWrite (ReachedFile library, ReachedFile usersOwnPlace, std::vector<KeptListClaim*> lists);

    // Before the library is replaced with the image (or found holding it):
    // the lists move, and the image is kept as the journal. Why they could
    // not (they are back where they were then), or none.
    FileProblem begin (const juce::MemoryBlock& image);

    // The library holds the image: the lists go, then the journal.
    void written();

    // The library could not be replaced: the journal goes, and the lists are
    // back under claimed names, still claimed.
    void notWritten();

private:
    // Moves a list from another file system to the name it goes under:
    // whether it could, or why not.
    FileWritten carry (KeptListClaim& list, const ReachedFile& going) const;

    ReachedFile library, usersOwnPlace;
    std::vector<KeptListClaim*> lists, moved;
    bool journalKept = false;

    JUCE_DECLARE_NON_COPYABLE (KeptListsWrite)
};
