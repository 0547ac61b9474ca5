/*
 * Builds the 127 keys of the on-screen keyboard, places them at a scale and decides which of them
 * show. The constructor spreads a one-octave pattern of key types and black-key offsets over
 * twelve octaves and creates one PianoKey per index, each also handed to the overlay.
 * setVisibleArea reads each key's left edge as layoutKeys set it, and layoutKeys scales the area
 * that setVisibleArea stored. layoutKeys also stacks the black keys over the whites and the
 * overlay over all of them.
 */
#include "performance/PianoPad.h"

namespace
{
    constexpr int whiteKeyWidth = 25, whiteKeyHeight = 152, blackKeyWidth = 16, blackKeyHeight = 100;
    constexpr int padX = 180, padMargin = 30;

    struct PatternKey { int type, offset; };

    // One entry per semitone: type 0 is white and 1 is black. For black keys, offset is the x
    // inside the octave at scale 1; the white entries hold 25, which layoutKeys ignores.
    constexpr PatternKey octavePattern[12] =
    {
        { 0, 25 }, { 1, 15 }, { 0, 25 }, { 1, 44 }, { 0, 25 }, { 0, 25 },
        { 1, 90 }, { 0, 25 }, { 1, 116 }, { 0, 25 }, { 1, 144 }, { 0, 25 }
    };
}

PianoPad::PianoPad (MidiCntrState& controllerToUse)
    : controller (controllerToUse)
{
    setOpaque (true);

    // Twelve octaves give 144 pattern entries, more than the 127 keys that read from them.
    for (int octave = 0; octave < patternOctaves; ++octave)
        for (auto key : octavePattern)
        {
            keyTypes.add (key.type);
            blackKeyOffsets.add (key.offset);
        }

    // The overlay is added before the keys and is brought to the front only in layoutKeys.
    addAndMakeVisible (overlay);

    for (int i = 0; i < keyCount; ++i)
    {
        auto* key = keys.add (std::make_unique<PianoKey> (controller, keyTypes[i], i));
        addAndMakeVisible (key);
        overlay.keys.add (key);
    }
}

PianoPad::~PianoPad() = default;

void PianoPad::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff111111));
}

void PianoPad::setVisibleArea (int y, int width, int height)
{
    areaX = (float) padX;
    areaY = (float) y;
    areaWidth = (float) (width - padMargin);
    areaHeight = (float) height;

    // Example: width 1000 leaves 970, cut down to 38 whole white keys, which is 950 px.
    const int limit = ((width - padMargin) / whiteKeyWidth) * whiteKeyWidth;

    PianoKey* lastShown = nullptr;
    for (auto* key : keys)
    {
        const bool shown = key->left < (float) limit;
        key->setVisible (shown);
        if (shown)
            lastShown = key;
    }

    // Keys run in index order, so the last shown key is the highest; a black one is hidden so that
    // the row ends on a white key.
    if (lastShown != nullptr && lastShown->keyType == PianoKey::black)
        lastShown->setVisible (false);

    setBounds (padX, y, width - padMargin, height);
}

void PianoPad::layoutKeys (float s)
{
    scale = s;
    setBounds ((int) (areaX * s), (int) (areaY * s), (int) (areaWidth * s), (int) (areaHeight * s));

    const int whiteWidth = (int) ((float) whiteKeyWidth * s);
    int x = 0;

    for (auto* key : keys)
    {
        key->scale = s;
        if (key->keyType != PianoKey::white)
            continue;

        key->left = (float) x;
        key->top = 0.0f;
        key->width = (float) whiteWidth;
        key->height = (float) (int) ((float) whiteKeyHeight * s);
        key->hitLeft = key->left;
        key->setBounds (x, 0, whiteWidth, (int) key->height);
        x += whiteWidth;
    }

    // The black keys come second: each hands the upper row right of it to the
    // key that follows, which the white pass would otherwise overwrite.
    for (auto* key : keys)
    {
        if (key->keyType != PianoKey::black)
            continue;

        const int octave = key->keyIndex / 12;
        // Example at scale 1: key 13 lies in octave 1, so its left edge is 15 + 25 * 7 = 190.
        const int left = (int) ((float) blackKeyOffsets[key->keyIndex] * s + (float) (octave * whiteWidth * 7));
        key->left = (float) left;
        key->top = 0.0f;
        key->width = (float) (int) ((float) blackKeyWidth * s);
        key->height = (float) (int) ((float) blackKeyHeight * s);
        key->hitLeft = key->left;
        key->setBounds (left, 0, (int) key->width, (int) key->height);

        // OwnedArray's operator[] gives nullptr past the end, so key 126, the last key and a black
        // one, hands its span to no one. Otherwise the next key's hits in the upper row start 2 px
        // (scaled) right of this key; for key 1 at scale 1 that is 15 + 16 + 2 = 33.
        if (auto* following = keys[key->keyIndex + 1])
            following->hitLeft = key->left + key->width + 2.0f * s;

        // Brought forward so that black keys paint and take hits over their white neighbours.
        key->toFront (false);
    }

    overlay.setBounds (0, 0, getWidth(), (int) ((float) whiteKeyHeight * s));
    // The overlay ends up topmost, over the full white-key height.
    overlay.toFront (false);
    overlay.keyCount = keys.size();
}
