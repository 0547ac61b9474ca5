#include "arrangements/KeptListsWrite.h"
#include "arrangements/KeptList.h"
#include "arrangements/LibraryFile.h"
#include "arrangements/LibraryMerge.h"
#include "core/FileContent.h"
#include "core/NameBeside.h"
#include "core/SameBytes.h"
#include "core/Sha256.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    using Named = ReachedFile (*) (const ReachedFile& file, const juce::String& after);

    // ".<file's name><after>", cut short as every name beside a file is.
    ReachedFile hiddenBeside (const ReachedFile& file, const juce::String& after)
    {
        return file.sibling (NameBeside::around (juce::String::fromUTF8 (file.name()), ".", after));
    }

    // The name an earlier version gave it where this one gives another (a
    // long name cut short under an 8-digit mark); none where there is none.
    ReachedFile hiddenBesideEarlier (const ReachedFile& file, const juce::String& after)
    {
        const auto earlier = NameBeside::earlierAround (juce::String::fromUTF8 (file.name()), ".", after);
        return earlier.isNotEmpty() ? file.sibling (earlier) : ReachedFile();
    }

    // ".Lib.zt6arrlib.writing", the write's journal: the library as the write makes it.
    ReachedFile journalAt (const ReachedFile& library, Named named = hiddenBeside)
    {
        return named (library, ".writing");
    }

    // ".Lib.zt6arrlib.writing 1"...: the lists going with it, numbered from 1 without a gap.
    ReachedFile listGoing (const ReachedFile& library, int number, Named named = hiddenBeside)
    {
        return named (library, ".writing " + juce::String (number));
    }

    // ".Lib.zt6arrlib.carried": a list of the user's own folder on its way to
    // a library on another file system, in that folder.
    ReachedFile carriedFrom (const ReachedFile& usersOwnPlace, Named named = hiddenBeside)
    {
        return named (usersOwnPlace, ".carried");
    }

    // ".Lib.zt6arrlib.carried 1000 <32 hex digits>": the list carried beside
    // the library, named by the user's number and the path of the folder it
    // came from (128 bits of its SHA-256), which stays whatever disk or number
    // the system gives that folder (mounted again, or made again once
    // removed). Only writes from that path end it, since only they see
    // whether the list still stands there: one of the same user's that
    // reaches the library by another path (a SAVE onto it) leaves it.
    ReachedFile carriedTo (const ReachedFile& library, const ReachedFile& usersOwnPlace)
    {
        if (! usersOwnPlace.isReached())
            return {};

        const auto folder = usersOwnPlace.path().getParentDirectory().getFullPathName();
        const auto digest = Sha256::of (folder.toRawUTF8(), folder.getNumBytesAsUTF8());
        return hiddenBeside (library, ".carried " + juce::String ((int) ::geteuid()) + " "
                                    + juce::String::toHexString (digest.data(), (int) digest.size() / 2, 0));
    }

    // The name earlier versions gave it: by the disk and number of the folder
    // it came from ("1000 2049-786435"), cut short as they cut names.
    ReachedFile earlierCarriedTo (const ReachedFile& library, const ReachedFile& usersOwnPlace, Named named)
    {
        struct stat from;

        if (! usersOwnPlace.isReached() || ::fstat (usersOwnPlace.folder(), &from) != 0)
            return {};

        return named (library, ".carried " + juce::String ((int) ::geteuid()) + " "
                             + juce::String ((juce::uint64) from.st_dev) + "-" + juce::String ((juce::uint64) from.st_ino));
    }

    // A write an earlier version was killed in, under its names.
    bool isLeftUnderEarlierNames (const ReachedFile& library)
    {
        return listGoing (library, 1, hiddenBesideEarlier).look().isTaken() || journalAt (library, hiddenBesideEarlier).look().isTaken();
    }

    // What an earlier version left of a write under its names takes this
    // version's, where nothing stands at them, and is ended as any other.
    void bringToTodaysNames (const ReachedFile& library, const ReachedFile& usersOwnPlace)
    {
        const auto bring = [] (const ReachedFile& earlier, const ReachedFile& today)
        {
            return earlier.isReached() && today.isReached() && moveWithoutReplacing (earlier, today);
        };

        bring (journalAt (library, hiddenBesideEarlier), journalAt (library));
        bring (carriedFrom (usersOwnPlace, hiddenBesideEarlier), carriedFrom (usersOwnPlace));

        for (const auto named : { hiddenBeside, hiddenBesideEarlier })
            bring (earlierCarriedTo (library, usersOwnPlace, named), carriedTo (library, usersOwnPlace));

        int number = 1;

        while (bring (listGoing (library, number, hiddenBesideEarlier), listGoing (library, number)))
            ++number;
    }

    bool isOwnCarriedList (const ReachedFile& carried)
    {
        const auto look = carried.look();
        return look.isPlainFile() && look.info.st_uid == ::geteuid();
    }

    std::vector<ReachedFile> listsGoing (const ReachedFile& library)
    {
        std::vector<ReachedFile> lists;

        for (int number = 1; listGoing (library, number).look().isTaken(); ++number)
            lists.push_back (listGoing (library, number));

        return lists;
    }

    // What a writer may have kept: one who may replace the library. In a
    // folder where each user may replace only their own files (the sticky
    // bit), another user's journal is none of a write's, and makes nothing of
    // the library.
    bool keptByOneWhoMayReplace (int journal, const ReachedFile& library)
    {
        struct stat kept, folder;

        if (::fstat (journal, &kept) != 0 || ::fstat (library.folder(), &folder) != 0)
            return false;

        if ((folder.st_mode & S_ISVTX) == 0 || kept.st_uid == 0 || kept.st_uid == ::geteuid() || kept.st_uid == folder.st_uid)
            return true;

        const auto file = library.look();
        return file.isTaken() && file.info.st_uid == kept.st_uid;
    }

    void removeEach (const std::vector<ReachedFile>& names)
    {
        for (auto name = names.rbegin(); name != names.rend(); ++name)
            ::unlinkat (name->folder(), name->name(), 0);
    }

    // Whether a library, read whole, holds each entry the lists add that no
    // later list removes: what a write that made their changes holds. Each
    // list is read alone, judged by its first bytes.
    bool holdsWhatTheyAdd (const juce::MemoryBlock& library, const std::vector<ReachedFile>& lists)
    {
        LibraryFile made;

        if (made.takeImage (library) != LibraryRead::whole)
            return false;

        juce::OwnedArray<juce::MemoryBlock> added;

        for (const auto& list : lists)
        {
            OpenedFile file (list);
            const auto changes = file.isOpen() ? KeptList::readFrom (file) : std::nullopt;

            if (! changes.has_value())
                return false;

            added = libraryEntriesWithout (added, changes->removed);

            for (auto* entry : changes->added)
                added.add (new juce::MemoryBlock (*entry));
        }

        std::unordered_set<std::string_view> held;

        for (auto* entry : made.entries)
            held.insert ({ static_cast<const char*> (entry->getData()), entry->getSize() });

        return std::all_of (added.begin(), added.end(), [&held] (const juce::MemoryBlock* entry)
        {
            return held.count ({ static_cast<const char*> (entry->getData()), entry->getSize() }) != 0;
        });
    }
}

ReachedFile KeptListsWrite::journalOf (const ReachedFile& library)
{
    return journalAt (library);
}

bool KeptListsWrite::isLeftAt (const ReachedFile& library, const ReachedFile& usersOwnPlace)
{
    return listGoing (library, 1).look().isTaken() || journalAt (library).look().isTaken() || isLeftUnderEarlierNames (library)
        || carriedFrom (usersOwnPlace).look().isPlainFile() || isOwnCarriedList (carriedTo (library, usersOwnPlace))
        || isOwnCarriedList (earlierCarriedTo (library, usersOwnPlace, hiddenBeside));
}

namespace
{
    // A list carried while its writer ended comes back under a kept name:
    // from the user's own folder while it still stands there (the list
    // carried beside the library, if one was, goes), else that one.
    std::optional<NumberedNames::Placed> endCarry (const ReachedFile& library, const ReachedFile& usersOwnPlace)
    {
        const auto from = carriedFrom (usersOwnPlace), to = carriedTo (library, usersOwnPlace);
        const bool listStands = usersOwnPlace.isReached() && from.look().isPlainFile();

        if (! isOwnCarriedList (to))
            return listStands ? std::optional (KeptList::moveUnderAKeptName (from, usersOwnPlace)) : std::nullopt;

        if (! listStands)
            return KeptList::moveUnderAKeptName (to, library);

        ::unlinkat (to.folder(), to.name(), 0);
        return KeptList::moveUnderAKeptName (from, usersOwnPlace);
    }
}

// The lists come back from the last, and go from the last, so that those
// left are always numbered from 1. A journal with no list beside it is the
// last step of a write that was killed, where the library holds it already;
// anything else at its name (another's file, or what does not hold what the
// lists add) is no write's to end: it is left as it is, and the lists
// beside it come back to be taken up as lists.
KeptListsWrite::Ended KeptListsWrite::endLeftWrite (const ReachedFile& library, const ReachedFile& usersOwnPlace,
                                                    const juce::MemoryBlock& libraryBytes, bool readWhole)
{
    Ended ended;
    bringToTodaysNames (library, usersOwnPlace);

    if (const auto carried = endCarry (library, usersOwnPlace))
    {
        if (! *carried)
        {
            ended.problem = carried->problem;
            return ended;
        }

        ended.listsBack.push_back (carried->name);
    }

    const auto journal = journalAt (library);
    juce::MemoryBlock kept;
    OpenedFile keptFile (journal);

    // With no list beside it, a journal is what a write killed at its last
    // step left only where it holds what the library holds: anything else
    // there is read no further than its size.
    if (! listGoing (library, 1).look().isTaken())
    {
        const auto size = (juce::int64) libraryBytes.getSize();

        if (readWhole && keptFile.isOpen() && keptFile.size() == size && keptFile.readAll (kept, size) == FileRead::whole
             && sameBytes (kept, libraryBytes))
            removeEach ({ journal });

        return ended;
    }

    const auto read = keptFile.readAll (kept, LibraryFile::largestFile);
    const auto lists = listsGoing (library);

    // A journal the system would not let be read leaves the write to a later
    // one: nothing is judged of what was not read.
    if (read == FileRead::incomplete && keptFile.problem() != FileProblem::tooLarge)
    {
        ended.problem = FileProblem::journalInTheWay;
        return ended;
    }

    const bool isTheWritesJournal = read == FileRead::whole && keptByOneWhoMayReplace (keptFile.descriptor(), library)
                                 && holdsWhatTheyAdd (kept, lists);

    if (! isTheWritesJournal)
    {
        NumberedNames::Run keptNames;

        for (auto list = lists.rbegin(); list != lists.rend(); ++list)
        {
            const auto back = KeptList::moveUnderAKeptName (*list, library, keptNames);

            if (! back)
            {
                ended.problem = back.problem;
                break;
            }

            ended.listsBack.insert (ended.listsBack.begin(), back.name);
        }

        return ended;
    }

    if (! (readWhole && sameBytes (libraryBytes, kept)))
    {
        if (const auto replaced = replaceFileContent (library, kept); ! replaced)
        {
            ended.problem = replaced.problem;
            return ended;
        }

        ended.libraryMadeOf = std::move (kept);
    }

    removeEach (lists);
    removeEach ({ journal });
    return ended;
}

KeptListsWrite::KeptListsWrite (ReachedFile libraryReached, ReachedFile ownPlace, std::vector<KeptListClaim*> going)
    : library (std::move (libraryReached)), usersOwnPlace (std::move (ownPlace)), lists (std::move (going))
{
}

// A list that stops on the way goes back under a claimed name of the place
// it then lies at, still claimed.
FileWritten KeptListsWrite::carry (KeptListClaim& list, const ReachedFile& going) const
{
    if (const auto moved = list.moveTo (carriedFrom (usersOwnPlace)); ! moved)
        return moved;

    FileWritten carried = list.carryTo (carriedTo (library, usersOwnPlace), library);

    if (carried)
        carried = list.moveTo (going);

    if (! carried)
        list.moveBack();

    return carried;
}

// What stands at the journal's name by now is no write's (endLeftWrite
// left it): it keeps the lists from the write, and is told. A list that no
// longer stands where its claim holds it (another user moved it) is not this
// write's to move. One on another file system that cannot be
// carried keeps the write from being made: the library would hold its
// changes while it still waits to be taken up.
FileProblem KeptListsWrite::begin (const juce::MemoryBlock& image)
{
    if (lists.empty())
        return FileProblem::none;

    const auto journal = journalAt (library);

    for (auto* list : lists)
    {
        const auto going = listGoing (library, (int) moved.size() + 1);

        if (list->moveTo (going))
        {
            moved.push_back (list);
        }
        else if (! list->liesOnTheFileSystemOf (library))
        {
            const auto carried = carry (*list, going);

            if (! carried)
            {
                notWritten();
                return carried.problem;
            }

            moved.push_back (list);
        }
    }

    if (moved.empty())
        return FileProblem::none;

    if (const auto made = createFileContent (journal, image, library); ! made)
    {
        notWritten();
        return made.problem == FileProblem::changedMeanwhile && journal.look().isTaken() ? FileProblem::journalInTheWay
                                                                                         : made.problem;
    }

    journalKept = true;
    return FileProblem::none;
}

void KeptListsWrite::written()
{
    for (auto list = moved.rbegin(); list != moved.rend(); ++list)
        (*list)->remove();

    if (journalKept)
        removeEach ({ journalAt (library) });

    moved.clear();
    journalKept = false;
}

void KeptListsWrite::notWritten()
{
    if (journalKept)
        removeEach ({ journalAt (library) });

    for (auto list = moved.rbegin(); list != moved.rend(); ++list)
        (*list)->moveBack();

    moved.clear();
    journalKept = false;
}
