#include "ScreenClicks.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

bool clickScreenAt (juce::Point<int> where)
{
    auto* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return false;

    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    const bool available = XTestQueryExtension (display, &eventBase, &errorBase, &major, &minor);

    if (available)
    {
        constexpr unsigned int leftButton = 1;
        XTestFakeMotionEvent (display, -1, where.x, where.y, CurrentTime);
        XTestFakeButtonEvent (display, leftButton, True, CurrentTime);
        XTestFakeButtonEvent (display, leftButton, False, CurrentTime);
        XSync (display, False);
    }

    XCloseDisplay (display);
    return available;
}
