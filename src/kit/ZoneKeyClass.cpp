/*
 * Maps notes to x positions on the zone keyboard picture and lets a drag shift a low and high key
 * pair across it, shading what lies outside. mouseDown records where the drag starts, mouseDrag
 * moves both keys together and notifies, and mouseUp notifies once more on a release inside; a
 * locked strip notifies on the press only.
 */
#include "kit/ZoneKeyClass.h"
#include "kit/BuiltInPicture.h"

#include "BinaryData.h"

#include <utility>

namespace
{
    constexpr int notesPerOctave = 12;
    constexpr int octaveWidth = 35;
    constexpr int highestEdgeNote = 128;    // the right edge of the highest key
    const juce::Colour backgroundColour (0xff232528);
    const juce::Colour shadeColour (0x66000000);
}

int zoneKeyX (int note)
{
    // Left-edge offsets within one octave; note 61 is 61 % 12 = 1 in octave 61 / 12 = 5, so its x
    // is 4 + 5 * 35 = 179.
    static constexpr int octaveOffset[notesPerOctave] = { 0, 4, 5, 9, 10, 15, 19, 20, 24, 25, 29, 30 };
    // Clamping allows 128, the edge just right of note 127, which paint needs for the right side
    // of a zone that ends on the top key.
    note = juce::jlimit (0, highestEdgeNote, note);
    return octaveOffset[note % notesPerOctave] + (note / notesPerOctave) * octaveWidth;
}

ZoneKeyClass::ZoneKeyClass()
    : keyboardImage (builtInPicture (BinaryData::zone_keyboard_png, BinaryData::zone_keyboard_pngSize))
{
    setOpaque (true);
    setSize (stripWidth, stripHeight);
}

void ZoneKeyClass::mouseDown (const juce::MouseEvent& e)
{
    if (locked)
    {
        sendChangeMessage();
        return;
    }

    dragStartX = e.x;
    dragStartHigh = highKey;
    pressed = true;
}

// Keys from a stored setup may come reversed or out of range; whatever the
// drag makes of them, both keys stay notes.
void ZoneKeyClass::mouseDrag (const juce::MouseEvent& e)
{
    if (! pressed)
        return;

    // One key per stripWidth / maxKey pixels, about 2.69; a drag 10 px to the left moves the zone
    // down 3 keys, truncated toward zero.
    const int keys = (int) ((float) (dragStartX - e.x) / ((float) stripWidth / (float) maxKey));
    const int newHigh = dragStartHigh - keys;

    if (newHigh == highKey)
        return;

    const int width = highKey - lowKey;
    // The high key is held between the zone width and maxKey, so the low key set from it stays at
    // 0 or above; the two limits after it bring reversed or out-of-range keys back to notes.
    highKey = juce::jmin (juce::jmax (newHigh, width), maxKey);
    lowKey = highKey - width;
    highKey = juce::jlimit (0, maxKey, highKey);
    lowKey = juce::jlimit (0, maxKey, lowKey);
    repaint();
    sendChangeMessage();
}

// A locked strip has reported its press already and reports nothing more.
void ZoneKeyClass::mouseUp (const juce::MouseEvent& e)
{
    // The press flag is cleared in every case; a locked strip never set it, so its release sends
    // nothing.
    const bool wasDragging = std::exchange (pressed, false);

    if (wasDragging && e.x >= 0 && e.x <= getWidth() && e.y >= 0 && e.y <= getHeight())
        sendChangeMessage();
}

void ZoneKeyClass::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    g.setOpacity (1.0f);
    g.drawImage (keyboardImage, 0, 0, stripWidth, stripHeight, 0, 0, keyboardImage.getWidth(), keyboardImage.getHeight());

    const int x0 = zoneKeyX (lowKey);
    // The zone runs to the left edge of the key after highKey, so a zone of one key covers that
    // key's whole width.
    const int w = zoneKeyX (highKey + 1) - x0;
    g.setColour (shadeColour);
    g.fillRect (0, 0, x0, stripHeight);
    g.fillRect (x0 + w, 0, getWidth(), stripHeight);
}
