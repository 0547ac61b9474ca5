#pragma once

// A bare X server (xvfb-run, no window manager) has not heard of the atoms a
// window manager would have named, and the framework caches the ones it finds
// missing when it first opens the display: a window it then shows asks for a
// property named by atom 0 and the server ends the process (BadAtom).
//
// Names those atoms on the server and keeps a connection open while it lives,
// for a server forgets its atoms when its last client leaves. Make one before
// the framework opens the display. Does nothing without a display.
class WindowManagerAtoms
{
public:
    WindowManagerAtoms();
    ~WindowManagerAtoms();

    WindowManagerAtoms (const WindowManagerAtoms&) = delete;
    WindowManagerAtoms& operator= (const WindowManagerAtoms&) = delete;

private:
    void* display = nullptr;
};

// A plug-in leaves X errors to its host, and a host outlives them; without a
// host, Xlib's own handler ends the process at the first one. Under load the
// framework may ask for the tree of a window that was destroyed between its
// question for the focused window and its question for that window's parents
// (BadWindow from QueryTree): a host passes over it, and so does this handler.
// Every other error still ends the process, as a fault to be found.
void passOverVanishedWindowsInTreeQueries();
