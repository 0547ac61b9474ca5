#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "kit/KitEvents.h"

class VelmarAudioProcessor;

// The kit's many-styled parameter control: list bar, lamps, knob, fader,
// switch button, drawbar, name plate and toggle tab. It never applies a value
// itself: every gesture proposes one to the listeners as a KitEventWord
// (index = id, type = group, channel), and a listener that accepts sets the
// value and its display text with setValueAndText.
class StsCont : public juce::Component
{
public:
    enum Style
    {
        noStyle = -1,
        listBar = 0,
        lampRight = 1,     // lamp with its caption to the right
        knob = 3,
        fader = 4,
        switchButton = 13,
        drawbar = 77,
        lampBelow = 101,   // lamp with its caption below
        namePlate = 202,
        toggleTab = 203
    };

    explicit StsCont (VelmarAudioProcessor* processor);
    ~StsCont() override;

    // Gives the control its id, caption, place, range and style; the value goes
    // just below the range (nothing shown as set) and the text is emptied until
    // the owner sets them. The style's colours replace whatever was set before.
    void setup (int id, const juce::String& caption, int x, int y, int w, int h, int min, int max, int style);

    // Clamps the value into the range, shows it with the text; reports nothing.
    void setValueAndText (int newValue, const juce::String& text);

    // Keeps the part of the owner's picture behind the control, so the control
    // can repaint itself alone.
    void grabBackground (const juce::Image& ownerPicture);

    void addListener (StsContListener* listener) { listeners.add (listener); }

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;

    VelmarAudioProcessor* const processor;

    bool reportsHover = false;
    int id = 0;
    int group = 0;
    int channel = 0;
    int value = -9;
    int pendingValue = 0;
    int minValue = 0, maxValue = 0;
    int style = noStyle;
    int accent = 0;              // 1: the switch button's second on-colour
    bool knobStrip = false;      // false strip A, true strip B
    int width = 0, height = 0;
    juce::Image image1, image2, image3;
    juce::StringArray valueLabels;   // the toggle tab's text of each value
    juce::String caption;
    bool hasCaption = false;
    juce::String buttonText;
    juce::String valueText;
    juce::Colour captionColour, valueColour;
    juce::Image background;
    bool hasBackground = false;
    int knobFrame = 0;
    int sliderPos = 1;
    float step = 1.0f;
    int capLength = 0;
    int pressX = 0, pressY = 0;
    int dragStartValue = 0;
    bool dragging = false, armed = false;

    static constexpr juce::uint32 defaultCaptionColour = 0xddffffff;
    static constexpr juce::uint32 defaultValueColour = 0xffffffff;

private:
    void loadStyle();
    int clamped (int v) const noexcept { return juce::jlimit (minValue, juce::jmax (minValue, maxValue), v); }

    // Calls the listeners with a word of this control; false once a listener
    // has deleted the control, and then nothing of it may be touched.
    bool notify (int code, int wordValue);

    // A proposal of a gesture: kept as pending and reported when it differs from the value.
    bool propose (int code, int proposal);

    void toggleLamp();

    KitListenerArray<StsContListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StsCont)
};
