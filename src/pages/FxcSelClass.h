#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "kit/KitEvents.h"
#include "kit/LCD_Comp.h"
#include "kit/StsBut.h"
#include "kit/StsGrid.h"

class MidiCntrState;

// The FX chain page of one FX slot of one channel (slot 0 Insert, 3 AUX 1,
// 6 AUX 2): the list of the FX chain store, narrowed by effect category or
// showing every chain, a keypad to type a chain number, "-" and "+" steps,
// SELECT NONE, CLOSE, and the display of the slot's chain with a caption
// naming channel and slot. The page never applies a chain: the list's words
// (14 a chain shown, 7 a chain chosen, SELECT NONE a 7 with chain 0) and
// CLOSE's close request (13) go into eventQueue for the editor, which reads
// and empties it after each change message. Message thread only.
class FxcSelClass : public juce::Component,
                    public juce::ChangeListener,
                    public stsbutListener,
                    public juce::ChangeBroadcaster
{
public:
    static constexpr int pageCode = 117;
    static constexpr int frameWidth = 1010, frameHeight = 640;
    static constexpr int lcdWidth = 212, lcdHeight = 103;
    static constexpr int backdropWidth = 280, backdropHeight = 150;
    static constexpr int allId = 200, firstCategoryId = 100;
    static constexpr int chosenCode = 7, closeCode = 13;

    explicit FxcSelClass (MidiCntrState& controller);
    ~FxcSelClass() override;

    // A new list of every non-empty chain for the slot of the channel, its
    // words carrying the slot as their type; the list is placed by showForSlot.
    void listChains (int channel, int slot);

    // Sets the page up for the slot, with the slot's current chain on the
    // display, and shows it at (x, y, w, h) in front of its siblings. The page
    // code is recorded when another page was the current one.
    void showForSlot (int channel, int slot, int x, int y, int w, int h, int chainId);

    // Records the slot's chain and, when channel and slot are the page's,
    // shows the chain and the caption on the display.
    void updateCaption (int channel, int slot, int chainId);

    // "Ch. n   Insert", "   AUX 1" or "   AUX 2" for a channel 0..15 and a
    // slot; empty for any other slot.
    static juce::String slotCaption (int channel, int slot);

    // The category list a button shows, by its caption: "Reverb" .. "Guitar"
    // lists 0..15, any other caption the EQ list.
    static int categoryListOfCaption (const juce::String& caption);

    int frameX() const noexcept { return frame.getX(); }

    void mouseDown (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override {}
    void paint (juce::Graphics&) override;
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void stsbutClicked (StsBut* source, int id) override;

    MidiCntrState& controller;
    std::unique_ptr<StsGrid> grid;
    std::unique_ptr<LCD_Comp> lcd;
    juce::OwnedArray<StsBut> keypadButtons;     // "1" .. "9", "Clear", "0", "Enter", "+", "-"
    juce::OwnedArray<StsBut> categoryButtons;   // "------", the 17 categories, "ALL"
    std::unique_ptr<StsBut> closeButton, selectNoneButton;
    int highlightedCategory = 0;
    juce::Array<juce::uint64> eventQueue;
    bool shown = false;
    int channel = 0, slot = 0, chainId = 0;
    juce::Rectangle<int> frame, gridBox;
    juce::Point<int> lcdBackdrop;

private:
    void buildButtons();
    std::unique_ptr<StsBut> makeButton (const juce::String& caption, int id, juce::Rectangle<int> home, float fontHeight,
                                        bool listened);
    void placeButton (StsBut& button);
    void placeCloseButton();
    void recordPage();
    void pressCategory (int index, int id);
    void pressKeypad (int id);
    void selectNone();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxcSelClass)
};
