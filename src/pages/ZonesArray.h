#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "kit/BrnCont.h"
#include "kit/ZoneKeyClass.h"
#include "pages/SetupZones.h"
#include "pages/courtain.h"

class MidiCntrState;

// The key-zone table of the setup page: one row per zone of the setup in
// edit, at most 16, with the zone's program, its low and high key and a key
// strip that drags the range. Every edit goes straight to the instrument by
// the row's controls and changes neither the setup in edit nor a host row;
// the table keeps the low key at or below the high key on screen and the
// strip in step with both. A zone that is not active lies under a cover
// that dims it and takes its clicks. Message thread only.
class ZonesArray : public juce::Component,
                   public juce::ChangeListener,
                   public juce::ChangeBroadcaster
{
public:
    static constexpr int rowCount = SetupZones::rowCount;

    explicit ZonesArray (MidiCntrState* controller);
    ~ZonesArray() override;

    // Shows a setup's zones: count, values set quietly, strips, the rows in
    // use and the covers of the zones that are not active.
    void showZones (const SetupZones&);

    void mouseDown (const juce::MouseEvent&) override {}
    void paint (juce::Graphics&) override;
    void resized() override {}
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    static int rowY (int row) noexcept { return 28 * row + 10; }
    static juce::Rectangle<int> coverBounds (int row) { return { 25, 28 * row + 8, 564, 26 }; }
    static juce::Rectangle<int> numberBox (int row) { return { 0, 28 * row + 8, 18, 28 }; }

    MidiCntrState* const controller;
    const juce::Rectangle<int> homeBounds { 290, 174, 670, 460 };
    int zoneCount = 1;
    juce::OwnedArray<courtain> covers;
    juce::OwnedArray<BrnCont> lowKeys, highKeys, programAssigns, statuses;
    juce::OwnedArray<ZoneKeyClass> keyStrips;

private:
    void buildRow (int row);
    BrnCont* addEditControl (int row, const juce::String& caption, int id, int format, int min, int max, int start,
                             int addressC);
    void keyChanged (int row, BrnCont& moved, BrnCont& other);
    void stripMoved (int row);
    void showRange (int row);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZonesArray)
};
