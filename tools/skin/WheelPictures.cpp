#include "SkinDrawing.h"
#include "SkinFamilies.h"
#include "SkinPalette.h"

namespace
{
    using juce::Colour;

    constexpr float degrees = juce::MathConstants<float>::pi / 180.0f;
    constexpr int wheelFrames = 35;
    constexpr int centreFrame = 17;

    // The wheel is a rubber cylinder seen from the front: a point of its surface at
    // angle phi from the front shows at y = middle - radius * sin(phi).
    void paintWheelFrame (juce::Graphics& g, int frame, int width, int height)
    {
        const float middle = (float) height * 0.5f;
        const float radius = middle / std::sin (72.0f * degrees);
        const float turn = (float) (frame - centreFrame) * 3.4f * degrees;   // 0 at the centre frame
        const juce::Rectangle<float> body (4.0f, 0.0f, (float) width - 8.0f, (float) height);

        g.fillAll (Colour (0xff0e0d0d));

        // The rubber, lit from the front and a little from above.
        for (int y = 0; y < height; ++y)
        {
            const float s = juce::jlimit (-1.0f, 1.0f, (middle - ((float) y + 0.5f)) / radius);
            const float phi = std::asin (s);
            const float light = 0.22f + 0.62f * std::cos (phi) + 0.16f * s;
            g.setColour (Colour (0xff050506).interpolatedWith (Colour (0xff4a4d54), juce::jlimit (0.0f, 1.0f, light)));
            g.fillRect (body.getX(), (float) y, body.getWidth(), 1.0f);
        }

        // Ribs every 7.5 degrees of the surface; they move up as the wheel turns up.
        for (int rib = -30; rib <= 30; ++rib)
        {
            const float phi = turn + (float) rib * 7.5f * degrees;
            if (std::abs (phi) > 78.0f * degrees)
                continue;
            const float y = middle - radius * std::sin (phi);
            const float depth = std::cos (phi);
            g.setColour (juce::Colours::black.withAlpha (0.75f));
            g.fillRect (body.getX() + 2.0f, y - 1.0f * depth, body.getWidth() - 4.0f, 1.6f * depth);
            g.setColour (juce::Colours::white.withAlpha (0.10f + 0.12f * depth));
            g.fillRect (body.getX() + 2.0f, y - 1.0f * depth - 1.0f, body.getWidth() - 4.0f, 1.0f);
        }

        // The index stripe: at the middle when the wheel rests at its centre.
        if (std::abs (turn) < 80.0f * degrees)
        {
            const float y = middle - radius * std::sin (turn);
            const float half = 4.0f * std::cos (turn);
            skin::fillVertical (g, { body.getX() + 1.0f, y - half, body.getWidth() - 2.0f, half * 2.0f },
                                palette::accentGlow, palette::accent);
        }

        // The sides of the wheel turn away from the light.
        g.setGradientFill (juce::ColourGradient (Colour (0xaa000000), body.getX(), 0.0f,
                                                 Colour (0x00000000), body.getX() + 12.0f, 0.0f, false));
        g.fillRect (body.withWidth (12.0f));
        g.setGradientFill (juce::ColourGradient (Colour (0x00000000), body.getRight() - 12.0f, 0.0f,
                                                 Colour (0xaa000000), body.getRight(), 0.0f, false));
        g.fillRect (body.withLeft (body.getRight() - 12.0f));
    }
}

void paintWheelStrip (juce::Image& image)
{
    // 35 frames of 65 x 260 at a 68-px pitch, the first at x 1.
    skin::forEachFrame (image, wheelFrames, 65, 68, 1, [&image] (juce::Graphics& g, int frame)
    {
        paintWheelFrame (g, frame, 65, image.getHeight());
    });
}
