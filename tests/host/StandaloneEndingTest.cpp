// The built Standalone, run as a user runs it (its own process, a fresh home
// folder, a window on the display) and ended as a desktop ends it: a click on
// its window's close button, and SIGTERM (a logout), SIGHUP (a closed
// terminal) and SIGINT (Ctrl-C). Each signal leaves the files that closing
// the window leaves. Needs a display: run under xvfb-run.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <juce_core/juce_core.h>

#include "ScreenCapture.h"
#include "ScreenClicks.h"

extern char** environ;

namespace
{
    // Starting and ending the Standalone built with the sanitizers on loaded
    // cores takes seconds; these are the bounds past which it hangs.
    constexpr int startDeadlineMs = 120000, endDeadlineMs = 60000;

    // The files an instance writes in its folder, as the formats name them
    // (the library's only once the library was changed).
    const juce::StringArray filesOfAnInstance { "B_FX_Chain_Data.dat", "B_ProgramData.dat", "B_SetupData.dat", "brenipzt6.dat",
                                                "preset bank.zt6arrbank", "preset.zt6arr", "zt6ports.dat" };

    // A window of the display's tree that the process made and shows, or 0.
    ::Window shownWindowOf (Display* display, ::Window under, pid_t pid)
    {
        const auto pidProperty = XInternAtom (display, "_NET_WM_PID", True);
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;

        if (pidProperty == None || XQueryTree (display, under, &root, &parent, &children, &count) == 0)
            return 0;

        ::Window found = 0;

        for (unsigned int i = 0; i < count && found == 0; ++i)
        {
            Atom type = None;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* value = nullptr;
            XWindowAttributes attributes {};

            if (XGetWindowProperty (display, children[i], pidProperty, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &value) == Success
                && value != nullptr && items == 1 && format == 32 && (pid_t) *(unsigned long*) value == pid
                && XGetWindowAttributes (display, children[i], &attributes) != 0 && attributes.map_state == IsViewable)
                found = children[i];

            if (value != nullptr)
                XFree (value);

            if (found == 0)
                found = shownWindowOf (display, children[i], pid);
        }

        if (children != nullptr)
            XFree (children);

        return found;
    }

    // The Standalone in a process of its own, with a home folder of its own.
    class StandaloneRun
    {
    public:
        StandaloneRun()
        {
            home.createDirectory();
            const auto homeVariable = ("HOME=" + home.getFullPathName()).toStdString();
            std::vector<std::string> variables { homeVariable };

            for (auto** variable = environ; *variable != nullptr; ++variable)
                if (std::strncmp (*variable, "HOME=", 5) != 0)
                    variables.emplace_back (*variable);

            std::vector<char*> environment;
            for (auto& variable : variables)
                environment.push_back (variable.data());
            environment.push_back (nullptr);

            const std::string program (ZT6_STANDALONE);
            char* arguments[] { const_cast<char*> (program.c_str()), nullptr };

            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init (&actions);
            const auto outputPath = output.getFullPathName().toStdString();
            posix_spawn_file_actions_addopen (&actions, STDOUT_FILENO, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            posix_spawn_file_actions_adddup2 (&actions, STDOUT_FILENO, STDERR_FILENO);

            if (posix_spawn (&pid, program.c_str(), &actions, nullptr, arguments, environment.data()) != 0)
                pid = -1;

            posix_spawn_file_actions_destroy (&actions);
        }

        ~StandaloneRun()
        {
            if (pid > 0 && ! ended)
            {
                ::kill (pid, SIGKILL);
                ::waitpid (pid, nullptr, 0);
            }

            home.deleteRecursively();
            output.deleteFile();
        }

        bool started() const { return pid > 0; }

        // Waits until its window shows on the display: its window, not only its process.
        ::Window awaitWindow()
        {
            const ScopedLenientXErrors windowsMayGo;
            auto* display = XOpenDisplay (nullptr);

            if (display == nullptr)
                return 0;

            ::Window window = 0;
            const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) startDeadlineMs;

            while (window == 0 && ! hasEnded() && juce::Time::getMillisecondCounter() < deadline)
            {
                window = shownWindowOf (display, DefaultRootWindow (display), pid);

                if (window == 0)
                    juce::Thread::sleep (50);
            }

            XCloseDisplay (display);
            return window;
        }

        // A click on the close button of the window's title bar, which the
        // framework draws at the bar's right end: 26 pixels high inside the
        // window's 4-pixel border, its buttons 1.2 times as wide as high.
        static bool clickCloseButton (::Window window)
        {
            const ScopedLenientXErrors windowMayBeGone;
            auto* display = XOpenDisplay (nullptr);

            if (display == nullptr)
                return false;

            XWindowAttributes attributes {};
            int x = 0, y = 0;
            ::Window child = 0;
            const bool placed = XGetWindowAttributes (display, window, &attributes) != 0
                                && XTranslateCoordinates (display, window, DefaultRootWindow (display), 0, 0, &x, &y, &child) != 0;
            XCloseDisplay (display);

            constexpr int border = 4, barHeight = 26, buttonWidth = barHeight * 12 / 10;
            return placed && clickScreenAt ({ x + attributes.width - border - buttonWidth / 2, y + border + barHeight / 2 });
        }

        void signal (int number) const { ::kill (pid, number); }

        // Whether the process has ended, of itself or killed; waits up to the time given.
        bool hasEnded (int waitMs = 0)
        {
            const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) waitMs;

            while (! ended)
            {
                if (::waitpid (pid, &status, WNOHANG) == pid)
                    ended = true;
                else if (juce::Time::getMillisecondCounter() >= deadline)
                    break;
                else
                    juce::Thread::sleep (20);
            }

            return ended;
        }

        // How it ended, as a shell tells it.
        juce::String ending() const
        {
            if (! ended)
                return "still running";

            if (WIFSIGNALED (status))
                return "killed by signal " + juce::String (WTERMSIG (status));

            return "exit code " + juce::String (WEXITSTATUS (status));
        }

        // The names of the non-empty files in the instance's folder.
        juce::StringArray filesWritten() const
        {
            juce::StringArray names;

            for (const auto& file : home.getChildFile ("Velmar ZT6").findChildFiles (juce::File::findFiles, false))
                if (file.getSize() > 0)
                    names.add (file.getFileName());

            names.sort (false);
            return names;
        }

        juce::String log() const { return output.loadFileAsString().getLastCharacters (4000); }

    private:
        juce::File home { juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("zt6-standalone-home", {}, false) };
        juce::File output { home.getSiblingFile (home.getFileName() + ".log") };
        pid_t pid = -1;
        int status = 0;
        bool ended = false;
    };

    // Starts the Standalone, waits for its window, ends it as asked and waits
    // for the end: what it leaves.
    std::string filesLeftBy (const std::function<void (StandaloneRun&, ::Window)>& ending, const std::string& what)
    {
        StandaloneRun run;
        EXPECT_TRUE (run.started()) << ZT6_STANDALONE;
        const auto window = run.awaitWindow();
        EXPECT_NE (window, 0u) << what << ": no window; " << run.ending() << "\n" << run.log();

        if (window == 0)
            return {};

        ending (run, window);
        EXPECT_TRUE (run.hasEnded (endDeadlineMs)) << what << "\n" << run.log();
        EXPECT_EQ (run.ending(), "exit code 0") << what << "\n" << run.log();
        return run.filesWritten().joinIntoString (", ").toStdString();
    }
}

TEST (StandaloneEnding, EachEndingSignalWritesWhatClosingTheWindowWrites)
{
    // The About box holds the window for its first seconds: the user clicks
    // until the window goes.
    const auto closed = filesLeftBy ([] (StandaloneRun& run, ::Window window)
    {
        const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) endDeadlineMs;

        while (juce::Time::getMillisecondCounter() < deadline && StandaloneRun::clickCloseButton (window) && ! run.hasEnded (500)) {}
    }, "window closed");

    auto expected = filesOfAnInstance;
    expected.sort (false);
    ASSERT_EQ (closed, expected.joinIntoString (", ").toStdString()) << "closing the window writes every file of the instance";

    for (const int signal : { SIGTERM, SIGHUP, SIGINT })
    {
        const std::string what = "signal " + std::to_string (signal);
        EXPECT_EQ (filesLeftBy ([signal] (StandaloneRun& run, ::Window) { run.signal (signal); }, what), closed) << what;
    }
}
