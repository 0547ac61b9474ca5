#pragma once

#include <cstdint>
#include <string>
#include <vector>
#include <sys/types.h>

#include <juce_graphics/juce_graphics.h>

// The built Standalone, run as a user runs it: its own process, a fresh home
// folder, a window on a display (the tests' own unless one is named). Killed
// if it still runs when the object goes.
class StandaloneRun
{
public:
    struct Options
    {
        std::string display;       // the display it opens, when not the tests' own
        std::string shellBefore;   // a shell line run before the program replaces the shell ("trap '' HUP")
    };

    explicit StandaloneRun (const Options& options = {});
    ~StandaloneRun();

    StandaloneRun (const StandaloneRun&) = delete;
    StandaloneRun& operator= (const StandaloneRun&) = delete;

    bool started() const { return pid > 0; }

    // Waits until its window shows on the display: its window, not only its
    // process. The X window, or 0 when none showed.
    unsigned long awaitWindow();

    // Waits until a window of its shows that is none of these (another
    // window it opens, a box it asks a question in); 0 when none showed
    // before it ended or the time was up.
    unsigned long awaitWindowBesides (const std::vector<unsigned long>& shownAlready, int waitMs);

    // Where the window stands on the screen, its frame included, or empty.
    juce::Rectangle<int> screenBoundsOf (unsigned long window) const;

    // A click on the close button of the window's title bar, which the
    // framework draws at the bar's right end: 26 pixels high inside the
    // window's 4-pixel border, its buttons 1.2 times as wide as high.
    bool clickCloseButton (unsigned long window) const;

    void signal (int number) const;

    // What the process does with a signal now, as the system tells it.
    bool ignores (int signal) const { return (signalMask ("SigIgn:") >> (signal - 1) & 1) != 0; }
    bool catches (int signal) const { return (signalMask ("SigCgt:") >> (signal - 1) & 1) != 0; }

    // Whether the process has ended, of itself or killed; waits up to the time given.
    bool hasEnded (int waitMs = 0);

    // How it ended, as a shell tells it.
    juce::String ending() const;

    // The names of the non-empty files in the instance's folder.
    juce::StringArray filesWritten() const;

    juce::String log() const { return output.loadFileAsString().getLastCharacters (4000); }

    // Starting the Standalone built with the sanitizers on loaded cores takes
    // seconds; past this it hangs.
    static constexpr int startDeadlineMs = 120000;

private:
    std::uint64_t signalMask (const char* line) const;
    const char* displayName() const { return display.empty() ? nullptr : display.c_str(); }

    std::string display;
    juce::File home { juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("zt6-standalone-home", {}, false) };
    juce::File output { home.getSiblingFile (home.getFileName() + ".log") };
    pid_t pid = -1;
    int status = 0;
    bool ended = false;
};
