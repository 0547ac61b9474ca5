/*
 * Shows a picture of the whole keyboard and turns a click or drag on it into an octave from 0 to
 * 6. The pointer's x goes through baseNoteAt, which counts white keys, adds the black keys before
 * them and rounds the note down to its octave's C. choose stores that note and its octave,
 * repaints and sends a change message. paint shades everything outside the five octaves that start
 * at the chosen one.
 */
#include "performance/OctaveKeyClass.h"
#include "kit/BuiltInPicture.h"

#include "BinaryData.h"

namespace
{
    // Width of one white key in the picture at scale 1; seven of them make one 25 px octave.
    constexpr float pixelsPerWhiteKey = 3.573f;
    constexpr int pixelsPerOctave = 25;
    constexpr int brightOctaves = 5;
}

// Clamps the starting octave to 0..6, so baseNote starts at one of 0, 12 .. 72.
OctaveKeyClass::OctaveKeyClass (int initialOctave)
    : octave (juce::jlimit (0, highestOctave, initialOctave)),
      baseNote (octave * 12),
      picture (builtInPicture (BinaryData::octave_keyboard_png, BinaryData::octave_keyboard_pngSize))
{
    setOpaque (true);
    setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
    setSize (pictureWidth, pictureHeight);
}

int OctaveKeyClass::baseNoteAt (int x, float scale) noexcept
{
    // A position in white keys, corrected by the black keys left of it in its octave.
    auto whiteKeys = ((float) x / scale - (float) pixelsPerOctave * scale) / pixelsPerWhiteKey;
    // Example at scale 1 and x 100: whiteKeys is (100 - 25) / 3.573 = 20.99, octaveIndex is 2 and
    // whiteInOctave is 6, which adds 5 black keys for 25.99.
    const int octaveIndex = (int) (whiteKeys / 7.0f);
    static constexpr int blackKeysBelow[] = { 0, 1, 2, 2, 3, 4, 5 };

    if (const int whiteInOctave = (int) (whiteKeys - 7.0f * (float) octaveIndex); whiteInOctave >= 1 && whiteInOctave <= 6)
        whiteKeys += (float) blackKeysBelow[whiteInOctave];

    // Continuing the example, the note is 25 + 10 = 35 and the result is 24; a negative count
    // gives 0, and notes above octave 6 are held at 72 by the jmin.
    const int note = juce::jmax (0, (int) whiteKeys + 5 * octaveIndex);
    return juce::jmin (highestOctave, note / 12) * 12;
}

void OctaveKeyClass::choose (const juce::MouseEvent& e)
{
    // A drag past either edge keeps the last choice rather than jumping to the end octave.
    if (e.x < 0 || e.x > getWidth())
        return;

    baseNote = baseNoteAt (e.x, scale);
    repaint();
    // octave follows baseNote before the message goes out, so a listener reading octave sees the
    // new choice.
    octave = baseNote / 12;
    sendChangeMessage();
}

void OctaveKeyClass::mouseDown (const juce::MouseEvent& e) { choose (e); }
void OctaveKeyClass::mouseDrag (const juce::MouseEvent& e) { choose (e); }

void OctaveKeyClass::paint (juce::Graphics& g)
{
    const int k = baseNote / 12;
    const float s = scale;
    const int height = (int) ((float) pictureHeight * s);

    g.setColour (juce::Colours::black);
    g.drawImage (picture, juce::Rectangle<float> ((float) (int) ((float) pictureWidth * s), (float) height));

    g.setColour (juce::Colour (0x66000000));
    // At scale 1 and octave 2, the left shade covers x 0..50 and the right shade starts at 25 * 7
    // + 4 = 179, leaving five octaves bright.
    const int rightShadeX = juce::jmax (0, (int) ((float) (pixelsPerOctave * (k + brightOctaves) + 4) * s));
    g.fillRect (rightShadeX, 0, juce::roundToInt (270.0f * s), height);
    g.fillRect (0, 0, (int) ((float) (pixelsPerOctave * k) * s), height);
}
