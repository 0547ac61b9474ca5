#pragma once

#include "arrangements/HeldLibrary.h"
#include "arrangements/LibraryFile.h"
#include "core/FileContent.h"
#include "core/WriterLock.h"

// In the flow: the one path every writer of a library file takes, a page's
// write (DefaultLibrary) and a SAVE onto a library pages keep alike. It
// takes the writers' lock (core/WriterLock) on the file the page holds and
// reads what the file holds, before the writer decides what to write; the
// file is then replaced here. So no writer lands between another's read and
// its replace.
class LockedLibrary
{
public:
    // Reaches the file for a writer, and waits this long for the lock.
    LockedLibrary (HeldLibrary& library, int waitMilliseconds);

    const ReachedFile& file() const noexcept { return reached; }

    // The lock is had.
    bool isHeld() const noexcept { return lock.isHeld(); }

    // Another writer held the lock all the wait: worth trying again.
    bool isBusy() const noexcept { return lock.isBusy(); }

    // Why the file that stands there could not be read, where that says
    // nothing of what it holds (its rights, a failing or unreachable disk, too
    // many files open): a writer leaves it as it is. None where it was read
    // whole, is missing, or is judged by what it is (too large for a
    // library, not a plain file).
    FileProblem whyUnread() const noexcept;

    // Why no lock could be had there; none once it was, or while another writer held it.
    FileProblem problem() const noexcept { return lock.problem(); }

    bool mayBeWritten() const noexcept { return isHeld() && whyUnread() == FileProblem::none; }

    // The lock's file, to name it where it stood in the way.
    juce::File inTheWay() const { return lock.lockFile(); }

    // What the file holds.
    const juce::MemoryBlock& bytes() const noexcept { return onDisk; }
    FileRead found() const noexcept { return foundThere; }

    // Whether the plug-in reads a library of this image back: one that is
    // not is never written.
    static bool isReadBack (const juce::MemoryBlock& image) { return (juce::int64) image.getSize() <= LibraryFile::largestFile; }

    // Replaces the file with the image. Where the old file was moved aside
    // just before (`movedAside`, a name beside it), the new file takes that
    // one's mode in its place.
    FileWritten replace (const juce::MemoryBlock& image, const ReachedFile& movedAside = {}) const;

private:
    const ReachedFile reached;
    const WriterLock lock;
    juce::MemoryBlock onDisk;
    FileRead foundThere = FileRead::notAFile;
    FileProblem readProblem = FileProblem::none;

    JUCE_DECLARE_NON_COPYABLE (LockedLibrary)
};
