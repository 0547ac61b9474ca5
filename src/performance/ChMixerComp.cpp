/*
 * Builds the mixer page: a row of program name slots above one strip per channel, drawn over a
 * shared page picture that the constructor renders once. A change on a strip control reaches
 * stsContChanged, which shows the value through showRow and proposes it to the processor.
 * Chain-slot controls also queue a code-12 word. Name slots queue their own words, which
 * changeListenerCallback moves into eventQueue before broadcasting a change. showRow is the single
 * router: a channel-strip row goes either to the name slot and category display or to one
 * control's value.
 */
#include "performance/ChMixerComp.h"

#include "core/VelmarAudioProcessor.h"
#include "parameters/ParamTypes.h"
#include "performance/MixerRows.h"

namespace
{
    constexpr int chainSlotCode = 12;
    // Control indexes 0, 3 and 6 count as chain slots: a change on one of them is also queued as a
    // code-12 word for the editor shell.
    const int chainSlotControls[] = { 0, 3, 6 };

    bool isChainSlot (int control)
    {
        return std::find (std::begin (chainSlotControls), std::end (chainSlotControls), control) != std::end (chainSlotControls);
    }
}

ChMixerComp::ChMixerComp (VelmarAudioProcessor& processorToUse)
    : processor (processorToUse)
{
    // Each Mixer_Channel is handed pagePicture when it is built, so the picture is rendered before
    // any strip exists.
    renderPagePicture();

    nameRow = std::make_unique<MixButt>();
    addAndMakeVisible (*nameRow);

    for (int channel = 0; channel < channelCount; ++channel)
    {
        auto* strip = strips.add (std::make_unique<Mixer_Channel> (processor, pagePicture, channel));
        addAndMakeVisible (strip);
        // The page listens to every channel's name slot so that it can forward the slot's queued
        // words.
        nameRow->slots[channel]->addChangeListener (this);
    }

    auto& controller = processor.controller;
    // The first strip's count is used as the active control count for every channel.
    activeControlCount = strips[0]->activeControlCount;

    for (int channel = 0; channel < channelCount; ++channel)
        for (int control = 0; control < activeControlCount; ++control)
        {
            auto& c = *strips[channel]->controls[control];
            c.addListener (this);
            c.id = control;
            c.channel = channel;
            // Each control takes the parameter group of the row with the same index as the
            // control.
            c.group = controller.paramGroup[control];
            c.setVisible (true);
        }

    setSize (pageWidth, pageHeight);
}

ChMixerComp::~ChMixerComp() = default;

juce::Image ChMixerComp::renderStripPicture() const
{
    juce::Image strip (juce::Image::ARGB, MixerRows::stripWidth, MixerRows::stripHeight, true);
    juce::Graphics g (strip);
    const auto w = (float) MixerRows::stripWidth;
    // At scale 1 the outline spans exactly stripWidth; the frames below use this scaled width but
    // keep their unscaled y positions.
    const auto scaledW = (int) (w * scale);

    g.setColour (juce::Colour (0xff5b5b5b));
    g.drawRoundedRectangle (0.0f, 0.0f, (float) scaledW, (float) (int) ((float) MixerRows::stripHeight * scale), 4.0f, 1.0f);
    // Each pair is (top, height) of one framed section of the strip.
    for (auto [y, h] : { std::pair { 0, 56 }, std::pair { 78, 108 }, std::pair { 185, 108 }, std::pair { 292, 83 } })
        g.drawRect (0, y, scaledW, h, 1);

    g.setFont (juce::Font ("Arial", 11.0f, juce::Font::plain));
    g.setColour (juce::Colour (0xffbbbbbb));
    // Lifted clear of the output tab below it, which would hide its descender.
    g.drawText ("Output", 12, 24, 34, 16, juce::Justification::centred, true);
    g.drawText ("Alloc.", 2, 61, 34, 16, juce::Justification::centred, true);
    return strip;
}

void ChMixerComp::renderPagePicture()
{
    const auto strip = renderStripPicture();

    pagePicture = juce::Image (juce::Image::ARGB, pictureWidth, pageHeight, true);
    juce::Graphics g (pagePicture);
    processor.controller.feelAndLook.paintPanel (g, pictureWidth, pageHeight, juce::Colour (0x44000000));

    // Strip i lands at x = stripPitch × i; for example, channel 3 sits three pitches to the right
    // of channel 0.
    for (int i = 0; i < channelCount; ++i)
        g.drawImageAt (strip, MixerRows::stripPitch * i, MixerRows::stripTop);

    g.setGradientFill (juce::ColourGradient (juce::Colour (0x1ac3c3c3), 40.0f, 232.0f,
                                             juce::Colour (0x68030403), 1168.0f, 616.0f, false));
    g.fillRect (0, 0, 976, 626);
}

void ChMixerComp::layoutPanel (int x, int y, int w, int h)
{
    // The centring margin comes from the width, and both the name row and the strips are offset by
    // it.
    margin = MixerRows::margin (w);
    setBounds (x, y, w, h);
    nameRow->setBounds (margin, 0, w, MixButt::height);

    for (int i = 0; i < strips.size(); ++i)
        strips[i]->setBounds (margin + MixerRows::stripPitch * i, MixerRows::stripTop,
                              MixerRows::stripWidth, MixerRows::stripHeight);
}

void ChMixerComp::showRow (int row, int value)
{
    const auto& controller = processor.controller;
    // Rows outside the parameter tables, or rows that are not in the channel-strip group, are
    // ignored.
    if (! juce::isPositiveAndBelow (row, controller.paramIndexInGroup.size())
        || controller.paramGroup[row] != ParamGroup::channelStrip)
        return;

    // The row's index within its group decides whether it goes to the program display, to a
    // control, or nowhere.
    switch (MixerRows::targetOf (controller.paramIndexInGroup[row], activeControlCount))
    {
        case MixerRows::Target::program:  showChannelProgram (row, value); break;
        case MixerRows::Target::control:  showControlValue (row, value); break;
        case MixerRows::Target::none:     break;
    }
}

void ChMixerComp::stsContChanged (StsCont* source, juce::uint64 word)
{
    // The sender is found by pointer over every channel and active control; one that is not found
    // does nothing.
    for (int channel = 0; channel < strips.size(); ++channel)
        for (int control = 0; control < activeControlCount; ++control)
            if (strips[channel]->controls[control] == source)
            {
                // send is true and the control itself is passed as changedBy, so the processor
                // knows which control made the value.
                applyControlEvent (word, true, source);
                if (isChainSlot (control))
                    queueControlEvent (control, channel);
                return;
            }
}

void ChMixerComp::applyControlEvent (juce::uint64 word, bool send, const juce::Component* changedBy)
{
    // Code 6 is a lamp's press: a click on the FX Alloc lamp toggles its row
    // as a wheel step does.
    const int code = KitEventWord::code (word);
    // With send false, or with any code other than 1, 6 or 7, neither the page nor the processor
    // changes.
    if (! send || (code != 1 && code != 6 && code != 7))
        return;

    // The channel and index carried in the word give the strip row.
    const int row = ParamRowNumber::strip (KitEventWord::channel (word), KitEventWord::index (word));
    const int value = KitEventWord::value (word);

    // The page shows the value before it proposes it to the processor.
    showRow (row, value);
    processor.setParameterFromEditor (row, value, changedBy);
}

void ChMixerComp::queueControlEvent (int control, int channel)
{
    // Only the code, control and channel are filled in; the other fields are 0.
    eventQueue.add (KitEventWord::make (chainSlotCode, 0, control, channel, 0));
    sendChangeMessage();
}

void ChMixerComp::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    for (auto* slot : nameRow->slots)
        if (slot == source)
        {
            // The slot's words are appended and then the slot's queue is cleared, so each word is
            // forwarded once.
            eventQueue.addArray (slot->eventQueue);
            slot->eventQueue.clear();
            sendChangeMessage();
            return;
        }
}

void ChMixerComp::showChannelProgram (int row, int programNumber)
{
    auto& controller = processor.controller;
    if (controller.paramIndexInGroup[row] > activeControlCount)
        return;

    const int channel = controller.paramChannel[row];
    auto* strip = strips[channel];
    auto* rowSlot = nameRow->slots[channel];
    // A channel without a strip or name slot is skipped.
    if (strip == nullptr || rowSlot == nullptr)
        return;

    // The MIDI input thread stores the instrument's dumps into the buffer.
    juce::MemoryBlock image;
    {
        // The buffer is copied under its lock so that the name and category are parsed from a
        // stable copy after the lock is released.
        auto& buffer = *controller.objects.editBuffers[channel];
        const juce::ScopedLock guard (buffer.editLock);
        image.replaceAll (buffer.image.getData(), buffer.image.getSize());   // copy-assigning an empty block would memcpy to null
    }

    rowSlot->numberText = MixerRows::programNumberText (programNumber);
    rowSlot->fitText (MixerRows::programName (image));
    rowSlot->repaint();

    strip->nameSlot->categoryText = MixerRows::programCategory (image);
    strip->nameSlot->repaint();

    // Every other active control of the channel is redrawn from the processor's stored value; the
    // program control is skipped.
    for (int control = 0; control < activeControlCount; ++control)
        if (control != ParamRowNumber::program)
        {
            const int stripRow = ParamRowNumber::strip (channel, control);
            showRow (stripRow, controller.paramValue[stripRow]);
        }
}

void ChMixerComp::showControlValue (int row, int value)
{
    auto& controller = processor.controller;
    auto* strip = strips[controller.paramChannel[row]];
    if (strip == nullptr)
        return;

    // A null control slot at this index is skipped.
    if (auto* control = strip->controls[controller.paramIndexInGroup[row]])
        control->setValueAndText (value, controller.objects.parameterValueText (controller.paramFormat[row], value));
}
