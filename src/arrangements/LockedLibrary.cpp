#include "arrangements/LockedLibrary.h"

LockedLibrary::LockedLibrary (HeldLibrary& library, int waitMilliseconds)
    : reached (library.file (true)), lock (reached, waitMilliseconds)
{
    if (! lock.isHeld())
        return;

    OpenedFile in (reached);
    foundThere = in.readAll (onDisk, LibraryFile::largestFile);
    readProblem = in.problem();
}

FileProblem LockedLibrary::whyUnread() const noexcept
{
    const bool judgedByWhatItIs = readProblem == FileProblem::tooLarge || readProblem == FileProblem::notAFile;
    return foundThere == FileRead::incomplete && ! judgedByWhatItIs ? readProblem : FileProblem::none;
}

// A library no reader of the plug-in's takes would be replaced, unread, by
// the next page's list: it is never written.
FileWritten LockedLibrary::replace (const juce::MemoryBlock& image, const ReachedFile& movedAside) const
{
    if (! isReadBack (image))
        return { FileProblem::largerThanItsReaders };

    return replaceFileContent (reached, image, movedAside);
}
