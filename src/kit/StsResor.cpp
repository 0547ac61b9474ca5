/*
 * Decodes the shared pictures once, at construction, through builtInPicture and keeps them as
 * public images for the pages to draw. Two painters draw from them: the status knob from a body
 * picture and a frame strip, and a caption bar from separate end pictures. paintCaptionBar is
 * static and needs no instance.
 */
#include "kit/StsResor.h"
#include "kit/BuiltInPicture.h"

#include "BinaryData.h"

StsResor::StsResor()
    : stripPicture (builtInPicture (BinaryData::gloss_strip_png, BinaryData::gloss_strip_pngSize)),
      listBar (builtInPicture (BinaryData::list_bar_png, BinaryData::list_bar_pngSize)),
      listCap (builtInPicture (BinaryData::list_cap_png, BinaryData::list_cap_pngSize)),
      listGloss (builtInPicture (BinaryData::list_gloss_png, BinaryData::list_gloss_pngSize)),
      knobStripA (builtInPicture (BinaryData::knob_strip_a_png, BinaryData::knob_strip_a_pngSize)),
      knobStripB (builtInPicture (BinaryData::knob_strip_b_png, BinaryData::knob_strip_b_pngSize)),
      knobBase (builtInPicture (BinaryData::knob_base_png, BinaryData::knob_base_pngSize)),
      faderCap (builtInPicture (BinaryData::fader_cap_png, BinaryData::fader_cap_pngSize)),
      whiteKeyUp (builtInPicture (BinaryData::white_key_up_png, BinaryData::white_key_up_pngSize)),
      whiteKeyDown (builtInPicture (BinaryData::white_key_down_png, BinaryData::white_key_down_pngSize)),
      blackKeyUp (builtInPicture (BinaryData::black_key_up_png, BinaryData::black_key_up_pngSize)),
      blackKeyDown (builtInPicture (BinaryData::black_key_down_png, BinaryData::black_key_down_pngSize))
{
}

StsResor::~StsResor() = default;

void StsResor::paintKnob (juce::Graphics& g, int x, int y, int frame, bool useStripB, float zoom)
{
    // Every target coordinate is multiplied by zoom and truncated, while source rectangles stay
    // unscaled; at zoom 1.5 an x of 11 lands at 16.
    const auto scaled = [zoom] (int value) { return (int) ((float) value * zoom); };

    // The caller's opacity and other graphics state come back when the painter returns.
    juce::Graphics::ScopedSaveState state (g);
    g.setOpacity (1.0f);

    // The body goes first so that the strip frame lies over it; the frame starts 14 px higher and
    // 10 px further left than the body.
    g.drawImage (knobBase, scaled (x + 10), scaled (y), scaled (47), scaled (47), 0, 0, 47, 47);
    // Frames sit 47 px apart in the strip but are 46 px wide, so frame 3 is read from x 141 to
    // 187, leaving the one column between frames unread.
    g.drawImage (useStripB ? knobStripB : knobStripA,
                 scaled (x), scaled (y - 14), scaled (knobFrameSize), scaled (knobFrameSize),
                 knobFramePitch * frame, 0, knobFrameSize, knobFrameSize);
}

void StsResor::paintCaptionBar (juce::Graphics& g, int x, int y, int w, const juce::String& text)
{
    // The cache keeps the decoded ends, so fetching them on every call is cheap.
    const auto leftEnd = builtInPicture (BinaryData::caption_end_left_png, BinaryData::caption_end_left_pngSize);
    const auto rightEnd = builtInPicture (BinaryData::caption_end_right_png, BinaryData::caption_end_right_pngSize);

    g.setColour (juce::Colours::black);
    // Each end is 12 x 26; the grey fill between them spans w - 24 and only the top 14 px, the
    // height the text is drawn in.
    g.drawImage (leftEnd, x, y, 12, 26, 0, 0, 12, 26);
    g.drawImage (rightEnd, x + w - 12, y, 12, 26, 0, 0, 12, 26);

    g.setColour (juce::Colour (0xffa8a8a8));
    g.fillRect (x + 12, y, w - 24, 14);

    g.setColour (juce::Colour (0xffb1b1b1));
    // The outline reaches 210 px down from the bar's top with 12 px corners, around the list frame
    // below it.
    g.drawRoundedRectangle ((float) x, (float) y, (float) w, 210.0f, 12.0f, 1.9f);

    g.setColour (juce::Colours::black);
    g.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
    g.drawText (text, x, y, w, 14, juce::Justification::centred, true);
}
