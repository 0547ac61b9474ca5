/*
 * Reads pixels back from the X server into a JUCE image, counts distinct colours, and swaps Xlib's
 * error handler for one that counts errors. The count is one process-wide atomic, shared by every
 * ScopedLenientXErrors and never reset, so callers compare readings taken before and after.
 */
#include "ScreenCapture.h"

#include <atomic>
#include <set>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace
{
    std::atomic<int> xErrors { 0 };

    int noteXError (Display*, XErrorEvent*)
    {
        ++xErrors;
        return 0;
    }
}

// The previous handler is kept and restored on destruction, so nested scopes unwind in reverse
// order.
ScopedLenientXErrors::ScopedLenientXErrors()
    : previousHandler ((void*) XSetErrorHandler (noteXError))
{
}

ScopedLenientXErrors::~ScopedLenientXErrors()
{
    XSetErrorHandler ((XErrorHandler) previousHandler);
}

int ScopedLenientXErrors::errorsSeen()
{
    return xErrors.load();
}

juce::Image captureScreenArea (juce::Rectangle<int> area)
{
    auto* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return {};

    // Outside the screen the server has nothing to give, and says so by an error that ends the process.
    const int screen = DefaultScreen (display);
    // Clipping to the screen's size keeps XGetImage within the root window.
    area = area.getIntersection ({ 0, 0, DisplayWidth (display, screen), DisplayHeight (display, screen) });

    if (area.isEmpty())
    {
        XCloseDisplay (display);
        return {};
    }

    juce::Image captured;

    if (auto* grabbed = XGetImage (display, DefaultRootWindow (display), area.getX(), area.getY(),
                                   (unsigned) area.getWidth(), (unsigned) area.getHeight(), AllPlanes, ZPixmap))
    {
        // Left uncleared because the loop below writes every pixel.
        captured = juce::Image (juce::Image::RGB, area.getWidth(), area.getHeight(), false);
        const auto channel = [] (unsigned long pixel, unsigned long mask)
        {
            if (mask == 0)
                return (juce::uint8) 0;

            // Shifts down to the mask's lowest set bit and scales to 0..255. With mask 0xF800 and
            // pixel 0xF800 the shift is 11, the field is 31, and 31 * 255 / 31 = 255.
            int shift = 0;
            while (((mask >> shift) & 1) == 0)
                ++shift;

            return (juce::uint8) (((pixel & mask) >> shift) * 255 / (mask >> shift));
        };

        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
            {
                const auto pixel = XGetPixel (grabbed, x, y);
                captured.setPixelAt (x, y, juce::Colour (channel (pixel, grabbed->red_mask), channel (pixel, grabbed->green_mask),
                                                         channel (pixel, grabbed->blue_mask)));
            }

        // Frees the XImage and its pixel data.
        XDestroyImage (grabbed);
    }

    XCloseDisplay (display);
    return captured;
}

int distinctColours (const juce::Image& image, int limit)
{
    std::set<juce::uint32> colours;

    // Scanning stops once the limit is reached, so an image with 3 colours and a limit of 2
    // returns 2.
    for (int y = 0; y < image.getHeight() && (int) colours.size() < limit; ++y)
        for (int x = 0; x < image.getWidth() && (int) colours.size() < limit; ++x)
            colours.insert (image.getPixelAt (x, y).getARGB());

    return (int) colours.size();
}
