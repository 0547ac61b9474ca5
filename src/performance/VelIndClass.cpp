/*
 * A velocity strip tied to the controller's fixedVelocity. A drag that began left of x 40 (scaled)
 * maps the pointer's height to 0..127 and stores it in both value and the controller.
 * showControllerVelocity copies the controller's value back in after something else changed it.
 * paint darkens the track above the value and reads "KBD" at 4 or less.
 */
#include "performance/VelIndClass.h"
#include "kit/BuiltInPicture.h"

#include "BinaryData.h"
#include "core/MidiCntrState.h"

VelIndClass::VelIndClass (MidiCntrState& controllerToUse)
    : controller (controllerToUse),
      picture (builtInPicture (BinaryData::velocity_box_png, BinaryData::velocity_box_pngSize))
{
    // Clamps the controller's velocity to 0..127 and writes it back, so both start equal.
    value = juce::jlimit (0, 127, controller.fixedVelocity);
    controller.fixedVelocity = value;
    setSize (70, 118);
    repaint();
}

void VelIndClass::showControllerVelocity()
{
    // Only the display is clamped here; the controller keeps what it holds.
    value = juce::jlimit (0, 127, controller.fixedVelocity);
    repaint();
}

void VelIndClass::mouseDown (const juce::MouseEvent& e)
{
    // Decided once per press, so a press right of the strip makes the whole drag do nothing.
    dragging = (float) e.x < 40.0f * scale;
}

void VelIndClass::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging)
        return;

    // The pointer's y in unscaled component pixels counts down from 127 at the top: y 27 gives
    // 100, and y 127 or lower gives 0.
    const int v = juce::jlimit (0, 127, 127 - e.y);
    // An unchanged value skips the write and the repaint.
    if (v == value)
        return;

    value = v;
    controller.fixedVelocity = v;
    repaint (juce::Rectangle<int> (0, (int) (16.0f * scale), (int) (60.0f * scale), (int) (102.0f * scale))
                 .getIntersection (getLocalBounds()));
}

void VelIndClass::paint (juce::Graphics& g)
{
    const float s = scale;
    const juce::Rectangle<float> track (0.0f, 16.0f * s, 15.0f * s, 103.0f * s);

    g.setColour (juce::Colours::black);
    g.drawImage (picture, { 26.0f * s, 16.0f * s, 27.0f * s, 13.0f * s });

    g.setColour (juce::Colour (0x66374c53));
    g.fillRoundedRectangle (track, 3.0f * s);

    g.setColour (juce::Colour (0xff101010));
    // The dark part is (127 - value) / 127 of the track: value 127 leaves none, and value 0
    // darkens all 103 px at scale 1.
    g.fillRoundedRectangle (track.withHeight ((float) (127 - value) * 103.0f * s / 127.0f), 3.0f * s);

    g.setColour (juce::Colour (0xff4d5051));
    g.drawRoundedRectangle (track, 3.0f * s, 1.6f * s);

    g.setColour (juce::Colour (0xff76bdd2));
    g.setFont (juce::Font ("Arial", 11.0f * s, juce::Font::plain));
    g.drawText (value <= keyboardVelocityLimit ? juce::String ("KBD") : juce::String (value),
                (int) (26.0f * s), (int) (16.0f * s), (int) (25.0f * s), (int) (13.0f * s),
                juce::Justification::centred, true);

    g.setColour (juce::Colours::white);
    g.setFont (juce::Font ("Arial", 10.0f * s, juce::Font::plain));
    g.drawText ("Note Velocity", 0, 0, (int) (80.0f * s), (int) (13.0f * s), juce::Justification::centredLeft, true);
}
