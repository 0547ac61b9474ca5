#include "arrangements/KeptListsWrite.h"
#include "arrangements/KeptList.h"
#include "arrangements/LibraryFile.h"
#include "core/FileContent.h"
#include "core/NameBeside.h"
#include "core/SameBytes.h"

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

    // ".Lib.zt6arrlib.writing": the library as the write makes it.
    ReachedFile copyOf (const ReachedFile& library, Named named = hiddenBeside)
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

    // ".Lib.zt6arrlib.carried 1000 2049-786435": its copy beside the
    // library, named by the user's number and the disk and number of the
    // folder it came from. Only writes from that folder end it, since only
    // they see whether the list still stands there: one of the same user's
    // that reaches the library by another path (a SAVE onto it) leaves it.
    ReachedFile carriedTo (const ReachedFile& library, const ReachedFile& usersOwnPlace, Named named = hiddenBeside)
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
        return listGoing (library, 1, hiddenBesideEarlier).look().isTaken() || copyOf (library, hiddenBesideEarlier).look().isTaken();
    }

    // What an earlier version left of a write under its names takes this
    // version's, where nothing stands at them, and is ended as any other.
    void bringToTodaysNames (const ReachedFile& library, const ReachedFile& usersOwnPlace)
    {
        const auto bring = [] (const ReachedFile& earlier, const ReachedFile& today)
        {
            return earlier.isReached() && today.isReached() && moveWithoutReplacing (earlier, today);
        };

        bring (copyOf (library, hiddenBesideEarlier), copyOf (library));
        bring (carriedFrom (usersOwnPlace, hiddenBesideEarlier), carriedFrom (usersOwnPlace));
        bring (carriedTo (library, usersOwnPlace, hiddenBesideEarlier), carriedTo (library, usersOwnPlace));

        int number = 1;

        while (bring (listGoing (library, number, hiddenBesideEarlier), listGoing (library, number)))
            ++number;
    }

    bool isOwnCarriedCopy (const ReachedFile& copy)
    {
        const auto look = copy.look();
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
    // bit), another user's copy is none of a write's, and makes nothing of
    // the library.
    bool keptByOneWhoMayReplace (int copy, const ReachedFile& library)
    {
        struct stat kept, folder;

        if (::fstat (copy, &kept) != 0 || ::fstat (library.folder(), &folder) != 0)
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
}

bool KeptListsWrite::isLeftAt (const ReachedFile& library, const ReachedFile& usersOwnPlace)
{
    return listGoing (library, 1).look().isTaken() || copyOf (library).look().isTaken() || isLeftUnderEarlierNames (library)
        || carriedFrom (usersOwnPlace).look().isPlainFile() || isOwnCarriedCopy (carriedTo (library, usersOwnPlace));
}

namespace
{
    // A list carried while its writer ended comes back under a kept name:
    // from the user's own folder while it still stands there (its copy, if
    // one was made, goes), else the copy, beside the library.
    std::optional<NumberedNames::Placed> endCarry (const ReachedFile& library, const ReachedFile& usersOwnPlace)
    {
        const auto from = carriedFrom (usersOwnPlace), to = carriedTo (library, usersOwnPlace);
        const bool listStands = usersOwnPlace.isReached() && from.look().isPlainFile();

        if (! isOwnCarriedCopy (to))
            return listStands ? std::optional (KeptList::moveUnderAKeptName (from, usersOwnPlace)) : std::nullopt;

        if (! listStands)
            return KeptList::moveUnderAKeptName (to, library);

        ::unlinkat (to.folder(), to.name(), 0);
        return KeptList::moveUnderAKeptName (from, usersOwnPlace);
    }
}

// The lists come back from the last, and go from the last, so that those
// left are always numbered from 1. A copy with no list beside it is the last
// step of a write that was killed: the library holds it.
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

    if (! listGoing (library, 1).look().isTaken())
    {
        if (copyOf (library).look().isTaken())
            removeEach ({ copyOf (library) });

        return ended;
    }

    const auto lists = listsGoing (library);
    juce::MemoryBlock copy;
    OpenedFile kept (copyOf (library));
    const auto read = kept.readAll (copy, LibraryFile::largestFile);

    if (read == FileRead::notAFile || (kept.isOpen() && ! keptByOneWhoMayReplace (kept.descriptor(), library)))
    {
        for (auto list = lists.rbegin(); list != lists.rend(); ++list)
        {
            const auto back = KeptList::moveUnderAKeptName (*list, library);

            if (! back)
            {
                ended.problem = back.problem;
                break;
            }

            ended.listsBack.insert (ended.listsBack.begin(), back.name);
        }

        return ended;
    }

    // What stands at the copy's name, not the library, keeps the write from
    // ending: it cannot be read whole.
    if (read != FileRead::whole)
    {
        ended.problem = FileProblem::journalInTheWay;
        return ended;
    }

    if (! (readWhole && sameBytes (libraryBytes, copy)))
    {
        if (const auto replaced = replaceFileContent (library, copy); ! replaced)
        {
            ended.problem = replaced.problem;
            return ended;
        }

        ended.libraryMadeOf = std::move (copy);
    }

    removeEach (lists);
    removeEach ({ copyOf (library) });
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

    FileWritten carried = list.copyTo (carriedTo (library, usersOwnPlace), library);

    if (carried)
        carried = list.moveTo (going);

    if (! carried)
        list.moveBack();

    return carried;
}

// Whatever stands at the copy's name is what a write ended before this one
// left, and goes before any list moves: a copy beside the lists is theirs. A
// list that no longer stands where its claim holds it (another user moved
// it) is not this write's to move. One on another file system that cannot be
// carried keeps the write from being made: the library would hold its
// changes while it still waits to be taken up.
FileProblem KeptListsWrite::begin (const juce::MemoryBlock& image)
{
    if (lists.empty())
        return FileProblem::none;

    const auto copy = copyOf (library);
    removeEach ({ copy });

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

    // What still stands at the copy's name is what could not be removed (a
    // folder), or was put there again.
    if (const auto made = createFileContent (copy, image, library); ! made)
    {
        notWritten();
        return made.problem == FileProblem::changedMeanwhile && copy.look().isTaken() ? FileProblem::journalInTheWay
                                                                                      : made.problem;
    }

    copyKept = true;
    return FileProblem::none;
}

void KeptListsWrite::written()
{
    for (auto list = moved.rbegin(); list != moved.rend(); ++list)
        (*list)->remove();

    if (copyKept)
        removeEach ({ copyOf (library) });

    moved.clear();
    copyKept = false;
}

void KeptListsWrite::notWritten()
{
    if (copyKept)
        removeEach ({ copyOf (library) });

    for (auto list = moved.rbegin(); list != moved.rend(); ++list)
        (*list)->moveBack();

    moved.clear();
    copyKept = false;
}
