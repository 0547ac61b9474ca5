/*
 * Opens an X connection of its own and keeps it only when the server has the XTest extension;
 * without it, every call below returns at once. Each faked press and release is followed by XSync,
 * so the events have reached the server before the call returns.
 */
#include "support/ScreenInput.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace
{
    Display* connectionOf (void* display) { return static_cast<Display*> (display); }
}

ScreenInput::ScreenInput()
{
    auto* connection = XOpenDisplay (nullptr);

    if (connection == nullptr)
        return;

    int eventBase = 0, errorBase = 0, major = 0, minor = 0;

    if (! XTestQueryExtension (connection, &eventBase, &errorBase, &major, &minor))
    {
        XCloseDisplay (connection);
        return;
    }

    display = connection;
}

ScreenInput::~ScreenInput()
{
    if (display != nullptr)
        XCloseDisplay (connectionOf (display));
}

void ScreenInput::click (int x, int y)
{
    if (display == nullptr)
        return;

    auto* connection = connectionOf (display);
    // Screen -1 moves the pointer on the screen it is already on.
    XTestFakeMotionEvent (connection, -1, x, y, CurrentTime);
    XTestFakeButtonEvent (connection, 1, True, CurrentTime);
    XTestFakeButtonEvent (connection, 1, False, CurrentTime);
    XSync (connection, False);
}

void ScreenInput::type (const std::string& text)
{
    for (const char c : text)
    {
        // A blank has no one-character keysym name, so it is looked up as "space"; other
        // characters are looked up by their own one-letter name.
        const std::string name = c == ' ' ? std::string ("space") : std::string (1, c);
        pressAndRelease (XStringToKeysym (name.c_str()));
    }
}

void ScreenInput::pressKey (const char* keyName)
{
    pressAndRelease (XStringToKeysym (keyName));
}

void ScreenInput::pressAndRelease (unsigned long keySym)
{
    if (display == nullptr || keySym == NoSymbol)
        return;

    auto* connection = connectionOf (display);
    const auto code = XKeysymToKeycode (connection, (KeySym) keySym);

    // Keycode 0 means the keyboard map has no key for the symbol, so nothing is pressed.
    if (code == 0)
        return;

    XTestFakeKeyEvent (connection, code, True, CurrentTime);
    XTestFakeKeyEvent (connection, code, False, CurrentTime);
    XSync (connection, False);
}
