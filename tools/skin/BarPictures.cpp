#include "SkinDrawing.h"
#include "SkinFamilies.h"
#include "SkinPalette.h"

namespace
{
    using juce::Colour;

    const Colour barColour { 0xff25282d };

    // A recessed dark face: shade along the top, a lit lip along the bottom.
    void drawRecess (juce::Graphics& g, juce::Rectangle<float> area, float corner, Colour top, Colour bottom)
    {
        skin::fillVertical (g, area, top, bottom, corner);
        skin::drawBevel (g, area, corner, juce::Colours::black.withAlpha (0.85f), juce::Colours::white.withAlpha (0.2f));
    }

    // The caption bar's end: the rounded top corner of the list frame, the bar's
    // grey filling its top 14 rows. The painter draws the frame's outline centred
    // on the picture's outer edges, so the same outline is drawn here.
    constexpr float captionCorner = 12.0f;
    const Colour captionGrey { 0xffa8a8a8 };
    const Colour frameLine { 0xffb1b1b1 };
}

void paintBarBody (juce::Image& image)
{
    // List bars, stepper bars and the zone-assignment bar: only the left end is
    // ever seen, the end cap covers the right.
    juce::Graphics g (image);
    const auto area = image.getBounds().toFloat().withWidth ((float) image.getWidth() + 8.0f);
    skin::drawMouldedFace (g, area, 3.0f, barColour);

    // A hairline of the accent along the lower edge marks the bar as a value.
    g.setColour (palette::accent.withAlpha (0.55f));
    g.fillRect (juce::Rectangle<float> (4.0f, area.getBottom() - 2.0f, area.getWidth(), 1.0f));
}

void paintListCap (juce::Image& image)
{
    juce::Graphics g (image);
    const auto area = image.getBounds().toFloat();
    skin::drawMouldedFace (g, area.withLeft (-8.0f), 3.0f, barColour.darker (0.25f));

    // Separator and the menu arrow.
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.fillRect (0.0f, 2.0f, 1.0f, area.getHeight() - 4.0f);
    g.setColour (juce::Colours::white.withAlpha (0.12f));
    g.fillRect (1.0f, 2.0f, 1.0f, area.getHeight() - 4.0f);
    skin::fillArrow (g, juce::Rectangle<float> (3.5f, 7.0f, 7.0f, 4.0f), skin::Direction::down, palette::accentGlow);
}

void paintListGloss (juce::Image& image)
{
    // Stretched sideways over the whole bar, so it changes only from top to bottom.
    juce::Graphics g (image);
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.2f), 0.0f, 0.0f,
                                             juce::Colours::white.withAlpha (0.0f), 0.0f, 9.0f, false));
    g.fillRect (0, 1, image.getWidth(), 8);
    g.setColour (juce::Colours::white.withAlpha (0.16f));
    g.fillRect (0, 1, image.getWidth(), 1);
}

void paintStepperCap (juce::Image& image)
{
    juce::Graphics g (image);
    const auto area = image.getBounds().toFloat();
    skin::drawMouldedFace (g, area.withLeft (-8.0f), 3.0f, barColour.darker (0.25f));
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.fillRect (0.0f, 2.0f, 1.0f, area.getHeight() - 4.0f);

    skin::fillArrow (g, { 4.0f, 3.0f, 6.0f, 4.0f }, skin::Direction::up, palette::accentGlow);
    skin::fillArrow (g, { 4.0f, 11.0f, 6.0f, 4.0f }, skin::Direction::down, palette::accentGlow);
}

void paintCaptionEnd (juce::Image& image, bool rightEnd)
{
    juce::Graphics g (image);
    const float w = (float) image.getWidth();
    const auto frame = rightEnd ? juce::Rectangle<float> (w - 60.0f, 0.0f, 60.0f, 80.0f)
                                : juce::Rectangle<float> (0.0f, 0.0f, 60.0f, 80.0f);
    juce::Path outline;
    outline.addRoundedRectangle (frame, captionCorner);

    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (0, 0, image.getWidth(), 14);
        g.setColour (captionGrey);
        g.fillPath (outline);
        g.setColour (juce::Colours::white.withAlpha (0.35f));
        g.strokePath (outline, juce::PathStrokeType (3.0f));
    }

    g.setColour (frameLine);
    g.strokePath (outline, juce::PathStrokeType (1.9f));
}

void paintNamePlate (juce::Image& image)
{
    juce::Graphics g (image);
    const auto area = image.getBounds().toFloat();
    drawRecess (g, area, 2.0f, Colour (0xff0d1520), Colour (0xff1b2735));
    g.setColour (palette::accent.withAlpha (0.5f));
    g.fillRect (area.reduced (3.0f, 0.0f).withTop (area.getBottom() - 2.0f).withHeight (1.0f));
}

void paintToggleTab (juce::Image& image, bool pressed)
{
    // A light aluminium tab: the control writes its label in grey on it.
    juce::Graphics g (image);
    const auto area = image.getBounds().toFloat();
    if (pressed)
    {
        skin::fillVertical (g, area, Colour (0xff8d9299), Colour (0xffb2b7be), 2.0f);
        skin::drawBevel (g, area, 2.0f, juce::Colours::black.withAlpha (0.6f), juce::Colours::white.withAlpha (0.4f));
    }
    else
    {
        skin::fillVertical (g, area, Colour (0xffe2e5e9), Colour (0xffa7acb3), 2.0f);
        skin::drawBevel (g, area, 2.0f, juce::Colours::white.withAlpha (0.8f), juce::Colours::black.withAlpha (0.55f));
    }
}

void paintNameSlot (juce::Image& image)
{
    // Both mixer name slots: a recessed dark window with a cool tint.
    juce::Graphics g (image);
    g.fillAll (palette::bodyDeep);
    const auto area = image.getBounds().toFloat();
    drawRecess (g, area, 2.0f, Colour (0xff0b1016), Colour (0xff18212b));
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.06f), 0.0f, 1.0f,
                                             juce::Colours::white.withAlpha (0.0f), 0.0f, area.getHeight() * 0.5f, false));
    g.fillRect (area.reduced (1.0f).withHeight (area.getHeight() * 0.5f));
}

void paintLibraryButtonBody (juce::Image& image)
{
    // Drawn at half size; the right end lies under the cap, so only the left is rounded.
    juce::Graphics g (image);
    skin::drawMouldedFace (g, image.getBounds().toFloat().withWidth ((float) image.getWidth() + 24.0f), 12.0f, Colour (0xff2c2f35));
}

void paintLibraryButtonCap (juce::Image& image)
{
    juce::Graphics g (image);
    skin::drawMouldedFace (g, image.getBounds().toFloat().withLeft (-24.0f), 12.0f, Colour (0xff2c2f35));
}

void paintVelocityBox (juce::Image& image)
{
    juce::Graphics g (image);
    drawRecess (g, image.getBounds().toFloat(), 2.0f, Colour (0xff071018), Colour (0xff122230));
}
