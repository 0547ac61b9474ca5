#pragma once

#include <vector>

#include <juce_events/juce_events.h>

// A window manager of the test's own on the test display, as a real one
// stands between a program and the screen: the server hands it each window a
// program maps (and each change of place and size asked for), and it puts
// the window on the screen a moment later, from the message loop, without
// giving it the keyboard. A program that asks for the keyboard only as it
// shows a window asks before the window is on the screen, and gets nothing.
// Windows mapped before it came are left as they are. Needs a display
// without a window manager of its own: available() tells whether it could
// take that part. It stops being one with the object.
class SlowWindowManager : private juce::Timer
{
public:
    explicit SlowWindowManager (int delayMilliseconds = 100);
    ~SlowWindowManager() override;

    SlowWindowManager (const SlowWindowManager&) = delete;
    SlowWindowManager& operator= (const SlowWindowManager&) = delete;

    bool available() const { return display != nullptr; }

    // How many windows it has put on the screen so far.
    int windowsMapped() const { return mapped; }

private:
    void timerCallback() override;

    struct Waiting
    {
        unsigned long window;
        juce::uint32 due;
    };

    void* display = nullptr;
    const int delayMs;
    std::vector<Waiting> waiting;
    int mapped = 0;
};
