#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "kit/StsBut.h"
#include "kit/StsGrid.h"

class MidiCntrState;

// The program browser that the program page lays over itself: the program
// list, the bank and category filters, a keypad with "Clear" and "Enter",
// "-" and "+" steps, and CLOSE. It only builds, places and paints them; the
// page listens to every button and to the list and applies their rules.
class ProgPanel : public juce::Component
{
public:
    explicit ProgPanel (MidiCntrState* controller);
    ~ProgPanel() override;

    // Shows the browser over the whole owner, in front, with its buttons at
    // home, and records page 122.
    void showPanel (int channel, int width, int height);

    void mouseDown (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override {}
    void paint (juce::Graphics&) override;
    void resized() override;

    // The browser's list filter as its owner last asked for it.
    void fillList (int mode, int arg);

    // Neither a bank nor a category button stays lit.
    void switchOffHighlights();

    // One filter lit, and the list filtered by it: a bank (FACTORY, USER,
    // ALL) or a category button.
    void showBank (int bankIndex);
    void showCategory (int category);

    MidiCntrState* const controller;
    bool shown = false;
    int channel = 0;
    juce::OwnedArray<StsBut> bankButtons;       // FACTORY, USER, ALL
    juce::OwnedArray<StsBut> categoryButtons;   // index = category 0..14
    juce::OwnedArray<StsBut> keypadButtons;
    std::unique_ptr<StsGrid> programList;
    int selectedBank = 0;
    int selectedCategory = 0;
    int filterMode = 0, filterArg = 0;
    std::unique_ptr<StsBut> closeButton;
    const int objectType;

    enum BankButton { factory = 0, user = 1, all = 2 };
    static constexpr int allId = 200, firstCategoryId = 100;
    static constexpr int clearId = 99, enterId = 100, stepDownId = 200, stepUpId = 201;
    static constexpr int buttonFaceHeight = 20;

    static juce::Rectangle<int> listBounds() { return { 30, 26, 274, 510 }; }

private:
    void placeButtons();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProgPanel)
};
