#include "SkinDrawing.h"
#include "SkinFamilies.h"
#include "SkinPalette.h"

namespace
{
    using juce::Colour;

    constexpr float degrees = juce::MathConstants<float>::pi / 180.0f;

    // The status control turns its value into a frame at 5.3 degrees a frame from
    // the lower left stop and gives the last frame to the top values, so the last
    // frame stands at the right stop.
    constexpr int knobFrames = 55;
    constexpr float sweepStart = -150.0f, sweepEnd = 150.0f;

    float knobAngle (int frame)
    {
        return (frame == knobFrames - 1 ? sweepEnd : sweepStart + 5.3f * (float) frame) * degrees;
    }

    juce::Path arc (juce::Point<float> centre, float radius, float from, float to)
    {
        juce::Path path;
        path.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, from, to, true);
        return path;
    }

    void paintKnobFrame (juce::Graphics& g, int frame, bool fromCentre)
    {
        const juce::Point<float> centre (23.0f, 23.0f);
        const float angle = knobAngle (frame);

        // Scale: eleven ticks, the middle one longer on the centre-detent knob.
        for (int tick = 0; tick <= 10; ++tick)
        {
            const float a = (sweepStart + (sweepEnd - sweepStart) * (float) tick / 10.0f) * degrees;
            const auto direction = juce::Point<float> (std::sin (a), -std::cos (a));
            const bool major = tick == 0 || tick == 10 || (fromCentre && tick == 5);
            juce::Path line;
            line.startNewSubPath (centre + direction * 19.6f);
            line.lineTo (centre + direction * (major ? 22.6f : 21.6f));
            g.setColour (major ? Colour (0xffa9aeb5) : Colour (0xff666a71));
            g.strokePath (line, juce::PathStrokeType (major ? 1.4f : 1.0f));
        }

        // The value track and the lit part of it, from the stop or from the centre.
        g.setColour (Colour (0xff26282c));
        g.strokePath (arc (centre, 17.4f, sweepStart * degrees, sweepEnd * degrees), juce::PathStrokeType (2.0f));

        const float from = fromCentre ? 0.0f : sweepStart * degrees;
        if (std::abs (angle - from) > 0.01f)
        {
            g.setColour (palette::accent);
            g.strokePath (arc (centre, 17.4f, juce::jmin (from, angle), juce::jmax (from, angle)),
                          juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
        }

        skin::drawKnob (g, centre, 15.0f, angle);
    }
}

void paintKnobStrip (juce::Image& image, bool fromCentre)
{
    skin::forEachFrame (image, knobFrames, 46, 47, 0,
                        [fromCentre] (juce::Graphics& g, int frame) { paintKnobFrame (g, frame, fromCentre); });
}

void paintKnobBase (juce::Image& image)
{
    // The knob frame is drawn 10 px left of and 14 px above this picture, so the
    // knob's centre lies at (13, 9) here: the picture is the shadow the knob casts
    // down and to the right.
    juce::Graphics g (image);
    const juce::Point<float> centre (15.0f, 14.0f);
    const float radius = 18.0f;
    g.setGradientFill (juce::ColourGradient (Colour (0xb0000000), centre.x, centre.y,
                                             Colour (0x00000000), centre.x + radius, centre.y, true));
    g.fillEllipse (juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre));
}

void paintFaderCap (juce::Image& image)
{
    juce::Graphics g (image);
    const auto area = image.getBounds().toFloat();
    skin::drawMouldedFace (g, area, 2.5f, Colour (0xff2e3035));

    // Grip ridges and the white index line across the middle.
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.fillRect (3.0f, 3.0f, 30.0f, 1.0f);
    g.fillRect (3.0f, 9.0f, 30.0f, 1.0f);
    g.setColour (juce::Colours::white.withAlpha (0.10f));
    g.fillRect (3.0f, 4.0f, 30.0f, 1.0f);
    g.fillRect (3.0f, 10.0f, 30.0f, 1.0f);
    g.setColour (Colour (0xffeceff2));
    g.fillRect (2.0f, 6.0f, 32.0f, 1.0f);
}

//==============================================================================
namespace
{
    // The data knob turns endlessly in 36 positions, 10 degrees apart, clockwise
    // on the screen from straight down, as the knob reads the drag angle.
    void paintDataKnobFrame (juce::Graphics& g, int position)
    {
        const juce::Point<float> centre (50.0f, 50.0f);
        const float angle = (float) position * 10.0f * degrees;
        const auto direction = juce::Point<float> (-std::sin (angle), std::cos (angle));

        // Knurled rim; the ridges turn with the knob.
        const auto rim = juce::Rectangle<float> (92.0f, 92.0f).withCentre (centre);
        g.setGradientFill (juce::ColourGradient (Colour (0xff5a5e65), rim.getX(), rim.getY(),
                                                 Colour (0xff121315), rim.getRight(), rim.getBottom(), false));
        g.fillEllipse (rim);

        for (int ridge = 0; ridge < 72; ++ridge)
        {
            const float a = angle + (float) ridge * 5.0f * degrees;
            const auto d = juce::Point<float> (-std::sin (a), std::cos (a));
            const float light = 0.5f + 0.5f * std::cos (a + 135.0f * degrees);   // lit from the top left
            juce::Path line;
            line.startNewSubPath (centre + d * 40.5f);
            line.lineTo (centre + d * 45.5f);
            g.setColour (Colour (0xff000000).interpolatedWith (Colour (0xffc9cdd3), 0.15f + 0.5f * light).withAlpha (0.8f));
            g.strokePath (line, juce::PathStrokeType (1.1f));
        }

        // A bright chamfer between rim and face.
        const auto chamfer = juce::Rectangle<float> (80.0f, 80.0f).withCentre (centre);
        g.setGradientFill (juce::ColourGradient (palette::rimLight, chamfer.getX(), chamfer.getY(),
                                                 Colour (0xff1a1b1e), chamfer.getRight(), chamfer.getBottom(), false));
        g.fillEllipse (chamfer);

        // Matte face with fine machined rings.
        const auto face = chamfer.reduced (2.5f);
        g.setGradientFill (juce::ColourGradient (Colour (0xff2f3135), face.getCentreX(), face.getY(),
                                                 Colour (0xff141517), face.getCentreX(), face.getBottom(), false));
        g.fillEllipse (face);
        for (float r = 8.0f; r < 37.0f; r += 3.0f)
        {
            g.setColour (juce::Colours::white.withAlpha (0.025f));
            g.drawEllipse (juce::Rectangle<float> (r * 2.0f, r * 2.0f).withCentre (centre), 1.0f);
        }

        // The finger dimple, shaded as a hollow: dark towards the light.
        const auto dimpleCentre = centre + direction * 24.0f;
        const auto dimple = juce::Rectangle<float> (17.0f, 17.0f).withCentre (dimpleCentre);
        g.setGradientFill (juce::ColourGradient (Colour (0xff08090a), dimple.getX(), dimple.getY(),
                                                 Colour (0xff3c3f45), dimple.getRight(), dimple.getBottom(), false));
        g.fillEllipse (dimple);
        g.setColour (juce::Colours::white.withAlpha (0.12f));
        g.drawEllipse (dimple.reduced (0.5f), 1.0f);

        // The index mark near the rim.
        juce::Path mark;
        mark.startNewSubPath (centre + direction * 33.0f);
        mark.lineTo (centre + direction * 37.5f);
        g.setColour (palette::pointer);
        g.strokePath (mark, juce::PathStrokeType (2.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
}

void paintDataKnobStrip (juce::Image& image, int firstPosition)
{
    skin::forEachFrame (image, 9, 100, 101, 0,
                        [firstPosition] (juce::Graphics& g, int frame) { paintDataKnobFrame (g, firstPosition + frame); });
}

//==============================================================================
void paintDrawbar (juce::Image& image, juce::Colour capColour)
{
    juce::Graphics g (image);
    const bool lightCap = capColour.getPerceivedBrightness() > 0.5f;
    const auto ink = lightCap ? Colour (0xff1a1a1a) : Colour (0xfff2efe8);

    // The rod (rows 0..100) carries the scale 8 to 1 from the top down.
    const juce::Rectangle<float> rod (6.0f, 0.0f, 20.0f, 101.0f);
    skin::fillHorizontal (g, rod, capColour.brighter (0.25f), capColour.darker (0.45f));
    g.setColour (ink.withAlpha (0.35f));
    for (int step = 1; step < 8; ++step)
        g.fillRect (rod.getX(), (float) step * 12.5f, rod.getWidth(), 1.0f);

    g.setColour (ink);
    for (int step = 0; step < 8; ++step)
    {
        const auto digit = juce::String (8 - step);
        const float w = skin::letteringWidth (digit, 7.0f);
        skin::drawLettering (g, digit, { 16.0f - w * 0.5f, (float) step * 12.5f + 3.0f }, 7.0f, 1.3f);
    }

    // The handle (rows 101..150): a collar, then a rounded grip shaded as a cylinder.
    const juce::Rectangle<float> collar (3.0f, 101.0f, 26.0f, 7.0f);
    skin::fillHorizontal (g, collar, capColour.darker (0.2f), capColour.darker (0.9f), 1.5f);
    const juce::Rectangle<float> grip (0.0f, 107.0f, 32.0f, 44.0f);
    skin::fillHorizontal (g, grip, capColour.brighter (0.35f), capColour.darker (0.6f), 7.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.35f), 0.0f, grip.getY(),
                                             juce::Colours::white.withAlpha (0.0f), 0.0f, grip.getY() + 16.0f, false));
    g.fillRoundedRectangle (grip.reduced (2.0f, 1.0f).withHeight (16.0f), 6.0f);
    skin::drawBevel (g, grip, 7.0f, juce::Colours::white.withAlpha (0.3f), juce::Colours::black.withAlpha (0.6f));
}

void paintMiniatureSliderCap (juce::Image& image)
{
    juce::Graphics g (image);
    skin::drawMouldedFace (g, image.getBounds().toFloat(), 1.5f, Colour (0xffa3a8b0));
    g.setColour (Colour (0xff1b1c1f));
    g.fillRect (1, 7, 4, 1);
}
