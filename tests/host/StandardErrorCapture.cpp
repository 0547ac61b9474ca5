#include "StandardErrorCapture.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace
{
    // Written into the stream to learn when the harness has read everything
    // before it. A writer's text and its newline may come as two writes, so a
    // mark can fall in the middle of a line: it ends the line there.
    constexpr char markByte = '\x1e';

    bool writeWhole (int fd, const char* bytes, size_t size)
    {
        while (size > 0)
        {
            const auto written = ::write (fd, bytes, size);

            if (written < 0 && errno == EINTR)
                continue;

            if (written <= 0)
                return false;

            bytes += written;
            size -= (size_t) written;
        }

        return true;
    }

    // The relay's whole life: until the last writer is gone, each byte goes on
    // to the real standard error (the marks left out) and back to the harness,
    // as long as the harness is there to read it.
    [[noreturn]] void relayBytes (int from, int toStandardError, int toHarness)
    {
        std::signal (SIGPIPE, SIG_IGN);
        bool harnessReads = true;
        char bytes[4096];

        for (;;)
        {
            const auto got = ::read (from, bytes, sizeof (bytes));

            if (got < 0 && errno == EINTR)
                continue;

            if (got <= 0)
                break;

            char shown[sizeof (bytes)];
            const auto shownEnd = std::remove_copy (bytes, bytes + got, shown, markByte);
            writeWhole (toStandardError, shown, (size_t) (shownEnd - shown));

            if (harnessReads)
                harnessReads = writeWhole (toHarness, bytes, (size_t) got);
        }

        ::_exit (0);
    }
}

StandardErrorCapture::StandardErrorCapture()
{
    int toRelay[2], fromRelay[2];

    if (::pipe2 (toRelay, O_CLOEXEC) != 0)
        return;

    if (::pipe2 (fromRelay, O_CLOEXEC) != 0)
    {
        ::close (toRelay[0]);
        ::close (toRelay[1]);
        return;
    }

    realStandardError = ::fcntl (STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    relay = ::fork();

    if (relay == 0)
    {
        ::close (toRelay[1]);
        ::close (fromRelay[0]);
        relayBytes (toRelay[0], realStandardError, fromRelay[1]);
    }

    ::close (toRelay[0]);
    ::close (fromRelay[1]);

    if (relay < 0)
    {
        ::close (toRelay[1]);
        ::close (fromRelay[0]);
        return;
    }

    ::dup2 (toRelay[1], STDERR_FILENO);
    ::close (toRelay[1]);
    relayed = fromRelay[0];
    reader = std::thread ([this] { readUntilClosed(); });
}

StandardErrorCapture::~StandardErrorCapture()
{
    if (! reader.joinable())
        return;

    // Putting the real standard error back closes the last writing end the
    // relay reads from: it passes on the rest and ends.
    ::dup2 (realStandardError, STDERR_FILENO);
    reader.join();
    ::waitpid (relay, nullptr, 0);
    ::close (relayed);
    ::close (realStandardError);
}

std::vector<std::string> StandardErrorCapture::takeLines()
{
    std::unique_lock<std::mutex> guard (lock);

    if (reader.joinable())
    {
        const auto mark = ++marksWritten;
        guard.unlock();
        writeWhole (STDERR_FILENO, &markByte, 1);
        guard.lock();
        marked.wait (guard, [&] { return marksSeen >= mark; });
    }

    return std::exchange (lines, {});
}

void StandardErrorCapture::readUntilClosed()
{
    char bytes[4096];

    for (;;)
    {
        const auto got = ::read (relayed, bytes, sizeof (bytes));

        if (got > 0)
            takeIn (bytes, (size_t) got);
        else if (got == 0 || errno != EINTR)
            break;
    }

    const std::lock_guard<std::mutex> guard (lock);
    if (! partialLine.empty())
        endLine();
}

void StandardErrorCapture::takeIn (const char* bytes, size_t size)
{
    const std::lock_guard<std::mutex> guard (lock);

    for (size_t i = 0; i < size; ++i)
    {
        const bool lineEndedAtMark = std::exchange (endedAtMark, false);

        if (bytes[i] == markByte)
        {
            if (! partialLine.empty())
            {
                endLine();
                endedAtMark = true;
            }

            ++marksSeen;
            marked.notify_all();
        }
        else if (bytes[i] == '\n')
        {
            if (! lineEndedAtMark)
                endLine();
        }
        else
        {
            partialLine += bytes[i];
        }
    }
}

void StandardErrorCapture::endLine()
{
    lines.push_back (std::exchange (partialLine, {}));
}
