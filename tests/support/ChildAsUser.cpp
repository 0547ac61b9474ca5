/*
 * Runs a program, or a function of the test, in a forked child, as a given numeric user when one
 * is given, and collects what the child writes into one text through a pipe. Each constructor
 * wraps the child's work in a callable and hands it to start, which forks; the child gets the
 * pipe's write end and ends with _exit, and the parent keeps the read end in `reading`. finish
 * reads the pipe up to a deadline, then reaps the child, killing it once the deadline passes.
 * `pid` and `reading` go back to -1 once finished, and the destructor finishes with no wait.
 */
#include "support/ChildAsUser.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace
{
    // Past the ranges a system gives its own and its containers' users.
    constexpr uid_t firstTestId = 1500000;

    void writeRaw (int descriptor, const char* text)
    {
        [[maybe_unused]] const auto written = ::write (descriptor, text, std::strlen (text));
    }

    // In the child after the fork: system calls alone, made straight, since
    // the child holds one thread of a process that had many.
    bool become (const UserIdentity& as)
    {
        ::umask (as.umask);

        // The groups are set first and the user id last: once the user id is no longer root, the
        // group calls would be refused. Setting the real, effective and saved ids alike leaves no
        // way back to root.
        return ::syscall (SYS_setgroups, as.groups.size(), as.groups.data()) == 0
            && ::syscall (SYS_setresgid, as.gid, as.gid, as.gid) == 0
            && ::syscall (SYS_setresuid, as.uid, as.uid, as.uid) == 0;
    }

    // Standard output and error both become copies of the pipe's write end. dup2's copies lose
    // close-on-exec, so they survive execve while the original ends close. The exit codes 126 and
    // 127 reach the caller through finish.
    [[noreturn]] void becomeAndRun (const std::optional<UserIdentity>& as, char* const* arguments, int output)
    {
        ::dup2 (output, STDOUT_FILENO);
        ::dup2 (output, STDERR_FILENO);

        if (as.has_value() && ! become (*as))
        {
            writeRaw (STDERR_FILENO, "could not become the user\n");
            ::_exit (126);
        }

        ::execve (arguments[0], arguments, environ);
        writeRaw (STDERR_FILENO, "could not run the program\n");
        ::_exit (127);
    }

    // The function's return value, not what it prints, is the output; _exit skips the exit
    // handlers and static destructors of the parent's copy.
    [[noreturn]] void becomeAndReturn (const std::function<juce::String()>& part, const UserIdentity& as, int output)
    {
        if (! become (as))
        {
            writeRaw (output, "could not become the user");
            ::_exit (126);
        }

        const auto said = part();
        const auto* bytes = said.toRawUTF8();

        // Loops over partial writes; on an error or a zero write the rest is dropped.
        for (auto left = said.getNumBytesAsUTF8(); left > 0;)
        {
            const auto written = ::write (output, bytes, left);

            if (written <= 0)
                break;

            bytes += written;
            left -= (size_t) written;
        }

        ::_exit (0);
    }
}

// Counts up from firstTestId and keeps each id with neither a user nor a group entry, so each can
// serve as both uid and gid. For example, with 1500000 taken as a group, a count of 2 gives
// 1500001 and 1500002. A count of 0 gives none.
std::vector<uid_t> idsOfNoOne (int count)
{
    std::vector<uid_t> ids;

    for (uid_t id = firstTestId; (int) ids.size() < count; ++id)
        if (::getpwuid (id) == nullptr && ::getgrgid (id) == nullptr)
            ids.push_back (id);

    return ids;
}

// Only the others-search bit of each folder from the parent up to the root counts, and the path's
// own mode is not checked. A folder that cannot be looked at counts as unreachable.
bool reachableByAnyone (const juce::File& path)
{
    for (auto folder = path.getParentDirectory(); ; folder = folder.getParentDirectory())
    {
        struct stat info;

        if (::stat (folder.getFullPathName().toRawUTF8(), &info) != 0 || (info.st_mode & S_IXOTH) == 0)
            return false;

        if (folder.isRoot())
            return true;
    }
}

// `owned` keeps the strings that `argv` points into alive until start returns; the child uses them
// before execve.
ChildAsUser::ChildAsUser (const juce::StringArray& arguments, std::optional<UserIdentity> as)
{
    std::vector<std::string> owned;
    for (const auto& argument : arguments)
        owned.push_back (argument.toStdString());

    std::vector<char*> argv;
    for (auto& argument : owned)
        argv.push_back (argument.data());
    argv.push_back (nullptr);

    start ([&] (int output) { becomeAndRun (as, argv.data(), output); });
}

ChildAsUser::ChildAsUser (const std::function<juce::String()>& part, const UserIdentity& as)
{
    start ([&] (int output) { becomeAndReturn (part, as, output); });
}

// On a failed pipe, pid stays -1, so started() is false and finish returns -1.
void ChildAsUser::start (const std::function<void (int output)>& child)
{
    int pipeEnds[2];

    if (::pipe2 (pipeEnds, O_CLOEXEC) != 0)
        return;

    pid = ::fork();

    if (pid == 0)
        child (pipeEnds[1]);

    ::close (pipeEnds[1]);

    // The parent closes its copy of the write end so that a read sees end of file once the child
    // closes its own.
    if (pid < 0)
        ::close (pipeEnds[0]);
    else
        reading = pipeEnds[0];
}

ChildAsUser::~ChildAsUser()
{
    if (pid > 0)
        finish (0);
}

// One deadline bounds both reading and waiting. With a wait of 0, nothing is read and the child is
// checked once, then killed unless it has already ended.
int ChildAsUser::finish (int waitMilliseconds)
{
    if (pid <= 0)
        return -1;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (waitMilliseconds);
    juce::MemoryOutputStream read;
    char buffer[4096];

    while (reading >= 0)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds> (deadline - std::chrono::steady_clock::now());
        pollfd ready { reading, POLLIN, 0 };

        // A time-out ends reading. A hang-up makes poll return, and the read then gives 0.
        if (left.count() <= 0 || ::poll (&ready, 1, (int) left.count()) == 0)
            break;

        const auto count = ::read (reading, buffer, sizeof (buffer));

        if (count > 0)
            read.write (buffer, (size_t) count);
        else if (count == 0 || errno != EINTR)
            break;
    }

    if (reading >= 0)
        ::close (reading);

    reading = -1;
    text = read.toUTF8();

    // Its output ends a moment before the child does.
    int status = 0;
    bool exited = false;

    while (! (exited = ::waitpid (pid, &status, WNOHANG) == pid) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (2));

    if (! exited)
    {
        ::kill (pid, SIGKILL);
        ::waitpid (pid, &status, 0);
    }

    pid = -1;
    // A killed child, or one ended by a signal, gives -1.
    return exited && WIFEXITED (status) ? WEXITSTATUS (status) : -1;
}
