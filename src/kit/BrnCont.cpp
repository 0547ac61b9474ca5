/*
 * A bar that edits one instrument value in one of three styles. Gestures (drag, wheel, arrows,
 * cycling) go through setFromGesture, which reports and edits only when showValue finds a change.
 * setValue always reports, and setValueQuietly only shows. A report appends a word to events and
 * sends a change message, and an edit goes to the controller's control sequence when kind is
 * non-zero. A held stepper arrow repeats through the Timer base, paced by ArrowRepeat.
 */
#include "kit/BrnCont.h"
#include "kit/ArrowRepeat.h"
#include "kit/BuiltInPicture.h"

#include <cmath>

#include "BinaryData.h"
#include "core/MidiCntrState.h"
#include "kit/KitEvents.h"

BrnCont::BrnCont (MidiCntrState* owningController) : controller (owningController) {}

BrnCont::~BrnCont() = default;

void BrnCont::setup (int x, int y, int w, int h, int newStyle)
{
    width = w;
    style = newStyle;

    // Ranges of four values or fewer get the greyer text: those bars cycle instead of dragging.
    if (style == stepperBar)
        valueColour = juce::Colour (maxValue - minValue < 4 ? 0xffeeeeee : 0xffdadada);
    else
        valueColour = juce::Colour (0xfffcfcfc);

    // Short ranges take 15 px of drag per step so a small movement does not skip values; longer
    // ranges keep the 1 px default.
    if (maxValue <= 14)
        dragPixelsPerStep = 15.0f;

    const auto& skin = controller->stsResor;

    if (style == stepperBar)
    {
        image1 = builtInPicture (BinaryData::stepper_bar_png, BinaryData::stepper_bar_pngSize);
        image2 = builtInPicture (BinaryData::stepper_cap_png, BinaryData::stepper_cap_pngSize);
    }
    else
    {
        // List and plain bars take their bar and cap pictures from the controller's stsResor;
        // every style gets its gloss from there.
        image1 = skin.listBar;
        image2 = skin.listCap;
    }

    image3 = skin.listGloss;
    setBounds (x, y, w, h);
}

bool BrnCont::showValue (int newValue)
{
    // clamped uses jmax, so an inverted range (max below min) pins every value to minValue.
    newValue = clamped (newValue);

    if (newValue == value)
        return false;

    value = newValue;
    repaint();
    return true;
}

void BrnCont::setValueQuietly (int newValue)
{
    showValue (newValue);
}

void BrnCont::setValue (int newValue)
{
    setValueQuietly (newValue);
    queueChange();
    sendEdit();
}

void BrnCont::queueChange()
{
    events.add (KitEventWord::make (changedCode, id, group, channel, value));
    sendChangeMessage();
}

void BrnCont::postCommand (int code, int index, int typeAndChannel)
{
    // Example: typeAndChannel 0x35 becomes type 3 and channel 5, with value 0.
    events.add (KitEventWord::make (code, index, typeAndChannel >> 4, typeAndChannel & 0xF, 0));
    sendChangeMessage();
}

void BrnCont::sendEdit()
{
    if (kind != 0)
        controller->sendControlSequence (0, kind, channel, part, (juce::uint8) addressA, (juce::uint8) addressB,
                                         (juce::uint8) addressC, value);
}

void BrnCont::setFromGesture (int newValue)
{
    if (showValue (newValue))
    {
        queueChange();
        sendEdit();
    }
}

void BrnCont::cycle()
{
    // Example for range 0..2: 0 gives 1, 1 gives 2, 2 wraps to 0.
    if (value == minValue)
        setFromGesture (minValue + 1);
    else if (value < maxValue)
        setFromGesture (value + 1);
    else
        setFromGesture (minValue);

    repaint();
}

void BrnCont::chooseFromMenu()
{
    const juce::Component::SafePointer<BrnCont> self (this);
    // The menu call blocks until the user chooses or dismisses it.
    const int chosen = controller->objects.chooseParameterValue (format, minValue, maxValue);

    // The host may have closed the editor, and this control with it, while the menu was open.
    if (self == nullptr)
        return;

    // A dismissal gives a negative number; so would a negative value, which no list bar offers.
    if (chosen < 0)
        return;

    showValue (chosen);
    queueChange();   // also when unchanged: the owner acts on the choice
}

void BrnCont::mouseDown (const juce::MouseEvent& e)
{
    if (broadcastOnly)
    {
        // A broadcast-only bar queues no event word; the owner sees only the change message.
        sendChangeMessage();
        return;
    }

    pressX = e.getPosition().x;
    pressY = e.getPosition().y;

    if (style == listBar)
    {
        armed = true;
    }
    else if (style == stepperBar)
    {
        // The arrows at the right end: up above the middle, down below it.
        if (maxValue - minValue > 3 && pressX >= width - stepperArrowWidth)
        {
            // The face is 16 high, so a press with y < 8 steps up and the rest steps down.
            arrowStep = pressY < stepperFaceHeight / 2 ? 1 : -1;
            setFromGesture (value + arrowStep);
            // The first step is already taken here; the timer only supplies repeats.
            ArrowRepeat::start (*this);
        }
        else if (maxValue - minValue > 3)
        {
            dragging = true;
            // Drags measure from the press point and this value, so each move sets an offset from
            // the start instead of accumulating steps.
            dragStartValue = value;
            repaint();
        }
        else
        {
            // Short-range steppers cycle on the press itself, not on release.
            cycle();
        }
    }
    else if (style == plainBar)
    {
        armed = true;

        if (pressY > 10)
            repaint();
    }
}

void BrnCont::mouseDrag (const juce::MouseEvent& e)
{
    if (broadcastOnly || style != stepperBar || ! dragging)
        return;

    const float dx = (float) (e.getPosition().x - pressX), dy = (float) (e.getPosition().y - pressY);
    const float s = dragPixelsPerStep;
    // Upward and rightward movement both raise the value. Example: 15 px per step, 31 px up and 16
    // px right gives start + 2 + 1.
    setFromGesture (dragStartValue - (int) std::trunc (dy / s) - (int) std::trunc (-dx / s));
}

void BrnCont::mouseUp (const juce::MouseEvent&)
{
    if (broadcastOnly)
        return;

    const bool wasArmed = armed;
    // The state is cleared before the armed check, so a released arrow or drag always stops,
    // whatever the style.
    dragging = armed = false;
    arrowStep = 0;
    stopTimer();

    if (! wasArmed)
        return;

    if (style == listBar)
    {
        if (maxValue - minValue <= 3)
            cycle();
        else
            chooseFromMenu();
    }
    else if (style == plainBar)
    {
        // The channel is passed as typeAndChannel, so its upper four bits land in the word's type
        // field.
        postCommand (18, id, channel);
    }
}

void BrnCont::timerCallback()
{
    // arrowStep is 0 once the arrow is released.
    if (arrowStep == 0)
        return stopTimer();

    setFromGesture (value + arrowStep);
    ArrowRepeat::keepPace (*this);
}

void BrnCont::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // Each wheel event moves one step, however large its delta.
    if (wheel.deltaY > 0)
        setFromGesture (value + 1);
    else if (wheel.deltaY < 0)
        setFromGesture (value - 1);
}

void BrnCont::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::black);   // pictures drawn opaque
    int textTop = 4;

    if (style == listBar)
    {
        // The bar is drawn unscaled from the left, the cap at the right end, and the gloss
        // stretched over the full width.
        g.drawImage (image1, 0, 0, 200, 22, 0, 0, 200, 22);
        g.drawImage (image2, width - 14, 0, 14, 22, 0, 0, 14, 22);
        g.drawImage (image3, 0, 0, width, 18, 0, 0, 100, 22);
    }
    else if (style == stepperBar)
    {
        g.drawImage (image1, 0, 0, 200, stepperFaceHeight, 0, 0, 200, 18);
        g.drawImage (image2, width - stepperArrowWidth, 0, stepperArrowWidth, stepperFaceHeight, 0, 0, 14, 18);
        g.drawImage (image3, 0, 0, width, 18, 0, 0, 100, 18);
        textTop = 1;
    }
    else if (style == plainBar)
    {
        g.drawImage (image1, 0, 0, 180, 24, 0, 0, 180, 24);
        textTop = 5;
    }

    g.setColour (valueColour);
    g.setFont (juce::Font ("Arial", valueFontHeight, fontStyle));
    // The controller's objects turn the value into text according to the bar's format.
    const auto text = controller->objects.parameterValueText (format, value);

    // A stepper's arrows take its right end: its text stays left of them,
    // narrowed where a note name such as "A#-1" needs it.
    if (style == stepperBar)
        g.drawFittedText (text, 0, textTop, width - stepperArrowWidth, 14, justification, 1, 0.6f);
    else
        g.drawText (text, 0, textTop, width, 14, justification, false);
}
