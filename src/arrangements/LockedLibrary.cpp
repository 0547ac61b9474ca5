#include "arrangements/LockedLibrary.h"
#include "arrangements/KeptListsWrite.h"
#include "arrangements/LibraryFile.h"

// A file this user may not read is left as it is, half-done write and all:
// what ends that write is read with the same rights.
LockedLibrary::LockedLibrary (HeldLibrary& library, int waitMilliseconds)
    : reached (library.file (true)), lock (reached, waitMilliseconds)
{
    whyNot = lock.problem();

    if (! lock.isHeld())
        return;

    OpenedFile in (reached);
    foundThere = in.readAll (onDisk, LibraryFile::largestFile);
    readProblem = in.problem();

    if (whyUnread() == FileProblem::denied)
        return;

    auto ended = KeptListsWrite::endLeftWrite (reached, library.usersOwnPlace (true), onDisk, foundThere == FileRead::whole);
    listsBack = std::move (ended.listsBack);
    whyNot = ended.problem;

    if (ended.libraryMadeOf.has_value())
    {
        endedLeftWrite = true;
        onDisk = std::move (*ended.libraryMadeOf);
        foundThere = FileRead::whole;
        readProblem = FileProblem::none;
    }
}

FileProblem LockedLibrary::whyUnread() const noexcept
{
    const bool judgedByWhatItIs = readProblem == FileProblem::tooLarge || readProblem == FileProblem::notAFile;
    return foundThere == FileRead::incomplete && ! judgedByWhatItIs ? readProblem : FileProblem::none;
}

juce::File LockedLibrary::inTheWay() const
{
    return whyNot == FileProblem::journalInTheWay ? KeptListsWrite::journalOf (reached).path() : lock.lockFile();
}

// A library no reader of the plug-in's takes would be replaced, unread, by
// the next page's list: it is never written.
FileWritten LockedLibrary::replace (const juce::MemoryBlock& image, const ReachedFile& movedAside) const
{
    if (! isReadBack (image))
        return { FileProblem::largerThanItsReaders };

    return replaceFileContent (reached, image, movedAside);
}
