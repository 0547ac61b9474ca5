/*
 * Runs the built Standalone as a child process through posix_spawn. The child gets a fresh HOME,
 * an optional DISPLAY and an optional shell prelude, and its stdout and stderr go to a log file.
 * Windows are found by walking the X window tree for ones whose _NET_WM_PID matches the child.
 * hasEnded is the only place that reaps the child, setting ended and status, which ending reads
 * only once ended is true. The destructor kills and reaps a child that still runs, then removes
 * the home folder and the log.
 */
#include "StandaloneRun.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <vector>

#include "ScreenCapture.h"
#include "ScreenClicks.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

extern char** environ;

namespace
{
    // The windows of the display's tree under `under` that the process made
    // and shows, in the tree's order.
    void addShownWindowsOf (Display* display, ::Window under, pid_t pid, std::vector<unsigned long>& found)
    {
        // With only_if_exists set, the atom is None when no client has defined it, and then
        // nothing is searched.
        const auto pidProperty = XInternAtom (display, "_NET_WM_PID", True);
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;

        if (pidProperty == None || XQueryTree (display, under, &root, &parent, &children, &count) == 0)
            return;

        for (unsigned int i = 0; i < count; ++i)
        {
            Atom type = None;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* value = nullptr;
            XWindowAttributes attributes {};

            // Reads one 32-bit CARDINAL. Xlib returns format-32 items as longs, hence the unsigned
            // long read. The window counts only when it is viewable.
            if (XGetWindowProperty (display, children[i], pidProperty, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &value) == Success
                && value != nullptr && items == 1 && format == 32 && (pid_t) *(unsigned long*) value == pid
                && XGetWindowAttributes (display, children[i], &attributes) != 0 && attributes.map_state == IsViewable)
                found.push_back (children[i]);

            if (value != nullptr)
                XFree (value);

            // Every child is searched whether or not it matched, depth first, so windows nested in
            // other clients' windows are found too.
            addShownWindowsOf (display, children[i], pid, found);
        }

        if (children != nullptr)
            XFree (children);
    }
}

StandaloneRun::StandaloneRun (const Options& options) : display (options.display)
{
    home.createDirectory();
    // HOME comes first, then DISPLAY when one is named. The inherited environment follows without
    // its own HOME and, when a display is named, without its own DISPLAY.
    std::vector<std::string> variables { ("HOME=" + home.getFullPathName()).toStdString() };

    if (! display.empty())
        variables.push_back ("DISPLAY=" + display);

    for (auto** variable = environ; *variable != nullptr; ++variable)
        if (std::strncmp (*variable, "HOME=", 5) != 0 && (display.empty() || std::strncmp (*variable, "DISPLAY=", 8) != 0))
            variables.emplace_back (*variable);

    std::vector<char*> environment;
    for (auto& variable : variables)
        environment.push_back (variable.data());
    environment.push_back (nullptr);

    // Through a shell, the program takes the shell's place: the same process.
    std::string program (ZT6_STANDALONE);
    // sh -c passes the next argument as $0, and exec makes the program replace the shell, so pid
    // is the program's own. The prelude "trap '' HUP" runs sh -c "trap '' HUP; exec \"$0\"" with
    // the program as $0.
    const auto shellLine = options.shellBefore + "; exec \"$0\"";
    std::vector<std::string> arguments { program };

    if (! options.shellBefore.empty())
    {
        arguments = { "/bin/sh", "-c", shellLine, program };
        program = arguments[0];
    }

    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back (argument.data());
    argv.push_back (nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    const auto outputPath = output.getFullPathName().toStdString();
    // The log is truncated and opened as stdout with mode 0600, and stderr is duplicated onto it.
    posix_spawn_file_actions_addopen (&actions, STDOUT_FILENO, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2 (&actions, STDOUT_FILENO, STDERR_FILENO);

    // posix_spawn does not search PATH, so program must be a path. On failure pid stays -1 and
    // started() is false.
    if (posix_spawn (&pid, program.c_str(), &actions, nullptr, argv.data(), environment.data()) != 0)
        pid = -1;

    posix_spawn_file_actions_destroy (&actions);
}

StandaloneRun::~StandaloneRun()
{
    // Only a child that has not been reaped is killed, and it is waited for so no zombie remains.
    if (pid > 0 && ! ended)
    {
        ::kill (pid, SIGKILL);
        ::waitpid (pid, nullptr, 0);
    }

    home.deleteRecursively();
    output.deleteFile();
}

unsigned long StandaloneRun::awaitWindow()
{
    return awaitWindowBesides ({}, startDeadlineMs);
}

unsigned long StandaloneRun::awaitWindowBesides (const std::vector<unsigned long>& shownAlready, int waitMs)
{
    // Windows can vanish between the tree query and the property reads; the errors that causes are
    // counted instead of ending the process.
    const ScopedLenientXErrors windowsMayGo;
    auto* connection = XOpenDisplay (displayName());

    if (connection == nullptr)
        return 0;

    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) waitMs;

    // Polls every 50 ms and stops early once the process has ended.
    while (! hasEnded() && juce::Time::getMillisecondCounter() < deadline)
    {
        std::vector<unsigned long> shown;
        addShownWindowsOf (connection, DefaultRootWindow (connection), pid, shown);

        for (const auto window : shown)
        {
            // The first shown window in tree order that is not in shownAlready is returned.
            if (std::find (shownAlready.begin(), shownAlready.end(), window) == shownAlready.end())
            {
                XCloseDisplay (connection);
                return window;
            }
        }

        juce::Thread::sleep (50);
    }

    XCloseDisplay (connection);
    return 0;
}

juce::Rectangle<int> StandaloneRun::screenBoundsOf (unsigned long window) const
{
    const ScopedLenientXErrors windowMayBeGone;
    auto* connection = XOpenDisplay (displayName());

    if (connection == nullptr)
        return {};

    XWindowAttributes attributes {};
    int x = 0, y = 0;
    ::Window child = 0;
    // Translating the window's origin (0, 0) to root coordinates gives its screen position; the
    // size comes from its attributes.
    const bool placed = XGetWindowAttributes (connection, window, &attributes) != 0
                        && XTranslateCoordinates (connection, window, DefaultRootWindow (connection), 0, 0, &x, &y, &child) != 0;
    XCloseDisplay (connection);

    return placed ? juce::Rectangle<int> (x, y, attributes.width, attributes.height) : juce::Rectangle<int>();
}

bool StandaloneRun::clickCloseButton (unsigned long window) const
{
    const auto bounds = screenBoundsOf (window);
    // buttonWidth = 26 * 12 / 10 = 31 in integers. A window at (100, 50) that is 800 wide is
    // clicked at (100 + 800 - 4 - 15, 50 + 4 + 13) = (881, 67).
    constexpr int border = 4, barHeight = 26, buttonWidth = barHeight * 12 / 10;

    return ! bounds.isEmpty()
        && clickScreenAt ({ bounds.getRight() - border - buttonWidth / 2, bounds.getY() + border + barHeight / 2 });
}

void StandaloneRun::signal (int number) const
{
    ::kill (pid, number);
}

std::uint64_t StandaloneRun::signalMask (const char* line) const
{
    // The status file holds lines such as "SigIgn:" followed by a hex mask, where bit n - 1 stands
    // for signal n; SIGHUP (1) is bit 0.
    const auto status = juce::File ("/proc/" + juce::String (pid) + "/status").loadFileAsString();

    for (const auto& statusLine : juce::StringArray::fromLines (status))
        if (statusLine.startsWith (line))
            return (std::uint64_t) statusLine.fromFirstOccurrenceOf (line, false, false).trim().getHexValue64();

    // With no such line, for instance once the process is gone, the mask is 0 and both ignores and
    // catches give false.
    return 0;
}

bool StandaloneRun::hasEnded (int waitMs)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) waitMs;

    while (! ended)
    {
        // WNOHANG returns at once. Once reaped, waitpid is not called again; otherwise it polls
        // every 20 ms, and a waitMs of 0 checks exactly once.
        if (::waitpid (pid, &status, WNOHANG) == pid)
            ended = true;
        else if (juce::Time::getMillisecondCounter() >= deadline)
            break;
        else
            juce::Thread::sleep (20);
    }

    return ended;
}

juce::String StandaloneRun::ending() const
{
    if (! ended)
        return "still running";

    // A child killed by SIGTERM reads "killed by signal 15", while one that handled SIGTERM and
    // exited with 0 reads "exit code 0".
    if (WIFSIGNALED (status))
        return "killed by signal " + juce::String (WTERMSIG (status));

    return "exit code " + juce::String (WEXITSTATUS (status));
}

juce::StringArray StandaloneRun::filesWritten() const
{
    juce::StringArray names;

    // Only the instance's folder inside the fresh home is searched, not its subfolders, and empty
    // files are skipped.
    for (const auto& file : home.getChildFile ("Velmar ZT6").findChildFiles (juce::File::findFiles, false))
        if (file.getSize() > 0)
            names.add (file.getFileName());

    // sort (false) is case-sensitive, so upper-case names come before lower-case ones; the tests'
    // expected lists are sorted the same way.
    names.sort (false);
    return names;
}
