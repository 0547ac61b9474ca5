#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

// A bar that edits one value of the instrument directly, by its address in the
// instrument's control sequence. A gesture applies the value to the control at
// once, sends the edit and then queues code 17 for the owner, who reads and
// empties `events` in its change callback.
class BrnCont : public juce::Component,
                public juce::ChangeBroadcaster,
                public juce::Timer
{
public:
    enum Style
    {
        listBar = 0,     // releases cycle a short range or open the value menu
        stepperBar = 50, // drags, wheels and the arrows at its end step the value
        plainBar = 54    // a release reports code 18
    };

    static constexpr int stepperArrowWidth = 14, stepperFaceHeight = 16;

    // The owner's words: a value changed (index id, type group, the channel, the value).
    static constexpr int changedCode = 17;

    explicit BrnCont (MidiCntrState* controller);
    ~BrnCont() override;

    // Places the control and gives it its style's colour and pictures. The owner
    // sets the range first: the colour and the drag step follow from it.
    void setup (int x, int y, int w, int h, int style);

    // Shows a value that came from elsewhere: no report, no edit.
    void setValueQuietly (int newValue);

    // Sets the value and, changed or not, reports it and sends the edit.
    void setValue (int newValue);

    void queueChange();
    void postCommand (int code, int index, int typeAndChannel);

    // The edit to the instrument, unless the control has no edit kind.
    void sendEdit();

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;

    // A held stepper arrow steps on.
    void timerCallback() override;

    MidiCntrState* const controller;
    juce::Array<juce::uint64> events;

    juce::uint8 id = 0;
    juce::uint16 group = 0;
    juce::uint8 channel = 0;
    juce::uint8 kind = 0;          // 0: no edit is sent
    juce::uint8 part = 0;
    int addressA = 0, addressB = 0, addressC = 0;
    int value = 0;
    int minValue = 0, maxValue = 0;
    int format = 0;
    int style = listBar;
    float dragPixelsPerStep = 1.0f;
    bool broadcastOnly = false;    // a press only tells the owner
    juce::String caption;
    juce::Colour valueColour { 0xfffcfcfc };
    float valueFontHeight = 13.0f;
    int fontStyle = 0;
    juce::Justification justification = juce::Justification::centred;   // of the value text
    juce::Image image1, image2, image3;
    int width = 0;
    int pressX = 0, pressY = 0;
    int dragStartValue = 0;
    bool dragging = false, armed = false;
    int arrowStep = 0;             // +1 or -1 while a stepper's arrow is held

private:
    int clamped (int v) const noexcept { return juce::jlimit (minValue, juce::jmax (minValue, maxValue), v); }

    // Clamps, stores and repaints a value that differs from the current one; says whether it did.
    bool showValue (int newValue);

    // A gesture's value: applied, reported and sent only when it changes.
    void setFromGesture (int newValue);
    void cycle();
    void chooseFromMenu();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrnCont)
};
