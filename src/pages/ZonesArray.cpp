/*
 * Builds a table of key-zone rows and keeps each row's controls in step with one another. Every
 * row is made up front: a cover, low-key and high-key steppers, a program assign bar, a hidden
 * status holder and a key strip. The controls are held in parallel arrays indexed by row.
 * changeListenerCallback finds which row a broadcaster belongs to and routes the change to that
 * row's handler. showZones loads values quietly, hides unused rows, and moves covers over rows
 * whose status is not active.
 */
#include "pages/ZonesArray.h"
#include "kit/BuiltInPicture.h"

#include "BinaryData.h"
#include "kit/KitFont.h"

namespace
{
    // The instrument's address of a zone edit: kind 5 in group 43, the zone as part.
    constexpr int zoneEditKind = 5, zoneEditGroup = 43;
    // Each value is the addressC of one control, the only address field that differs between a
    // row's controls.
    constexpr int programAddress = 14, lowKeyAddress = 15, highKeyAddress = 16, statusAddress = 0;

    constexpr int noteFormat = 777, programFormat = 2100, statusFormat = 327;
    // Status runs from 1 to 2 and starts at 1; only a status of 2 leaves a row uncovered.
    constexpr int active = 2;
    constexpr float keyDragPixelsPerStep = 3.0f;

    const juce::Colour tableColour (0xff161616);
    const juce::Colour rowNumberColour (0xffdddddd);
    // Covers wait here, off the component's top-left corner, rather than being hidden. Once a
    // cover has been shown, it stays visible and is only moved.
    const juce::Rectangle<int> parkedCover (-10, -10, 5, 5);
}

ZonesArray::ZonesArray (MidiCntrState* owningController) : controller (owningController)
{
    for (int r = 0; r < rowCount; ++r)
        buildRow (r);

    // Until showZones runs, paint numbers just the first row.
    zoneCount = 1;
}

ZonesArray::~ZonesArray()
{
    // Unregisters from every broadcaster that buildRow listened to. The status holders were never
    // registered. The OwnedArrays delete all of them after this body.
    for (auto* cover : covers)
        cover->removeChangeListener (this);

    for (auto* controls : { &lowKeys, &highKeys, &programAssigns })
        for (auto* c : *controls)
            c->removeChangeListener (this);

    for (auto* strip : keyStrips)
        strip->removeChangeListener (this);
}

// Returns a new control that the caller must add to an OwnedArray. The row becomes its part, and
// addressC picks the zone parameter it edits.
BrnCont* ZonesArray::addEditControl (int row, const juce::String& caption, int id, int format, int min, int max,
                                     int start, int addressC)
{
    auto* c = new BrnCont (controller);
    c->caption = caption;
    c->id = (juce::uint8) id;
    c->group = zoneEditGroup;
    c->channel = 0;
    c->part = (juce::uint8) row;
    c->kind = zoneEditKind;
    c->addressA = 0;
    c->addressB = 0;
    c->addressC = addressC;
    c->minValue = min;
    c->maxValue = max;
    c->value = start;
    c->format = format;
    return c;
}

void ZonesArray::buildRow (int r)
{
    // rowY gives 28 * r + 10, so row 2 sits at y 66.
    const int y = rowY (r);

    // Added before the row's visible controls, so the cover lies beneath them until showZones
    // brings it to the front.
    auto* cover = covers.add (new courtain());
    addChildComponent (cover);
    cover->setBounds (parkedCover);

    auto* low = lowKeys.add (addEditControl (r, "Key Zone Low", 17, noteFormat, 0, 127, 0, lowKeyAddress));
    low->setup (168, y, 36, 18, BrnCont::stepperBar);
    low->dragPixelsPerStep = keyDragPixelsPerStep;

    auto* high = highKeys.add (addEditControl (r, "Key Zone High", 18, noteFormat, 0, 127, 0, highKeyAddress));
    high->setup (552, y, 36, 18, BrnCont::stepperBar);
    high->dragPixelsPerStep = keyDragPixelsPerStep;

    auto* program = programAssigns.add (addEditControl (r, "Program Assign", 93, programFormat, 0, 8191, 0, programAddress));
    program->setup (25, y - 1, 140, 22, BrnCont::plainBar);
    program->image1 = builtInPicture (BinaryData::zone_assign_bar_png, BinaryData::zone_assign_bar_pngSize);
    program->valueColour = juce::Colours::white;
    program->justification = juce::Justification::centred;
    program->fontStyle = juce::Font::bold;

    // Placed at x -100 and added without being made visible, so it never shows and gets no
    // listener.
    auto* status = statuses.add (addEditControl (r, "Status", 2, statusFormat, 1, 2, 1, statusAddress));
    status->setup (-100, y - 1, 80, 18, BrnCont::listBar);

    auto* strip = keyStrips.add (new ZoneKeyClass());
    strip->setBounds (206, y + 1, ZoneKeyClass::stripWidth, ZoneKeyClass::stripHeight);

    for (auto* shown : std::initializer_list<juce::Component*> { program, low, high, strip })
        addAndMakeVisible (shown);

    addChildComponent (status);   // it only holds the zone's status

    for (auto* broadcaster : std::initializer_list<juce::ChangeBroadcaster*> { cover, low, high, program, strip })
        broadcaster->addChangeListener (this);
}

void ZonesArray::paint (juce::Graphics& g)
{
    g.fillAll (tableColour);
    g.setColour (rowNumberColour);
    g.setFont (arialFont (11.0f));

    // With zoneCount 3, this draws "1.", "2." and "3." beside the first three rows.
    for (int r = 0; r < juce::jmin (zoneCount, rowCount); ++r)
        g.drawText (juce::String (r + 1) + ".", numberBox (r), juce::Justification::centredRight, false);
}

void ZonesArray::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // Each branch returns at the first match, so a broadcaster is handled once.
    for (int r = 0; r < rowCount; ++r)
    {
        if (source == lowKeys[r])
            return keyChanged (r, *lowKeys[r], *highKeys[r]);

        if (source == highKeys[r])
            return keyChanged (r, *highKeys[r], *lowKeys[r]);

        if (source == keyStrips[r])
            return stripMoved (r);

        // A program change is not followed by anything else in the table; its queued events are
        // only discarded.
        if (source == programAssigns[r])
            return programAssigns[r]->events.clear();

        if (source == covers[r])
        {
            // A press on a cover is passed on to this table's own listeners.
            sendChangeMessage();
            return repaint();
        }
    }
}

// A key moved onto the other or past it takes the other along, on screen only.
void ZonesArray::keyChanged (int r, BrnCont& moved, BrnCont& other)
{
    moved.events.clear();

    // The test holds whichever key moved, and equality counts. With low 60 and high 64, moving low
    // to 70 sets high to 70; moving high to 50 sets low to 50.
    if (highKeys[r]->value <= lowKeys[r]->value)
        other.setValueQuietly (moved.value);

    showRange (r);
}

// The strip moved the range, or was clicked: both keys go to the instrument, low first.
void ZonesArray::stripMoved (int r)
{
    // Unlike keyChanged, both values are set with setValue. The key controls' event queues are
    // then emptied.
    auto& strip = *keyStrips[r];
    lowKeys[r]->setValue (strip.lowKey);
    highKeys[r]->setValue (strip.highKey);
    lowKeys[r]->events.clear();
    highKeys[r]->events.clear();
}

void ZonesArray::showRange (int r)
{
    auto& strip = *keyStrips[r];
    strip.lowKey = lowKeys[r]->value;
    strip.highKey = highKeys[r]->value;
    strip.repaint();
}

void ZonesArray::showZones (const SetupZones& setup)
{
    // Stored unclamped; shownRows caps it at rowCount.
    zoneCount = setup.count;
    const int shownRows = juce::jmin (zoneCount, rowCount);

    for (int r = 0; r < rowCount; ++r)
    {
        // Rows past the count keep their old values but are hidden.
        const bool inUse = r < shownRows;

        if (inUse)
        {
            const auto& zone = setup.zones[(size_t) r];
            statuses[r]->setValueQuietly (zone.status);
            programAssigns[r]->setValueQuietly (zone.program);
            lowKeys[r]->setValueQuietly (zone.lowKey);
            highKeys[r]->setValueQuietly (zone.highKey);

            auto& strip = *keyStrips[r];
            strip.lowKey = zone.lowKey;
            strip.highKey = zone.highKey;
            strip.repaint();
        }

        for (auto* c : std::initializer_list<juce::Component*> { programAssigns[r], lowKeys[r], highKeys[r], keyStrips[r] })
            c->setVisible (inUse);
    }

    for (int r = 0; r < rowCount; ++r)
    {
        auto& cover = *covers[r];

        // For row 1 the cover lands at (25, 36, 564, 26). Bringing it to the front puts it above
        // that row's controls so it takes their clicks.
        if (r < shownRows && statuses[r]->value != active)
        {
            cover.setBounds (coverBounds (r));
            cover.setVisible (true);
            cover.toFront (false);
        }
        else
        {
            cover.setBounds (parkedCover);
        }
    }

    // Repaints for the row numbers, which depend on zoneCount.
    repaint();
}
