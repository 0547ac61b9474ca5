#include "support/OtherUser.h"

#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
    // Ids that no account of an ordinary machine holds.
    constexpr unsigned otherUser = 61741, otherGroup = 61741;

    // Longer than any part takes; a part that hangs (a lock a thread of the
    // test held at the fork) is ended and told rather than waited on.
    constexpr int partMilliseconds = 60000;
}

bool OtherUser::canBeMade()
{
    return ::geteuid() == 0;
}

OtherUser::OtherUser() : user (otherUser), group (otherGroup) {}

bool OtherUser::shareFolder (const juce::File& folder, int mode) const
{
    const auto above = folder.getParentDirectory().getFullPathName();
    const auto path = folder.getFullPathName();
    return ::chmod (above.toRawUTF8(), 0755) == 0 && ::chown (path.toRawUTF8(), 0, group) == 0
        && ::chmod (path.toRawUTF8(), (mode_t) mode) == 0;
}

bool OtherUser::owns (const juce::File& file, int mode) const
{
    const auto path = file.getFullPathName();
    return ::chown (path.toRawUTF8(), user, group) == 0 && ::chmod (path.toRawUTF8(), (mode_t) mode) == 0;
}

juce::String OtherUser::run (const std::function<juce::String()>& part) const
{
    int ends[2];

    if (::pipe (ends) != 0)
        return "no pipe";

    const auto child = ::fork();

    if (child == 0)
    {
        ::close (ends[0]);
        const gid_t groups[] { group };
        juce::String out ("could not become the other user");

        if (::setgroups (1, groups) == 0 && ::setgid (group) == 0 && ::setuid (user) == 0)
        {
            ::umask (002);
            out = part();
        }

        const auto* bytes = out.toRawUTF8();
        auto left = out.getNumBytesAsUTF8();

        while (left > 0)
        {
            const auto written = ::write (ends[1], bytes, left);

            if (written <= 0)
                break;

            bytes += written;
            left -= (size_t) written;
        }

        ::_exit (0);
    }

    ::close (ends[1]);

    if (child < 0)
    {
        ::close (ends[0]);
        return "no process";
    }

    juce::MemoryOutputStream said;
    const auto deadline = juce::Time::getMillisecondCounter() + partMilliseconds;
    bool ended = false;

    while (! ended && juce::Time::getMillisecondCounter() < deadline)
    {
        pollfd in { ends[0], POLLIN, 0 };

        if (::poll (&in, 1, 100) <= 0)
            continue;

        char chunk[4096];
        const auto got = ::read (ends[0], chunk, sizeof (chunk));

        if (got > 0)
            said.write (chunk, (size_t) got);
        else
            ended = true;
    }

    ::close (ends[0]);

    if (! ended)
        ::kill (child, SIGKILL);

    int status = 0;
    ::waitpid (child, &status, 0);
    return ended ? said.toUTF8() : juce::String ("the other user's process hung");
}
