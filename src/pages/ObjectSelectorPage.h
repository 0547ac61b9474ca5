#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "kit/BigKnob.h"
#include "kit/KitEvents.h"
#include "kit/LCD_Comp.h"
#include "kit/StsBut.h"
#include "kit/StsGrid.h"

class MidiCntrState;

// What sets one selector page apart from its sisters.
struct SelectorPageKind
{
    int pageCode;          // the EditorCode the page records when it is shown
    int selectorType;      // its PageObjectType
    int storeType;         // the ObjectTypeCode of the store it lists
    int listObjectType;    // the type its list's words carry
    int lcdX, lcdY;        // the display's place in the frame
    int firstFilterId;     // 25 lists nothing; 0 lists the IDs below 4096
    bool hasLibraryButton; // LIBRARY, left of the frame where nobody sees it
    int parkX;             // where the editor parks the closed page, at y -3000
};

// The page that lets the user pick one object of a store: the store's list, a
// keypad whose number the small display echoes and "Enter" selects, a data
// knob and two step buttons that move the selection, a caption-less filter
// and "ALL", and "OK". It never talks to the instrument: the list's words and
// OK's close request (code 13) go into eventQueue, announced by a change
// message, for the editor to take. The editor builds the page once, opens it
// (openFor, then showAt) and parks it when it closes. Message thread only.
class ObjectSelectorPage : public juce::Component,
                           public juce::ChangeListener,
                           public stsbutListener,
                           public juce::ChangeBroadcaster
{
public:
    static constexpr int frameWidth = 950, frameHeight = 598;
    static constexpr int buttonFaceHeight = 20;
    static constexpr int allId = 200;

    ObjectSelectorPage (MidiCntrState& controller, const SelectorPageKind& kind);

    // Everything an opening gives the page before it is shown: a new list of
    // the store (on this channel) with the object selected without sending,
    // the filters shown with the one lit before still lit, a cleared display.
    void openFor (int channel, int objectId);

    // Shows the page at these bounds, in front of its siblings, with the frame
    // centred in the width and every child at its place in the frame. Records
    // the page's code unless it is the current page already (a new layout).
    void showAt (int x, int y, int w, int h);

    // Where the frame's left edge lies in a page of width w.
    static int frameXFor (int w) noexcept { return (w - frameWidth) / 2; }

    void mouseDown (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override {}
    void paint (juce::Graphics&) override;
    void resized() override {}
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void stsbutClicked (StsBut* source, int id) override;

    MidiCntrState& controller;
    const SelectorPageKind& kind;
    int selectorType = 0;

    std::unique_ptr<StsGrid> grid;
    std::unique_ptr<LCD_Comp> lcd;
    std::unique_ptr<BigKnob> knob;
    std::unique_ptr<StsBut> editButton, libraryButton, okButton;
    juce::OwnedArray<StsBut> keypadButtons;   // "1".."9", "Clear", "0", "Enter", step up, step down
    juce::OwnedArray<StsBut> filterButtons;   // the caption-less filter, "ALL"
    int litFilterIndex = 0;

    juce::Array<juce::uint64> eventQueue;
    bool shown = false;
    juce::Rectangle<int> savedBounds;
    juce::Rectangle<int> frame, gridBox, lcdBackdrop;

private:
    void buildKeypad();
    void buildFilters();
    void replaceGrid();
    void placeButtons();
    void pressFilter (int index);
    juce::Array<StsBut*> commandButtons() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ObjectSelectorPage)
};
