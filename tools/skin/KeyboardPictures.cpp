#include "SkinDrawing.h"
#include "SkinFamilies.h"
#include "SkinPalette.h"

namespace
{
    using juce::Colour;

    // A black key, in units of the white keys of its octave: its left edge.
    struct BlackKey
    {
        int whiteIndex;     // the white key it sits after
        float offset;       // fraction of a white key left of that white key's right edge
    };

    const BlackKey blackKeysOfOctave[] = { { 0, 0.35f }, { 1, 0.2f }, { 3, 0.38f }, { 4, 0.27f }, { 5, 0.15f } };

    void drawScrew (juce::Graphics& g, juce::Point<float> centre, float radius)
    {
        const auto head = juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);
        g.setGradientFill (juce::ColourGradient (Colour (0xffb7bcc3), head.getX(), head.getY(),
                                                 Colour (0xff3a3c40), head.getRight(), head.getBottom(), false));
        g.fillEllipse (head);
        g.setColour (Colour (0xff1c1d20));
        g.drawLine (centre.x - radius * 0.6f, centre.y + radius * 0.35f, centre.x + radius * 0.6f, centre.y - radius * 0.35f, 1.0f);
    }
}

void paintWhiteKey (juce::Image& image, bool held)
{
    juce::Graphics g (image);
    const float w = (float) image.getWidth(), h = (float) image.getHeight();
    const float lip = held ? 4.0f : 9.0f;   // a held key shows less of its front edge

    g.fillAll (Colour (0xff2a2724));   // the gap to the next key
    const juce::Rectangle<float> key (0.0f, 0.0f, w - 1.0f, h);

    const auto top = held ? palette::ivoryShade : palette::ivory;
    const auto bottom = held ? Colour (0xffcfc6b0) : Colour (0xffe9e2d0);
    skin::fillVertical (g, key.withTrimmedBottom (lip), top, bottom, 0.0f);

    // The front edge of the key, rounded and catching the light.
    const auto front = key.withTop (h - lip);
    skin::fillVertical (g, front, Colour (0xfffbf8f0), Colour (0xffb8ae98), 2.0f);
    g.setColour (Colour (0x33000000));
    g.fillRect (front.withHeight (1.0f));

    // Shade under the panel edge at the top; deeper for a held key.
    g.setGradientFill (juce::ColourGradient (Colour (held ? 0x70000000 : 0x48000000), 0.0f, 0.0f,
                                             Colour (0x00000000), 0.0f, held ? 22.0f : 12.0f, false));
    g.fillRect (key.withHeight (held ? 22.0f : 12.0f));

    // Soft bevel along the sides.
    g.setColour (Colour (0x18000000));
    g.fillRect (key.withWidth (1.0f));
    g.fillRect (key.withLeft (key.getRight() - 1.0f));
}

void paintBlackKey (juce::Image& image, bool held)
{
    juce::Graphics g (image);
    const float w = (float) image.getWidth(), h = (float) image.getHeight();
    const juce::Rectangle<float> key (0.0f, 0.0f, w, h);

    skin::fillHorizontal (g, key, Colour (0xff26262b), Colour (0xff08080a), 1.5f);

    // The top face of the ebony key, with its front bevel below.
    const float bevel = held ? 4.0f : 10.0f;
    const auto face = juce::Rectangle<float> (2.0f, 0.0f, w - 4.0f, h - bevel - 1.0f);
    skin::fillVertical (g, face, held ? Colour (0xff141417) : Colour (0xff1b1b20), held ? Colour (0xff2c2c33) : Colour (0xff3c3c45), 1.0f);

    // A long highlight down the face.
    g.setColour (juce::Colours::white.withAlpha (held ? 0.06f : 0.12f));
    g.fillRoundedRectangle (face.getX() + 1.5f, 3.0f, 2.0f, face.getHeight() - 8.0f, 1.0f);

    const auto front = juce::Rectangle<float> (1.0f, h - bevel - 1.0f, w - 2.0f, bevel);
    skin::fillVertical (g, front, palette::ebonyLight, Colour (0xff101013), 1.5f);

    g.setGradientFill (juce::ColourGradient (Colour (held ? 0x90000000 : 0x60000000), 0.0f, 0.0f,
                                             Colour (0x00000000), 0.0f, 14.0f, false));
    g.fillRect (key.withHeight (14.0f));
}

void paintZoneKeyboard (juce::Image& image)
{
    // 35 px an octave: seven white keys of 5 px, the black keys 3 px wide starting
    // 1 px left of the next white key, as the strip lays its notes out.
    juce::Graphics g (image);
    const int height = image.getHeight();
    g.fillAll (Colour (0xff2a2724));

    for (int x = 0; x < image.getWidth(); x += 5)
    {
        skin::fillVertical (g, juce::Rectangle<float> ((float) x, 0.0f, 4.0f, (float) height), palette::ivoryShade, palette::ivory);
        g.setColour (Colour (0xffc2b89f));
        g.fillRect (x, height - 2, 4, 2);
    }

    const int blackOffsets[] = { 4, 9, 19, 24, 29 };
    for (int octave = 0; octave * 35 < image.getWidth(); ++octave)
    {
        for (int offset : blackOffsets)
        {
            const int x = octave * 35 + offset;
            g.setColour (palette::ebony);
            g.fillRect (x, 0, 3, 9);
            g.setColour (palette::ebonyLight);
            g.fillRect (x + 1, 6, 1, 2);
        }
    }

    g.setColour (Colour (0x50000000));
    g.fillRect (0, 0, image.getWidth(), 1);
}

void paintOctaveKeyboard (juce::Image& image)
{
    // The whole range at 25 px an octave from x 0: a white key is 25/7 px wide.
    juce::Graphics g (image);
    const float height = (float) image.getHeight();
    const float white = 25.0f / 7.0f;

    skin::fillVertical (g, image.getBounds().toFloat(), palette::ivoryShade, palette::ivory);

    g.setColour (Colour (0xff6f6758));
    for (float x = white; x < (float) image.getWidth(); x += white)
        g.fillRect (juce::Rectangle<float> (x - 0.5f, 0.0f, 0.7f, height));

    for (int octave = 0; octave * 25 < image.getWidth(); ++octave)
    {
        for (auto& black : blackKeysOfOctave)
        {
            const float x = (float) octave * 25.0f + (float) (black.whiteIndex + 1) * white - black.offset * white - 0.6f;
            g.setColour (palette::ebony);
            g.fillRect (juce::Rectangle<float> (x, 0.0f, 2.3f, height * 0.6f));
        }
    }

    g.setColour (Colour (0x60000000));
    g.fillRect (0.0f, 0.0f, (float) image.getWidth(), 1.0f);
    g.setColour (Colour (0x40000000));
    g.fillRect (0.0f, height - 1.0f, (float) image.getWidth(), 1.0f);
}

void paintKeyboardHandle (juce::Image& image)
{
    // The panel's handle: a dark brushed strip with a grip in the middle. Only the
    // left 1024 columns are shown, stretched to the panel's width.
    skin::fillBrushedMetal (image, image.getBounds(), palette::charcoal, 9.0f, 7124);
    juce::Graphics g (image);
    const float w = 1024.0f, h = (float) image.getHeight();

    g.setColour (juce::Colours::white.withAlpha (0.16f));
    g.fillRect (0.0f, 0.0f, (float) image.getWidth(), 1.0f);
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.fillRect (0.0f, h - 2.0f, (float) image.getWidth(), 2.0f);

    // Grip ridges.
    for (int i = -10; i <= 10; ++i)
    {
        const float x = w * 0.5f + (float) i * 5.0f;
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.fillRect (x, 6.0f, 2.0f, 11.0f);
        g.setColour (juce::Colours::white.withAlpha (0.14f));
        g.fillRect (x + 2.0f, 6.0f, 1.0f, 11.0f);
    }

    drawScrew (g, { 14.0f, 12.0f }, 4.0f);
    drawScrew (g, { w - 14.0f, 12.0f }, 4.0f);
}

void paintWheelWell (juce::Image& image)
{
    // The hollow behind a wheel, drawn at about half size.
    juce::Graphics g (image);
    const auto area = image.getBounds().toFloat();

    skin::fillVertical (g, area, Colour (0xff3a3d42), Colour (0xff202225), 12.0f);
    const auto opening = area.reduced (6.0f);
    skin::fillVertical (g, opening, Colour (0xff020203), Colour (0xff141517), 9.0f);

    // The inner wall in shade at the top, and a lit lower lip.
    g.setGradientFill (juce::ColourGradient (Colour (0xcc000000), 0.0f, opening.getY(),
                                             Colour (0x00000000), 0.0f, opening.getY() + 30.0f, false));
    g.fillRoundedRectangle (opening, 9.0f);
    skin::drawBevel (g, area, 12.0f, juce::Colours::white.withAlpha (0.25f), juce::Colours::black.withAlpha (0.8f), 1.5f);
    skin::drawBevel (g, opening.expanded (1.0f), 10.0f, juce::Colours::black.withAlpha (0.9f), juce::Colours::white.withAlpha (0.22f), 1.5f);
}
