#pragma once

#include <juce_core/juce_core.h>

// One writer at a time, across processes and users, for a file that several
// share: an advisory lock (flock) that every writer of the file takes around
// its read, merge and replace, on the folder that holds the file itself (the
// file its links name). Every path to one file (a link in each of two
// folders, into a synced one) meets there, and every user who may replace the
// file may open that folder, whatever any other writer's umask made; nothing
// is left behind. Where the folder cannot be locked (a network file system
// locks only what is open for writing), the lock is taken on a hidden file
// beside the file, ".<name>.lock", which has the mode and group of the file
// it guards. The kernel lets go of the lock when the process ends, however it
// ends. A lock that is not had within the wait is no lock: the caller does
// not write.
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
    ~WriterLock();

    bool isHeld() const noexcept { return held; }

    // Not had because another writer held it all the wait, rather than
    // because none can be had there (a loop of links, nothing that can be
    // opened to lock): worth trying again.
    bool isBusy() const noexcept { return busy; }

private:
    enum class Outcome { held, busy, failed };

    // `locklessServes`: a file system that keeps no locks at all leaves the
    // writers as they were without one, rather than never writing.
    Outcome lockWithin (int waitMilliseconds, bool locklessServes);

    int descriptor = -1;
    bool held = false;
    bool busy = false;

    JUCE_DECLARE_NON_COPYABLE (WriterLock)
};
