/*
 * Plays a window manager on the X display: it takes the root window's substructure redirect, so
 * map, configure and circulate requests from other clients come to it instead of taking effect. A
 * 5 ms timer drains those events on the message loop, grants configure and circulate at once, and
 * holds each mapped window back until its due time before mapping it, with no focus given. Every
 * batch of requests runs through answeredWithoutError, which keeps X errors from reaching the
 * process's handler.
 */
#include "support/SlowWindowManager.h"

#include <algorithm>

#include <X11/Xlib.h>

namespace
{
    Display* connectionOf (void* display) { return static_cast<Display*> (display); }

    // Errors on this connection (a window gone before it was mapped, the
    // place of a window manager taken) are this object's to judge, not the
    // process's: they are noted while its own requests are made.
    bool errorSeen = false;

    int noteError (Display*, XErrorEvent*)
    {
        errorSeen = true;
        return 0;
    }

    // Runs the requests with errors noted, and waits for the server's answer.
    template <typename Requests>
    bool answeredWithoutError (Display* connection, Requests&& requests)
    {
        // The first sync flushes earlier requests so their errors are not counted against these;
        // the second waits until the server has answered these ones.
        XSync (connection, False);
        errorSeen = false;
        auto* previous = XSetErrorHandler (noteError);
        requests();
        XSync (connection, False);
        XSetErrorHandler (previous);
        return ! errorSeen;
    }
}

SlowWindowManager::SlowWindowManager (int delayMilliseconds) : delayMs (delayMilliseconds)
{
    auto* connection = XOpenDisplay (nullptr);

    if (connection == nullptr)
        return;

    const bool tookThePlace = answeredWithoutError (connection, [connection]
    {
        // Only one client may hold substructure redirect on the root; if another window manager
        // has it the server reports an error, the connection is closed, and available() stays
        // false.
        XSelectInput (connection, DefaultRootWindow (connection), SubstructureRedirectMask | SubstructureNotifyMask);
    });

    if (! tookThePlace)
    {
        XCloseDisplay (connection);
        return;
    }

    display = connection;
    startTimer (5);
}

SlowWindowManager::~SlowWindowManager()
{
    // The timer is stopped before the connection goes, so no callback uses it during teardown.
    stopTimer();

    if (display == nullptr)
        return;

    // What still waits goes on the screen now, as the server would put it there with no window manager.
    auto* connection = connectionOf (display);
    answeredWithoutError (connection, [this, connection]
    {
        for (const auto& window : waiting)
            XMapWindow (connection, (Window) window.window);
    });

    XCloseDisplay (connection);
}

void SlowWindowManager::timerCallback()
{
    auto* connection = connectionOf (display);
    // Read once, so every window queued in this call is due exactly delayMs later.
    const auto now = juce::Time::getMillisecondCounter();

    answeredWithoutError (connection, [this, connection, now]
    {
        while (XPending (connection) > 0)
        {
            XEvent event;
            XNextEvent (connection, &event);

            if (event.type == MapRequest)
            {
                waiting.push_back ({ event.xmaprequest.window, now + (juce::uint32) delayMs });
            }
            else if (event.type == ConfigureRequest)
            {
                const auto& asked = event.xconfigurerequest;
                XWindowChanges changes { asked.x, asked.y, asked.width, asked.height, asked.border_width, asked.above, asked.detail };
                // The value mask says which of the asked fields apply; the request is granted
                // exactly as made.
                XConfigureWindow (connection, asked.window, (unsigned int) asked.value_mask, &changes);
            }
            else if (event.type == CirculateRequest)
            {
                const auto& asked = event.xcirculaterequest;
                (asked.place == PlaceOnTop ? XRaiseWindow : XLowerWindow) (connection, asked.window);
            }
            else if (event.type == DestroyNotify)
            {
                const auto gone = event.xdestroywindow.window;
                // A window destroyed before its turn is dropped, so it is never mapped or counted.
                waiting.erase (std::remove_if (waiting.begin(), waiting.end(), [gone] (const Waiting& w) { return w.window == gone; }),
                               waiting.end());
            }
        }

        for (auto it = waiting.begin(); it != waiting.end();)
        {
            // The signed difference stays right across the millisecond counter wrapping: due
            // 0xFFFFFFF0 with now 0x10 gives 0x20, not yet negative, so it maps.
            if ((juce::int32) (now - it->due) < 0)
            {
                ++it;
                continue;
            }

            XMapWindow (connection, (Window) it->window);
            ++mapped;
            it = waiting.erase (it);
        }
    });
}
