/*
 * Drives the pointer and the left button through the XTEST extension. Each call opens its own
 * display connection, sends fake events, waits for the server to process them and closes the
 * connection. A click is a press followed by a release, each sent on its own connection.
 */
#include "ScreenClicks.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace
{
    constexpr unsigned int leftButton = 1;

    // Runs the events on a connection of their own, flushed to the server before it closes.
    bool withTestExtension (const std::function<void (Display*)>& events)
    {
        auto* display = XOpenDisplay (nullptr);

        if (display == nullptr)
            return false;

        int eventBase = 0, errorBase = 0, major = 0, minor = 0;
        // Without XTEST nothing is sent and the caller gets false.
        const bool available = XTestQueryExtension (display, &eventBase, &errorBase, &major, &minor);

        if (available)
        {
            events (display);
            // XSync returns once the server has handled the events, so closing the connection
            // cannot drop them.
            XSync (display, False);
        }

        XCloseDisplay (display);
        return available;
    }
}

bool clickScreenAt (juce::Point<int> where)
{
    // Because of &&, the release is sent only when the press was sent.
    return pressScreenAt (where) && releaseScreenButton();
}

bool pressScreenAt (juce::Point<int> where)
{
    return withTestExtension ([where] (Display* display)
    {
        // Screen -1 moves the pointer on the screen it is already on.
        XTestFakeMotionEvent (display, -1, where.x, where.y, CurrentTime);
        XTestFakeButtonEvent (display, leftButton, True, CurrentTime);
    });
}

bool movePointerTo (juce::Point<int> where)
{
    return withTestExtension ([where] (Display* display) { XTestFakeMotionEvent (display, -1, where.x, where.y, CurrentTime); });
}

bool releaseScreenButton()
{
    return withTestExtension ([] (Display* display) { XTestFakeButtonEvent (display, leftButton, False, CurrentTime); });
}
