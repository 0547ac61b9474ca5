#include "ScreenClicks.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace
{
    // The pointer moved to the point, then the left button pressed or released in turn.
    bool sendLeftButton (juce::Point<int> where, std::initializer_list<bool> presses)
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

            for (const bool press : presses)
                XTestFakeButtonEvent (display, leftButton, press ? True : False, CurrentTime);

            XSync (display, False);
        }

        XCloseDisplay (display);
        return available;
    }
}

bool clickScreenAt (juce::Point<int> where)   { return sendLeftButton (where, { true, false }); }
bool pressScreenAt (juce::Point<int> where)   { return sendLeftButton (where, { true }); }
bool releaseScreenAt (juce::Point<int> where) { return sendLeftButton (where, { false }); }
