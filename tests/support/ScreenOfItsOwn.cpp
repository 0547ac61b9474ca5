/*
 * Starts Xvfb as a child process and learns its display number through -displayfd and a pipe; the
 * destructor stops the server with SIGTERM and reaps it. The display name stays empty when the
 * pipe, the spawn or the read fails or times out, so callers test display() before use.
 */
#include "support/ScreenOfItsOwn.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
    // A loaded machine starts a server within seconds: past this it will not.
    constexpr int startDeadlineMs = 30000;
}

ScreenOfItsOwn::ScreenOfItsOwn (int width, int height)
{
    // The server names its display, once it takes clients, on this pipe.
    int told[2];

    // With no pipe nothing is started, and server stays -1 so the destructor does nothing.
    if (::pipe2 (told, O_CLOEXEC) != 0)
        return;

    const auto toldDescriptor = std::to_string (told[1]);
    const auto screen = std::to_string (width) + "x" + std::to_string (height) + "x24";
    const char* arguments[] { "Xvfb", "-displayfd", toldDescriptor.c_str(), "-screen", "0", screen.c_str(),
                              "-nolisten", "tcp", "-noreset", nullptr };

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    // The pipe is close-on-exec; a dup2 of the write end onto itself is what clears that flag in
    // the child.
    posix_spawn_file_actions_adddup2 (&actions, told[1], told[1]);   // kept across the exec
    posix_spawn_file_actions_addopen (&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen (&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    if (posix_spawnp (&server, "Xvfb", &actions, nullptr, const_cast<char* const*> (arguments), environ) != 0)
        server = -1;

    posix_spawn_file_actions_destroy (&actions);
    ::close (told[1]);

    std::string number;
    pollfd readable { told[0], POLLIN, 0 };
    char digit = 0;

    // Reads the number one digit at a time, each read waiting up to the deadline afresh; the loop
    // ends on the newline, end of file, a time-out, or straight away when the spawn failed.
    while (server > 0 && ::poll (&readable, 1, startDeadlineMs) == 1 && ::read (told[0], &digit, 1) == 1 && digit != '\n')
        number += digit;

    ::close (told[0]);

    // Only digits closed by their newline count: a cut-off answer leaves the name empty.
    if (digit == '\n' && ! number.empty())
        name = ":" + number;
}

ScreenOfItsOwn::~ScreenOfItsOwn()
{
    if (server <= 0)
        return;

    ::kill (server, SIGTERM);
    ::waitpid (server, nullptr, 0);
}

bool ScreenOfItsOwn::thisProcessRunsOnOne()
{
    return std::getenv (marker) != nullptr;
}
