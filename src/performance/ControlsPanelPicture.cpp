/*
 * Paints the controllers page panel once into an image: the background, three nine-column caption
 * rows, a channels label, and a captioned title bar with end pieces. A rounded outline is then
 * drawn, and brackets with group captions are added under the switches. Order matters: the outline
 * is drawn, part of its lower edge is then covered with a band copied from plain panel, and only
 * after that are the brackets and their captions drawn over the covered area.
 */
#include "performance/kontrols.h"
#include "kit/BuiltInPicture.h"

#include "BinaryData.h"
#include "core/VelmarAudioProcessor.h"

// The panel of the controllers page, drawn once: its captions are part of
// the picture, so the controls carry none.
namespace
{
    const char* const knobCaptions[] { "FILTER 1", "FILTER 2", "ATTACK", "RELEASE", "MOTION", "FX 1", "FX 2", "DELAY", "REVERB" };
    const char* const sliderCaptions[] { "16'", "5 1/3'", "8'", "4'", "2 2/3'", "2'", "1 3/5'", "1 1/3'", "1'" };
    const char* const switchCaptions[] { "BRAKE", "ON/OFF", "CHOR/VIB", "DEPTH", "ON/OFF", "LOUD/SOFT", "DECAY F/S",
                                         "PITCH H/L", "KEY CLICK" };

    const juce::Colour captionColour (0xffdddddd);
    const juce::Colour channelsColour (0xffc0c0c0);
    const juce::Colour titleBarColour (0xffa8a8a8);
    const juce::Colour outlineColour (0xffb1b1b1);
    constexpr float outlineThickness = 1.9f;

    // Column i is 66 wide, starting at 56 + 66 × i; for example, column 8 spans 584 to 650.
    void captionRow (juce::Graphics& g, const char* const (&captions)[9], int y)
    {
        for (int i = 0; i < 9; ++i)
            g.drawText (captions[i], 56 + 66 * i, y, 66, 12, juce::Justification::centred, false);
    }

    void line (juce::Graphics& g, int x1, int y1, int x2, int y2)
    {
        g.drawLine ((float) x1, (float) y1, (float) x2, (float) y2, outlineThickness);
    }

    // A bracket under a group of switches: two ends turned up and two stubs inward.
    void bracket (juce::Graphics& g, int left, int right, int stub)
    {
        // Each end rises from y 380 to y 370, and the stubs run inward along y 380.
        line (g, left, 380, left, 370);
        line (g, left, 380, left + stub, 380);
        line (g, right, 380, right - stub, 380);
        line (g, right, 380, right, 370);
    }
}

juce::Image kontrols::renderPanel() const
{
    juce::Image picture (juce::Image::ARGB, panelWidth, panelHeight, true);
    juce::Graphics g (picture);
    processor->controller.feelAndLook.paintPanel (g, panelWidth, panelHeight, juce::Colour (0xff000000));

    g.setColour (captionColour);
    // Only the knob and slider/switch caption fonts scale with zoom; their positions are fixed.
    g.setFont (juce::Font ("Arial", 12.0f * zoom, juce::Font::plain));
    captionRow (g, knobCaptions, 106);
    g.setFont (juce::Font ("Arial", 12.0f * zoom, juce::Font::italic));
    captionRow (g, sliderCaptions, 306);
    // The slider and switch captions share the italic font and sit on consecutive rows, at y 306
    // and y 320.
    captionRow (g, switchCaptions, 320);

    g.setColour (channelsColour);
    g.setFont (juce::Font ("Arial", 12.0f, juce::Font::bold));
    g.drawText ("Channels:", 700, 40, 90, 14, juce::Justification::left, false);

    // The end pictures are drawn with an opaque colour so that their own alpha is not faded.
    g.setColour (juce::Colours::black);   // the end pieces drawn opaque
    const auto leftEnd = builtInPicture (BinaryData::caption_end_left_png, BinaryData::caption_end_left_pngSize);
    const auto rightEnd = builtInPicture (BinaryData::caption_end_right_png, BinaryData::caption_end_right_pngSize);
    g.drawImageAt (leftEnd, 42, 20);
    g.drawImageAt (rightEnd, 650, 20);
    g.setColour (titleBarColour);
    // The bar fills the gap between the end pieces, from x 54 to x 650.
    g.fillRect (54, 20, 596, 14);
    g.setColour (outlineColour);
    // The outline spans x 42 to 662 and y 20 to 380.
    g.drawRoundedRectangle (42.0f, 20.0f, 620.0f, 360.0f, 12.0f, outlineThickness);
    g.setColour (juce::Colours::black);
    g.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
    g.drawText ("CONTROL", 42, 20, 620, 14, juce::Justification::centred, true);

    // A band of the plain panel wipes the outline's lower edge behind the brackets.
    const auto band = picture.getClippedImage ({ 10, 390, 420, 10 }).createCopy();
    g.drawImageAt (band, 142, 374);

    g.setColour (outlineColour);
    // The captions below are centred over the same spans: 154 to 286 with short stubs, and 352 to
    // 550 with long ones.
    bracket (g, 154, 286, 10);
    bracket (g, 352, 550, 50);

    g.setColour (captionColour);
    g.setFont (juce::Font ("Arial", 12.0f, juce::Font::italic));
    g.drawText ("CHORUS/VIBRATO", 154, 370, 132, 20, juce::Justification::centred, true);
    g.drawText ("PERCUSSION", 352, 370, 198, 20, juce::Justification::centred, true);
    return picture;
}
