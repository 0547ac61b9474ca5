#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A mixer slot for one channel's program: in row mode its number and its name
// on two lines, in strip mode its category. A click reports the channel to the
// slot's owner (code 12, type 11: open the program page of that channel).
class NameSlot : public juce::Component,
                 public juce::ChangeBroadcaster
{
public:
    enum Mode { rowMode = 0, stripMode = 1 };

    NameSlot (int mode, int channel);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}

    // Splits a program name onto the slot's two lines: at its first space, or at
    // the second when the first comes too early. The name's last character,
    // normally a padding blank, is left off the second line.
    void fitText (const juce::String& name);

    static constexpr int rowWidth = 58, rowHeight = 44, stripHeight = 18;

    int channel = 0;
    juce::String categoryText { "Piano" };
    juce::String numberText { "BS1:0001" };
    juce::Array<juce::uint64> eventQueue;
    int mode = rowMode;
    bool pressed = false;
    juce::Colour numberColour { 0xffffffff }, nameColour { 0xffd3ecf0 }, categoryColour { 0xffd3ecf0 };
    juce::String nameLine1, nameLine2;
    juce::Image stripPicture, rowPicture;

private:
    void paintRow (juce::Graphics&);
    void paintStrip (juce::Graphics&);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NameSlot)
};
