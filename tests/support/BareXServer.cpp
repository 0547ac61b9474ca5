/*
 * Implements two X helpers. The first names the window-manager atoms on a private connection that
 * stays open while the object lives. The second is an error handler that passes over BadWindow
 * from QueryTree and hands every other error to the handler it replaced.
 */
#include "support/BareXServer.h"

#include <initializer_list>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

WindowManagerAtoms::WindowManagerAtoms()
{
    auto* connection = XOpenDisplay (nullptr);

    if (connection == nullptr)
        return;

    for (const char* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_STATE", "WM_CHANGE_STATE",
                              "_NET_WM_PING", "_NET_WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL" })
        XInternAtom (connection, name, False);

    // XSync makes the server handle every atom request before the connection is kept.
    XSync (connection, False);
    display = connection;
}

WindowManagerAtoms::~WindowManagerAtoms()
{
    if (display != nullptr)
        XCloseDisplay (static_cast<Display*> (display));
}

namespace
{
    XErrorHandler xlibHandler = nullptr;

    int passOverVanishedWindow (Display* display, XErrorEvent* error)
    {
        if (error->error_code == BadWindow && error->request_code == X_QueryTree)
            return 0;

        return xlibHandler != nullptr ? xlibHandler (display, error) : 0;
    }
}

void passOverVanishedWindowsInTreeQueries()
{
    // XSetErrorHandler returns the previous handler, which is kept so that other errors still
    // reach it.
    xlibHandler = XSetErrorHandler (passOverVanishedWindow);
}
