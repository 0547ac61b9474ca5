/*
 * Lays out and drives the on-screen keyboard panel: the constructor builds the velocity indicator,
 * the key pad, the octave chooser and two wheels at scale 1. setPanelBounds stores the panel
 * rectangle and dockBottom, the floor that the top-strip drag, hitTest and paintOverChildren all
 * measure against. Dragging the top strip moves the panel vertically between highestHandleTop and
 * just above the floor. restoreHomeLayout returns the panel and its children to their stored
 * rectangles at scale 1.
 */
#include "performance/KeyBrd.h"
#include "kit/BuiltInPicture.h"

#include "BinaryData.h"
#include "core/MidiCntrState.h"

namespace
{
    constexpr float chooserScale = 0.7f;
    constexpr int padLeft = 180, padTop = 20, padHeight = 156;
    constexpr int snapDistance = 50;   // a panel dragged this near its floor drops down to its handle
}

KeyBrd::KeyBrd (MidiCntrState& controllerToUse)
    : controller (controllerToUse),
      topStripPicture (builtInPicture (BinaryData::keyboard_handle_png, BinaryData::keyboard_handle_pngSize)),
      wheelWellPicture (builtInPicture (BinaryData::wheel_well_png, BinaryData::wheel_well_pngSize))
{
    setOpaque (true);

    velocityIndicator = std::make_unique<VelIndClass> (controller);
    addAndMakeVisible (*velocityIndicator);

    pad = std::make_unique<PianoPad> (controller);
    addAndMakeVisible (*pad);
    pad->setVisibleArea (848, 1000, 151);
    pad->layoutKeys (scale);

    octaveChooser = std::make_unique<OctaveKeyClass> (controller.keyboardOctave);
    addAndMakeVisible (*octaveChooser);
    placeOctaveChooser();

    pitchWheel = std::make_unique<WheelCnt> (WheelCnt::centre, true);
    // Each wheel's home rectangle is kept so that restoreHomeLayout can put it back.
    addWheel (*pitchWheel, { 86, 45, 31, 112 });
    modWheel = std::make_unique<WheelCnt> (0, false);
    addWheel (*modWheel, { 136, 45, 31, 112 });
}

KeyBrd::~KeyBrd() = default;

void KeyBrd::addWheel (WheelCnt& wheel, juce::Rectangle<int> home)
{
    wheel.homeBounds = home.toFloat();
    wheel.setBounds (home);
    addAndMakeVisible (wheel);
}

void KeyBrd::placeOctaveChooser()
{
    // At scale 1, q = 0.7, which puts the chooser at x 427 and y 7 with a height of 11.
    const float q = scale * chooserScale;
    octaveChooser->scale = q;
    // The width is the picture width scaled and truncated, then multiplied by q.
    octaveChooser->setBounds ((int) (610.0f * q), (int) (11.0f * q),
                              (int) ((float) (int) ((float) OctaveKeyClass::pictureWidth * scale) * q), (int) (16.0f * q));
}

void KeyBrd::setPanelBounds (int top, int width, int height)
{
    panelX = 16.0f;
    panelY = (float) top;
    panelWidth = (float) width;
    panelHeight = (float) height;
    // With the defaults this is 534 + 172 = 706, the floor for later drags.
    dockBottom = top + height;

    // Only x changes: the chooser is centred in the new width and keeps its current y.
    octaveChooser->setTopLeftPosition ((int) ((float) (width - octaveChooser->getWidth()) * 0.5f), octaveChooser->getY());

    // The pad area is updated only when the width exceeds 280; a narrower panel keeps the previous
    // area.
    if (width - padLeft > 100)
        pad->setVisibleArea (padTop, width - padLeft, padHeight);

    setBounds (16, top, width, height);
}

void KeyBrd::restoreHomeLayout()
{
    scale = 1.0f;
    // panelY is updated by each drag, so the panel comes back at its dragged height and not at the
    // docked top.
    setBounds ((int) panelX, (int) panelY, (int) panelWidth, (int) panelHeight);
    placeOctaveChooser();
    for (auto* wheel : { pitchWheel.get(), modWheel.get() })
        wheel->setBounds (wheel->homeBounds.toNearestInt());
    pad->layoutKeys (1.0f);
    velocityIndicator->scale = 1.0f;
    velocityIndicator->setBounds (velocityIndicator->homeBounds());
}

void KeyBrd::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff111111));
    g.setColour (juce::Colours::black);

    const auto scaled = [this] (int value) { return (int) ((float) value * scale); };

    // The 1024 × 24 source is stretched to the scaled width and the scaled 20-pixel strip height.
    g.drawImage (topStripPicture, 0, 0, (int) ((float) getWidth() * scale), scaled (topStripHeight), 0, 0, 1024, 24);

    // The wells sit just behind the wheels' home rectangles, at x 86 and 136.
    for (int wellX : { 85, 135 })
        g.drawImage (wheelWellPicture, scaled (wellX), scaled (43), scaled (43), scaled (116),
                     0, 0, wheelWellPicture.getWidth(), wheelWellPicture.getHeight());
}

// Slid below its floor, the panel passes behind the footer: what lies lower
// is neither seen nor pressed.
void KeyBrd::paintOverChildren (juce::Graphics& g)
{
    // For example, with dockBottom 706 and the panel dragged to top 600, the floor is at 106
    // within the panel, and rows 106 to 171 are covered.
    const int floorInPanel = dockBottom - getY();

    if (floorInPanel < getHeight())
    {
        g.setColour (juce::Colour (0xff191919));
        g.fillRect (0, floorInPanel, getWidth(), getHeight() - floorInPanel);
    }
}

bool KeyBrd::hitTest (int, int y)
{
    // Points at or below the floor miss the panel, so clicks there reach whatever lies beneath it.
    return y < dockBottom - getY();
}

void KeyBrd::mouseMove (const juce::MouseEvent& e)
{
    const bool inTopStrip = e.y <= topStripHeight - 1;
    // The screw square inside the top strip keeps the normal cursor.
    const bool onScrew = (float) e.x > 10.0f * scale && (float) e.x < 19.0f * scale
                            && (float) e.y > 7.0f * scale && (float) e.y < 16.0f * scale;

    setMouseCursor (inTopStrip && ! onScrew ? juce::MouseCursor::UpDownResizeCursor
                                                  : juce::MouseCursor::NormalCursor);
}

// The panel keeps its layer: raised on a press it would cover the footer
// below its floor and the dialogs over it.
void KeyBrd::mouseDown (const juce::MouseEvent& e)
{
    dragging = false;
    pressX = getX();
    // pressX keeps the panel's x for the whole drag, and pressY is the grab offset within the
    // panel.
    pressY = e.y;
    dragging = e.y <= topStripHeight - 1;
}

void KeyBrd::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging)
        return;

    // The handle stays above the floor (the bottom the editor docked the panel
    // at, above the footer) and inside the window, whatever its size, so that
    // the panel can always be slid back up.
    const int floor = juce::jmin (getParentHeight(), dockBottom);
    const int lowestTop = floor - (int) ((float) topStripHeight * scale);

    // e.y + getY() is the pointer's y in the parent, so the grab point stays under the pointer.
    int top = e.y + getY() - pressY;
    // At scale 1 with a floor of 706, any top below 656 snaps to 686, which leaves only the
    // 20-pixel strip showing.
    if ((float) top > (float) floor - (float) snapDistance * scale)
        top = lowestTop;
    // The upper limit is applied last, so it wins if the window is too short for both limits.
    top = juce::jmax (highestHandleTop, top);

    // The new top is also stored as panelY, so restoreHomeLayout keeps it.
    panelY = (float) top;
    setBounds (pressX, top, getWidth(), getHeight());
}
