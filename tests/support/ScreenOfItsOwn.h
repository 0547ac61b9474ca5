#pragma once

#include <string>
#include <sys/types.h>

// An X server of the test's own (Xvfb) with one screen of the size asked for,
// for what the size of the screen changes: the framework reads the screens
// once, as its process opens the display, so what is to be seen on this one
// runs in a process started there. The server ends with the object.
class ScreenOfItsOwn
{
public:
    ScreenOfItsOwn (int width, int height);
    ~ScreenOfItsOwn();

    ScreenOfItsOwn (const ScreenOfItsOwn&) = delete;
    ScreenOfItsOwn& operator= (const ScreenOfItsOwn&) = delete;

    // The display's name (":7"), or empty when no server could be started
    // (no Xvfb on this machine).
    const std::string& display() const noexcept { return name; }

    // What a process started on such a screen finds in its environment.
    static constexpr const char* marker = "ZT6_ON_A_SCREEN_OF_ITS_OWN";
    static bool thisProcessRunsOnOne();

private:
    pid_t server = -1;
    std::string name;
};
