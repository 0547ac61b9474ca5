#pragma once

#include <sys/resource.h>
#include <unistd.h>

// A limit on the files this process holds open, for the life of the object:
// two more than it holds now, the two lowest numbers free, so that any call
// that holds three files open at once (a walk down a path holds each folder
// on the way) fails with EMFILE, as when a host holds as many files open as
// the system lets a program. The two spare ones leave room for a pipe, which
// the sanitizers take for a moment to look at memory.
class ScopedOpenFilesLimit
{
public:
    ScopedOpenFilesLimit()
    {
        getrlimit (RLIMIT_NOFILE, &previous);
        const int lowestFree = ::dup (0), nextFree = ::dup (0);

        if (lowestFree >= 0)
            ::close (lowestFree);

        if (nextFree < 0)
            return;

        ::close (nextFree);
        rlimit limit = previous;
        limit.rlim_cur = (rlim_t) nextFree + 1;
        limited = setrlimit (RLIMIT_NOFILE, &limit) == 0;
    }

    ~ScopedOpenFilesLimit()
    {
        if (limited)
            setrlimit (RLIMIT_NOFILE, &previous);
    }

    bool isLimited() const noexcept { return limited; }

    ScopedOpenFilesLimit (const ScopedOpenFilesLimit&) = delete;
    ScopedOpenFilesLimit& operator= (const ScopedOpenFilesLimit&) = delete;

private:
    rlimit previous {};
    bool limited = false;
};
