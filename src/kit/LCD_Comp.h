#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "kit/LcdScreen.h"

// The display that imitates the instrument's screen at the head of the object
// pages: the object's number, its name and up to three more lines; on the
// program page also a picture of the program's family. It is a button with
// three areas too: a press stores the area's code in lastArea (a release
// stores 506) and sends a change message. Kinds: LcdScreen::Kind.
class LCD_Comp : public juce::Component,
                 public juce::ChangeBroadcaster
{
public:
    // The small kind takes its own 216 x 48; the others take w x h with the
    // screen centred in them.
    LCD_Comp (int type, int w, int h);

    // Also ends a number entry in progress.
    void setContents (int number, int category, int subType, const juce::String& line1, const juce::String& line2,
                      const juce::String& line3, const juce::String& line4);
    void setNumber (int number);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}

    const int type;
    int number = 0;
    juce::String numberText;
    int category = 0, subType = 0;
    juce::String line1, line2, line3, line4;
    bool entryActive = false;
    juce::String entryText;
    int entryNumber = 0;
    int lastArea = 0;
    // Every press counts here too: a release right behind a press rewrites
    // lastArea before a busy message thread delivers the press's message.
    int pressCount = 0;
    // The presses among them made with the right button or with control held.
    int contextPressCount = 0;
    // The area of the last press, which the release leaves as it is.
    int pressArea = 0;
    const int width, height;
    int screenX = 0, screenY = 0;
    juce::Image sheet, smallScreen;

private:
    void storeNumber (int newNumber);
    const juce::String& entryOrNumber() const { return entryActive ? entryText : numberText; }
    void paintSmall (juce::Graphics&);
    void paintScreen (juce::Graphics&);
    void paintPictureCell (juce::Graphics&, juce::Point<int> cell);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LCD_Comp)
};
