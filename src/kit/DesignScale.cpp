/*
 * Scales only downward. Example: design 800 x 600 in 400 x 400 gives scale 0.5 and a content of
 * 800 x 800 drawn at half size.
 */
#include "kit/DesignScale.h"

void showAtDesignScale (juce::Component& content, int width, int height, int designWidth, int designHeight)
{
    const double scale = juce::jmin (1.0, width / (double) designWidth, height / (double) designHeight);
    // The small subtraction stops ceil from rounding up an exact quotient that carries
    // floating-point error.
    const auto laidOut = [scale] (int length) { return (int) std::ceil (length / scale - 1.0e-6); };

    content.setTransform (scale < 1.0 ? juce::AffineTransform::scale ((float) scale) : juce::AffineTransform());
    content.setSize (laidOut (width), laidOut (height));
}
