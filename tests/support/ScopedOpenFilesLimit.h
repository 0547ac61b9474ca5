#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <vector>

// A limit on the files this process holds open, for the life of the object:
// `spare` more than it holds now, the lowest numbers free. With the two it
// leaves by default, any call that holds three files open at once (a walk
// down a path holds each folder on the way) fails with EMFILE, as when a
// host holds as many files open as the system lets a program. Two spare
// ones at least leave room for a pipe, which the sanitizers take for a
// moment to look at memory.
class ScopedOpenFilesLimit
{
public:
    explicit ScopedOpenFilesLimit (int spare = 2)
    {
        getrlimit (RLIMIT_NOFILE, &previous);
        std::vector<int> lowestFree;

        for (int taken = 0; taken < spare; ++taken)
            if (const int free = ::dup (0); free >= 0)
                lowestFree.push_back (free);

        for (const int free : lowestFree)
            ::close (free);

        if ((int) lowestFree.size() < spare)
            return;

        rlimit limit = previous;
        limit.rlim_cur = (rlim_t) lowestFree.back() + 1;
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
