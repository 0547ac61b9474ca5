/*
 * Turns mouse presses over the piano keys into press and release calls on PianoKey objects. keyAt
 * maps a point to a playable key's index; mouseDown presses that key, mouseDrag alternates between
 * releasing and pressing as the pointer crosses keys, and mouseUp releases them all. lastKey is
 * shared only by the drag steps.
 */
#include "performance/KeyOverlay.h"

#include "performance/PianoKey.h"

KeyOverlay::KeyOverlay()
{
    // The overlay takes clicks itself, and its children never receive them.
    setInterceptsMouseClicks (true, false);
}

bool KeyOverlay::isPlayable (int index) const
{
    return index >= 0 && index < keyCount && index < keys.size() && keys.getUnchecked (index)->isVisible();
}

int KeyOverlay::keyAt (int x, int y) const
{
    if (keyCount <= 0 || keys.isEmpty())
        return -1;

    float shownRight = 0.0f;
    // Points at or right of the right edge of the last shown key hit nothing.
    for (int i = 0; i < keyCount && i < keys.size(); ++i)
        if (isPlayable (i))
            shownRight = juce::jmax (shownRight, keys.getUnchecked (i)->left + keys.getUnchecked (i)->width);

    if ((float) x >= shownRight)
        return -1;

    // A y above key 1's height is treated as the upper row.
    const bool upperRow = keys.size() > 1 && (float) y < keys.getUnchecked (1)->height;
    int hit = upperRow ? 0 : -1;

    for (int i = 0; i < keyCount && i < keys.size(); ++i)
    {
        const auto& key = *keys.getUnchecked (i);
        if (! isPlayable (i))
            continue;

        // In index order, the last playable key whose edge lies at or left of x wins; in the upper
        // row this is hitLeft, and in the lower row it is the left edge of white keys only.
        if (upperRow ? key.hitLeft <= (float) x
                     : (key.keyType == PianoKey::white && key.left <= (float) x))
            hit = i;
    }

    return hit;
}

void KeyOverlay::mouseDown (const juce::MouseEvent& e)
{
    if (const int key = keyAt (e.x, e.y); key >= 0)
        keys.getUnchecked (key)->press (e.y);
}

void KeyOverlay::mouseDrag (const juce::MouseEvent& e)
{
    const int key = keyAt (e.x, e.y);
    if (key < 0 || key == lastKey)
        return;

    // A move onto a new key releases the old one at this event and presses the
    // new one at the next.
    if (lastKey < 0)
    {
        lastKey = key;
        keys.getUnchecked (key)->press (e.y);
    }
    else
    {
        keys.getUnchecked (lastKey)->release();
        lastKey = -1;
    }
}

void KeyOverlay::mouseUp (const juce::MouseEvent&)
{
    // Every key is released, whether or not it was pressed.
    for (auto* key : keys)
        key->release();
}
