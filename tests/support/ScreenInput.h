#pragma once

#include <string>

// The test display's own pointer and keyboard, driven through the X server's
// test extension as a person drives them: a click goes to the window under the
// pointer and brings it to the front with everything the window system does
// then; keys go to the window that has the keyboard. Positions are in screen
// pixels. Needs a display: run under xvfb-run. Does nothing, and says so
// through available(), where the server lacks the extension.
class ScreenInput
{
public:
    ScreenInput();
    ~ScreenInput();

    ScreenInput (const ScreenInput&) = delete;
    ScreenInput& operator= (const ScreenInput&) = delete;

    bool available() const { return display != nullptr; }

    // The left button pressed and released at the point.
    void click (int x, int y);

    // Each character pressed and released in turn: lower-case letters, digits and blanks.
    void type (const std::string& text);

    // One key by its X name ("Return", "Escape"), pressed and released.
    void pressKey (const char* keyName);

private:
    void pressAndRelease (unsigned long keySym);

    void* display = nullptr;
};
