/*
 * Turns mouse gestures on a parameter control into proposed values for its listeners. setup stores
 * the range and style, loadStyle picks the style's pictures and pixel steps, the mouse handlers
 * work out a proposal (through StsContScale for knob, fader and drawbar), and notify packs it with
 * a code into a KitEventWord. Outside setup, the value changes only through setValueAndText, which
 * also moves the fader cap or the knob frame. A listener may delete the control, so no handler
 * touches a member after a notify that returns false.
 */
#include "kit/StsCont.h"
#include "kit/BuiltInPicture.h"

#include "BinaryData.h"
#include "core/VelmarAudioProcessor.h"
#include "kit/StsContScale.h"

StsCont::StsCont (VelmarAudioProcessor* owningProcessor)
    : processor (owningProcessor),
      captionColour (defaultCaptionColour),
      valueColour (defaultValueColour)
{
}

StsCont::~StsCont() = default;

void StsCont::setup (int newId, const juce::String& newCaption, int x, int y, int w, int h, int min, int max, int newStyle)
{
    id = newId;
    caption = newCaption;
    width = w;
    height = h;
    minValue = min;
    maxValue = max;
    value = min - 1;
    valueText.clear();
    hasCaption = caption.isNotEmpty();

    captionColour = juce::Colour (defaultCaptionColour);
    valueColour = juce::Colour (defaultValueColour);

    if (newStyle == listBar)
        valueColour = juce::Colour (0xfffcfcfc);
    else if (newStyle == toggleTab)
        captionColour = juce::Colour (0xff555555), valueColour = juce::Colour (0xff6e6e6e);

    setBounds (x, y, w, h);
    // Style is set just before loadStyle, which switches on it. The range was stored above because
    // the fader and drawbar steps and the first cap position come from it.
    style = newStyle;
    loadStyle();
}

void StsCont::loadStyle()
{
    auto& skin = processor->controller.stsResor;
    // The previous style's pictures are dropped, so a style that loads none keeps none.
    image1 = image2 = image3 = {};

    switch (style)
    {
        case listBar:
            image1 = skin.listBar;
            image2 = skin.listCap;
            image3 = skin.listGloss;
            break;

        case lampRight:
        case lampBelow:
            image1 = builtInPicture (BinaryData::lamp_off_png, BinaryData::lamp_off_pngSize);
            image2 = builtInPicture (BinaryData::lamp_on_png, BinaryData::lamp_on_pngSize);
            break;

        case knob:
            knobFrame = 0;
            step = (float) StsContScale::span (minValue, maxValue);
            break;

        case fader:
            capLength = 13;
            step = StsContScale::faderStep (minValue, maxValue);
            // With min 0 and max 137 the step is 1.0, and the cap starts at (137 - 0) / 1 + 1 =
            // 138, the bottom position for the minimum.
            sliderPos = StsContScale::faderCapTop (minValue, maxValue, step);
            break;

        case drawbar:
            capLength = 41;
            step = StsContScale::drawbarStep (minValue, maxValue);
            break;

        case namePlate:
            image1 = builtInPicture (BinaryData::name_plate_png, BinaryData::name_plate_pngSize);
            break;

        case toggleTab:
            image1 = builtInPicture (BinaryData::toggle_tab_png, BinaryData::toggle_tab_pngSize);
            image2 = builtInPicture (BinaryData::toggle_tab_pressed_png, BinaryData::toggle_tab_pressed_pngSize);
            break;

        default:
            break;
    }
}

void StsCont::setValueAndText (int newValue, const juce::String& text)
{
    value = clamped (newValue);

    // Only the fader and the knob keep a position derived from the value; the other styles paint
    // straight from value.
    if (style == fader)
        sliderPos = StsContScale::faderCapTop (value, maxValue, step);
    else if (style == knob)
        knobFrame = StsContScale::knobFrame (value, minValue, maxValue);

    valueText = text;
    repaint();
}

void StsCont::grabBackground (const juce::Image& ownerPicture)
{
    const int w = getWidth(), h = getHeight();

    // A control with no area has nothing to copy, and hasBackground keeps its earlier state.
    if (w <= 0 || h <= 0)
        return;

    setOpaque (true);
    background = juce::Image (juce::Image::ARGB, w, h, true);
    juce::Graphics g (background);
    g.drawImage (ownerPicture, 0, 0, w, h, getX(), getY(), w, h);
    hasBackground = true;
}

bool StsCont::notify (int code, int wordValue)
{
    const auto word = KitEventWord::make (code, id, group, channel, wordValue);
    // The SafePointer turns null when a listener deletes the control. The lambda's result lets the
    // listener array go on only while the control still exists.
    const juce::Component::SafePointer<StsCont> self (this);

    return listeners.callInReverseWhileAlive ([&] (StsContListener& listener)
    {
        listener.stsContChanged (this, word);
        return self != nullptr;
    });
}

bool StsCont::propose (int code, int proposal)
{
    pendingValue = clamped (proposal);
    // With range 0..10 and value 10, a proposal of 12 clamps to 10 and equals the value, so
    // nothing is reported and dragging past an end stays quiet.
    return pendingValue == value || notify (code, pendingValue);
}

void StsCont::mouseEnter (const juce::MouseEvent&)
{
    if (reportsHover)
        notify (2, 0);
}

void StsCont::mouseExit (const juce::MouseEvent&)
{
    if (reportsHover)
        notify (3, 0);
}

void StsCont::toggleLamp()
{
    pendingValue = value == 0 ? 1 : 0;

    if (! notify (6, pendingValue))
        return;

    // The lamp is armed only after a notify the control survived, so mouseUp repaints it after the
    // release.
    armed = true;
    repaint();
}

void StsCont::mouseDown (const juce::MouseEvent& e)
{
    const int x = e.getPosition().x, y = e.getPosition().y;
    pressX = x;
    pressY = y;

    switch (style)
    {
        case listBar:
            if (y > 10)
                armed = true;
            break;

        case lampRight:
            if (x < 25)
                toggleLamp();
            break;

        case lampBelow:
        {
            // The lamp is 20 pixels wide and centred. With width 60, left is 20, and x from 21 to
            // 39 toggles it.
            const int left = (width - 20) / 2;

            if (x > left && x < left + 20)
                toggleLamp();
            break;
        }

        case knob:
            dragging = true;
            dragStartValue = value;
            break;

        case fader:
        case drawbar:
            dragging = true;
            dragStartValue = value;
            repaint();
            break;

        case switchButton:
            // From the minimum it proposes the maximum, and from any other value the minimum. With
            // range 0..3 and value 2, it proposes 0.
            pendingValue = value == minValue ? maxValue : minValue;

            if (! notify (6, pendingValue))
                return;

            armed = true;
            repaint();
            break;

        case toggleTab:
            armed = true;
            repaint();
            break;

        default:
            break;
    }
}

void StsCont::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging)
        return;

    const int x = e.getPosition().x, y = e.getPosition().y;

    // The knob works from the distance moved since the press, while the fader and drawbar work
    // from the pointer's height alone. Each proposal is reported with code 1.
    if (style == knob)
        propose (1, StsContScale::knobProposal (dragStartValue, x - pressX, y - pressY, maxValue));
    else if (style == fader)
        propose (1, StsContScale::faderProposal (y, maxValue, step, hasCaption));
    else if (style == drawbar)
        propose (1, StsContScale::drawbarProposal (y, maxValue, step));
}

void StsCont::mouseUp (const juce::MouseEvent& e)
{
    const bool wasArmed = armed;
    // Both flags are cleared before any listener is called, since a notify below may delete the
    // control.
    dragging = armed = false;

    if (! wasArmed)
        return;

    switch (style)
    {
        case listBar:
            // A bar armed by its press reports its current value with code 4 only if released
            // below y 13.
            if (e.getPosition().y > 13)
                notify (4, value);
            break;

        case lampRight:
        case lampBelow:
        case switchButton:
            repaint();
            break;

        case toggleTab:
            // Steps to the next value and wraps: with range 0..2, 0 goes to 1, 1 to 2, and 2 back
            // to 0.
            pendingValue = value >= maxValue ? minValue : value + 1;

            // Repaints only if the control survived, which drops the pressed picture.
            if (notify (7, pendingValue))
                repaint();
            break;

        default:
            break;
    }
}

void StsCont::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // Each wheel event moves one unit with code 7, whatever the size of the delta; a zero delta
    // proposes nothing.
    if (wheel.deltaY > 0)
        propose (7, value + 1);
    else if (wheel.deltaY < 0)
        propose (7, value - 1);
}
