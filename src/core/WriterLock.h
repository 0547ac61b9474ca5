#pragma once

#include <juce_core/juce_core.h>

// One writer at a time, across processes, for a file that several share: an
// advisory lock (flock) on a hidden file beside it, ".<name>.lock", which
// every writer of the file takes around its read, merge and replace. The
// kernel lets go of it when the process ends, however it ends. A lock that is
// not had within the wait is no lock: the caller does not write.
class WriterLock
{
public:
    // Long enough for another process's read and replace on a slow disk;
    // short enough for the message thread that waits.
    static constexpr int standardWaitMilliseconds = 1000;

    explicit WriterLock (const juce::File& file, int waitMilliseconds = standardWaitMilliseconds);
    ~WriterLock();

    bool isHeld() const noexcept { return held; }

    // The lock file of a file.
    static juce::File lockFileOf (const juce::File& file);

private:
    int descriptor = -1;
    bool held = false;

    JUCE_DECLARE_NON_COPYABLE (WriterLock)
};
