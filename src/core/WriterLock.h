#pragma once

#include <chrono>

#include <juce_core/juce_core.h>

#include "core/HeldDescriptor.h"
#include "core/ReachedFile.h"

// One writer at a time, across processes and users, for a file that several
// share: an advisory lock (flock) that every writer of the file takes around
// its read, merge and replace, on one hidden file beside the file itself (the
// file its links name), ".<name>.lock". Every path to one file (a link in
// each of two folders, into a synced one) meets there. Whoever may replace
// the file may make files in its folder, and the lock file lets every user
// the folder lets make files there open it, whoever made it (readable by
// anyone who may reach the folder where its owner and group alone would
// leave one out), for writing where it may (its owner, and the folder's
// group where that group may make files: a network file system locks only
// what is open for writing) and for reading only where not: so every writer
// can take the one lock, whatever else it may do in the folder (list it or
// not), whatever umask another writer has, and whether or not it is in the
// folder's group. The lock file is empty and stays: a file that holds bytes
// at its name is none, and is left as it is. The kernel lets go of
// the lock when the process ends, however it ends. A lock that is not had
// within the wait is no lock: the caller does not write.
class WriterLock
{
public:
    // Long enough for another process's read and replace on a slow disk; the
    // message thread waits less and tries again later (see shortWaitMilliseconds).
    static constexpr int standardWaitMilliseconds = 1000;

    // What a writer on the message thread waits before it leaves the write
    // for later: a moment another writer's replace takes, not one the user sees.
    static constexpr int shortWaitMilliseconds = 20;

    explicit WriterLock (const juce::File& file, int waitMilliseconds = standardWaitMilliseconds);
    explicit WriterLock (const ReachedFile& file, int waitMilliseconds = standardWaitMilliseconds);

    // The lock file's name beside a file of this name, cut short as every
    // name beside a file is (NameBeside): the one every writer takes.
    static juce::String lockFileNameFor (const juce::String& fileName);

    // Whether anything stands at the lock's name beside the file: writers
    // take turns there.
    static bool standsBeside (const ReachedFile& file);

    bool isHeld() const noexcept { return held; }

    // Not had because another writer held it all the wait, rather than
    // because none can be had there (a loop of links, a link that could
    // have been planted, no plain file to write, a lock file that cannot be
    // made or opened): worth trying again.
    bool isBusy() const noexcept { return busy; }

    // Why none can be had there: none while held or busy. Something that is
    // not a plain file at the lock's name is told as lockNotAFile, apart
    // from notAFile at the file's own name; a file that holds bytes there,
    // whoever's, as lockNotALockFile; another user's lock file that
    // stays shut as lockNameTaken, or as denied where the folder lets this
    // user make no file (so replace none) anyway.
    FileProblem problem() const noexcept { return whyNot; }

    // The lock's file, beside the file its links name (none where the file
    // was not reached): what stands in the way where the lock is the cause.
    const juce::File& lockFile() const noexcept { return lockPath; }

    // Another writer's lock file is shut to this one only between its making
    // and its opening up: a lock file of another user's that stays shut
    // longer than this is not waited on.
    static constexpr int openingUpMilliseconds = 50;

private:
    enum class Outcome { held, busy, failed };

    using Deadline = std::chrono::steady_clock::time_point;

    // Opens the lock file beside the file, made if missing: whether it could
    // be opened by the deadline.
    bool openLockFileBeside (const ReachedFile& file, Deadline deadline);

    Outcome lockBy (Deadline deadline);

    HeldDescriptor descriptor;
    juce::File lockPath;
    bool held = false;
    bool busy = false;
    FileProblem whyNot = FileProblem::none;

    JUCE_DECLARE_NON_COPYABLE (WriterLock)
};
