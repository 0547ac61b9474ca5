#include "performance/Mixer_Channel.h"

#include "core/VelmarAudioProcessor.h"
#include "parameters/ParamTypes.h"
#include "performance/MixerRows.h"

namespace
{
    struct ControlSpec
    {
        const char* caption;
        int x, y, w, h, min, max, style;
        bool rangeOfRow = false;
    };

    // Controls 11..13 (program, solo, mute) lie outside the strip: they only hold their rows' values.
    // Each shown control is as large as what it draws (the Alloc lamp, the pan
    // knob's value line, the fader's cap and tick marks), so none is clipped;
    // the meter sits left of the fader's cap.
    // The chain slots move through every chain the FX chain bank holds, as their host rows do:
    // a narrower range would clamp a chain above it and send the clamped neighbour.
    constexpr ControlSpec controlSpecs[] =
    {
        { "Insert", 2, 2, 54, 26, 0, 0, 202, true },
        { "", 12, 40, 34, 11, 0, 1, 203 },
        { "", 34, 62, 19, 12, 0, 1, 101 },
        { "Aux 1", 2, 82, 54, 26, 0, 0, 202, true },
        { "", 2, 110, 54, 60, 0, 100, 3 },
        { "", 12, 170, 34, 11, 0, 1, 203 },
        { "Aux 2", 2, 190, 54, 26, 0, 0, 202, true },
        { "", 2, 218, 54, 60, 0, 120, 3 },
        { "", 12, 278, 34, 11, 0, 1, 203 },
        { "Pan", 2, 294, 54, 78, -64, 64, 3 },
        { "", 10, 384, 46, 180, -96, 24, 4 },
        { "", -100, -100, 10, 10, 0, 2560, 0 },
        { "", -100, 348, 30, 14, 0, 1, 1 },
        { "", -100, 368, 30, 14, 0, 1, 1 },
    };

    constexpr int outputToggles[] = { 1, 5, 8 };
    constexpr int panControl = 9;
    const juce::Colour controlTextColour (0xffdddddd);

    // The output tabs are light pictures: their labels stay dark to be read.
    const juce::Colour tabLabelColour (0xff1e1e1e), armedTabLabelColour (0xff000000);
}

Mixer_Channel::Mixer_Channel (VelmarAudioProcessor& processorToUse, const juce::Image& pagePicture, int index)
    : processor (processorToUse), stripIndex (index)
{
    picture = juce::Image (juce::Image::ARGB, width, height, true);
    {
        juce::Graphics g (picture);
        g.drawImage (pagePicture, 0, 0, width, height,
                     MixerRows::stripPitch * index, MixerRows::stripTop, width, height);
    }
    setOpaque (true);

    meter = std::make_unique<Vu_Meter>();
    addChildComponent (*meter);

    for (int i = 0; i < controlCount; ++i)
        addChildComponent (controls.add (std::make_unique<StsCont> (&processor)));

    meter->setBounds (4, 406, 5, 109);
    meter->setVisible (true);

    setUpControls();

    nameSlot = std::make_unique<NameSlot> (NameSlot::stripMode, 0);
    nameSlot->setBounds (0, 565, NameSlot::rowWidth, NameSlot::stripHeight);
    addAndMakeVisible (*nameSlot);

    setSize (width, height);
}

Mixer_Channel::~Mixer_Channel() = default;

void Mixer_Channel::setUpControls()
{
    controls[panControl]->knobStrip = true;
    const auto& controller = processor.controller;

    for (int i = 0; i < activeControlCount; ++i)
    {
        const auto& spec = controlSpecs[i];
        const int row = ParamRowNumber::strip (stripIndex, i);
        const int min = spec.rangeOfRow ? controller.paramMin[row] : spec.min;
        const int max = spec.rangeOfRow ? controller.paramMax[row] : spec.max;
        controls[i]->setup (i, spec.caption, spec.x, spec.y, spec.w, spec.h, min, max, spec.style);
    }

    for (int i = 0; i < activeControlCount; ++i)
    {
        controls[i]->captionColour = controlTextColour;
        controls[i]->valueColour = controlTextColour;
    }

    for (int toggle : outputToggles)
    {
        controls[toggle]->valueLabels = { "PRG", "PRE", "POST" };
        controls[toggle]->captionColour = armedTabLabelColour;
        controls[toggle]->valueColour = tabLabelColour;
    }
}

void Mixer_Channel::paint (juce::Graphics& g)
{
    if (picture.isValid() && ! g.getClipBounds().isEmpty())
        g.drawImageAt (picture, 0, 0);
}

void Mixer_Channel::stsContChanged (StsCont*, juce::uint64 word)
{
    eventQueue.add (word);
    sendChangeMessage();
}
