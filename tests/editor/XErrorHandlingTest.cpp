#include <gtest/gtest.h>
#include <sys/wait.h>
#include <X11/Xlib.h>

// The test process stands in for a host: it passes over the one X error the
// framework can provoke by racing a window's destruction, and ends at any other.
namespace
{
    struct OwnDisplay
    {
        OwnDisplay() : display (XOpenDisplay (nullptr)) {}
        ~OwnDisplay() { if (display != nullptr) XCloseDisplay (display); }

        Display* display;
    };
}

TEST (XErrorHandling, TheTreeOfAVanishedWindowIsPassedOver)
{
    OwnDisplay own;
    ASSERT_NE (own.display, nullptr);

    const auto window = XCreateSimpleWindow (own.display, DefaultRootWindow (own.display), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow (own.display, window);

    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    EXPECT_EQ (XQueryTree (own.display, window, &root, &parent, &children, &count), 0);
    XSync (own.display, False);

    if (children != nullptr)
        XFree (children);
}

TEST (XErrorHandlingDeathTest, AnyOtherErrorStillEndsTheProcess)
{
    // Xlib's handler exits with 1; a leak checker at that exit may report another failing code.
    const auto endedWithFailure = [] (int status) { return WIFEXITED (status) && WEXITSTATUS (status) != 0; };
    GTEST_FLAG_SET (death_test_style, "threadsafe");

    EXPECT_EXIT (
    {
        OwnDisplay own;

        if (own.display == nullptr)
            std::exit (0);

        XFree (XGetAtomName (own.display, 0));   // BadAtom
        XSync (own.display, False);
        std::exit (0);
    }, endedWithFailure, "BadAtom");
}
