/*
 * Drives the CONTROLS page: 27 StsCont controls bound to one channel's rows of the processor's
 * parameter table, sixteen channel buttons and sixteen channel miniatures. Index k maps the same
 * way in control and designBounds: 0..8 are sliders, 9..17 knobs and 18..26 switches. Control
 * events arrive at handleControlEvent, which shows values of the selected channel and passes every
 * value to the processor. setControllerValue routes a value to the controls, or, for a drawbar of
 * another channel, to its miniature. A channel button or a miniature chooses the channel, and
 * selectChannel rebinds all 27 controls.
 */
#include "performance/kontrols.h"

#include "core/VelmarAudioProcessor.h"

namespace
{
    constexpr int knobIndexBase = 9, switchIndexBase = 18;
    constexpr int controlCount = 27;
    constexpr int accentedSwitches = 4;
    constexpr int buttonPitchX = 56, buttonPitchY = 36, buttonWidth = 50, buttonHeight = 36;
    constexpr int miniatureColumnPitch = 239;
    // Top of each of the four miniature rows in panel coordinates; the rows are 96, 96 and 92 px
    // apart.
    constexpr int miniatureRowTop[] { 430, 526, 622, 714 };
    constexpr int miniatureBottomMargin = 8;   // clear of the footer, which overlaps the page's last 4 px
    constexpr float smallestShrink = 0.25f;    // a page shorter than the panel has no room to give them anyway
    const juce::Colour hoverTextColour (0xffbbbbbb);
    const juce::Colour pageColour (0xff191919);

    // Where control i of a row sits inside the panel.
    juce::Rectangle<int> sliderBounds (int i) { return { 70 + 66 * i, 126, 40, 178 }; }
    juce::Rectangle<int> knobBounds (int i)   { return { 56 + 66 * i, 46, 66, 60 }; }
    juce::Rectangle<int> switchBounds (int i) { return { 68 + 66 * i, 330, 40, 30 }; }

    juce::Rectangle<int> designBounds (int k)
    {
        if (k < knobIndexBase)
            return sliderBounds (k);

        // Example: k 10 is knob 1, at (122, 46, 66, 60).
        return k < switchIndexBase ? knobBounds (k - knobIndexBase) : switchBounds (k - switchIndexBase);
    }
}

kontrols::kontrols (VelmarAudioProcessor* owningProcessor) : processor (owningProcessor)
{
    setOpaque (false);

    for (int i = 0; i < controlsPerRow; ++i)
    {
        // Each pass adds one slider, one switch and one knob, so index i is the same column in all
        // three arrays. They start hidden and are shown only after the panel picture exists.
        for (auto* row : { &sliders, &switches, &knobs })
            addChildComponent (row->add (new StsCont (processor)));

        const auto s = sliderBounds (i), sw = switchBounds (i), kn = knobBounds (i);
        sliders[i]->setup (i, {}, s.getX(), s.getY(), s.getWidth(), s.getHeight(), 0, 127, StsCont::fader);
        switches[i]->setup (i, {}, sw.getX(), sw.getY(), sw.getWidth(), sw.getHeight(), 0, 127, StsCont::switchButton);
        knobs[i]->setup (i, {}, kn.getX(), kn.getY(), kn.getWidth(), kn.getHeight(), 0, 127, StsCont::knob);
        switches[i]->buttonText = juce::String (i + 1);
        switches[i]->accent = i < accentedSwitches ? 1 : 0;
    }

    panelPicture = renderPanel();

    // Each slider takes its background from the rendered panel, so renderPanel has to come first.
    for (auto* slider : sliders)
        slider->grabBackground (panelPicture);

    hoverLabel = std::make_unique<StsLabel>();
    hoverLabel->fontName = "Arial";
    hoverLabel->fontHeight = 12.0f;
    hoverLabel->textColour = hoverTextColour;
    hoverLabel->justification = juce::Justification::centred;
    hoverLabel->setBounds (754, 212, 200, 14);
    addAndMakeVisible (*hoverLabel);

    for (auto* row : { &sliders, &knobs, &switches })
    {
        for (auto* c : *row)
        {
            c->setVisible (true);
            c->addListener (this);
        }
    }

    // Binds channel 0's row ids without loading values; the controls keep their setup values until
    // selectChannel or setControllerValue changes them.
    bindControls (0, false);

    for (int k = 0; k < controlCount; ++k)
        control (k).reportsHover = true;

    for (int n = 0; n < channelCount; ++n)
    {
        auto* button = channelButtons.add (new StsBut (juce::String (n + 1), 0, false, 20, 12.0f));
        addAndMakeVisible (button);
        button->addListener (this);
        // Placed in a 4 x 4 grid here; layout later moves the grid beside the panel.
        button->place ({ buttonPitchX * (n % 4), buttonPitchY * (n / 4), buttonWidth, buttonHeight });
    }

    for (int n = 0; n < channelCount; ++n)
    {
        auto* strip = strips.add (new ChannelCntrClass (n));
        addAndMakeVisible (strip);
        strip->addChangeListener (this);
    }
}

kontrols::~kontrols()
{
    // Unregisters from every strip before the OwnedArray member deletes them.
    for (auto* strip : strips)
        strip->removeChangeListener (this);
}

StsCont& kontrols::control (int k) const
{
    if (k < knobIndexBase)
        return *sliders[k];

    return k < switchIndexBase ? *knobs[k - knobIndexBase] : *switches[k - switchIndexBase];
}

void kontrols::layout (int x, int y, int w, int h)
{
    // Centres the panel horizontally; a page narrower than 950 gives a negative panelX.
    panelX = (w - panelWidth) / 2;
    panelY = 20;

    for (int k = 0; k < controlCount; ++k)
    {
        const auto d = designBounds (k);
        const float z = 1.0f;   // the controls' own zoom
        control (k).setBounds ((int) ((float) (panelX + d.getX()) * z), (int) ((float) (panelY + d.getY()) * z),
                               (int) ((float) d.getWidth() * z), (int) ((float) d.getHeight() * z));
    }

    // Channel n sits in column n % 4 and row n / 4, starting 700 px right of the panel's left
    // edge.
    for (int n = 0; n < channelCount; ++n)
        channelButtons[n]->place ({ panelX + 700 + buttonPitchX * (n % 4), panelY + 60 + buttonPitchY * (n / 4),
                                    buttonWidth, buttonHeight });

    setBounds (x, y, w, h);

    // The miniatures draw at their own size; a page too short for the four
    // rows shows the grid shrunk as a whole, so that every channel stays in
    // view and can be clicked.
    const int firstRowTop = panelY + miniatureRowTop[0];
    const int gridHeight = miniatureRowTop[3] - miniatureRowTop[0] + (int) (ChannelCntrClass::designHeight * zoom * 0.5f);
    // shrink is the page height left below the first row, less the 8 px margin, divided by the
    // grid's height and held to 0.25..1. Example: when that space is half the grid height, shrink
    // is 0.5 and row 1 starts 48 px below row 0 instead of 96.
    const float shrink = juce::jlimit (smallestShrink, 1.0f, (float) (h - miniatureBottomMargin - firstRowTop) / (float) gridHeight);

    for (int n = 0; n < channelCount; ++n)
    {
        auto& strip = *strips[n];
        // Each strip is laid out at half the page zoom. A shrink below 1 then scales it about its
        // own top-left corner, so its column position stays put.
        strip.scale = zoom * 0.5f;
        const int left = panelX + miniatureColumnPitch * (n % 4);
        const int top = firstRowTop + juce::roundToInt ((float) (miniatureRowTop[n / 4] - miniatureRowTop[0]) * shrink);
        strip.setBounds (left, top, (int) (ChannelCntrClass::designWidth * strip.scale),
                         (int) (ChannelCntrClass::designHeight * strip.scale));
        strip.setTransform (shrink < 1.0f ? juce::AffineTransform::scale (shrink, shrink, (float) left, (float) top)
                                          : juce::AffineTransform());
    }

    hoverLabel->setBounds (panelX + 754, 220, 160, 24);
}

void kontrols::bindControls (int channel, bool loadValues)
{
    const auto& c = processor->controller;

    for (int k = 0; k < controlCount; ++k)
    {
        auto& target = control (k);
        // Each channel owns a block of 128 rows: channel 2 with panel row 40 gives row 296.
        const int row = channel * 128 + c.panelControlRows[k];
        target.id = row;
        target.channel = channel;
        target.group = c.paramGroup[row];

        if (loadValues)
        {
            const int v = c.paramValue[row];
            // Loaded values show as plain numbers, not the formatted text that setControllerValue
            // uses.
            target.setValueAndText (v, juce::String (v));
        }
    }
}

void kontrols::selectChannel (int channel)
{
    // channelButtons gives nullptr for an index out of range, so these checks also cover channels
    // outside 0..15; a button already in the wanted state is left alone.
    if (auto* old = channelButtons[selectedChannel]; old != nullptr && old->isOn())
        old->setOn (false);

    selectedChannel = channel;

    if (auto* button = channelButtons[channel]; button != nullptr && ! button->isOn())
        button->setOn (true);

    bindControls (channel, true);
}

void kontrols::setControllerValue (int row, int value)
{
    const auto& c = processor->controller;
    // The owning channel comes from the table, not from row / 128.
    const int channel = c.paramChannel[row];
    auto* strip = strips[channel];

    if (channel != selectedChannel)
    {
        // Only the nine sliders are mirrored on another channel's miniature; that channel's other
        // rows change nothing here.
        for (int k = 0; k < controlsPerRow; ++k)
        {
            if (row == channel * 128 + c.panelControlRows[k])
            {
                if (strip != nullptr)
                    strip->setValue (k, value);

                return;
            }
        }

        return;
    }

    const auto text = c.objects.parameterValueText (c.paramFormat[row], value);

    for (int k = 0; k < controlsPerRow; ++k)
    {
        // Matched by id rather than by k, since bindControls set each id to this channel's row.
        if (sliders[k]->id == row)
        {
            sliders[k]->setValueAndText (value, text);

            if (strip != nullptr)
                strip->setValue (k, value);
        }
    }

    // Knobs and switches have no miniature, so only their own display changes.
    for (auto* others : { &switches, &knobs })
        for (auto* other : *others)
            if (other->id == row)
                other->setValueAndText (value, text);
}

void kontrols::refreshAll()
{
    const auto& c = processor->controller;

    // Runs all 16 channels through setControllerValue, so the selected channel updates its
    // controls and every other channel updates only its drawbars.
    for (int channel = 0; channel < channelCount; ++channel)
    {
        for (int k = 0; k < controlCount; ++k)
        {
            const int row = channel * 128 + c.panelControlRows[k];
            setControllerValue (row, c.paramValue[row]);
        }
    }
}

void kontrols::handleControlEvent (juce::uint64 word, const juce::Component* source)
{
    const int row = KitEventWord::index (word), value = KitEventWord::value (word);

    switch (KitEventWord::code (word))
    {
        case 1:
        case 6:
        case 7:   // a wheel step shows and sends like a drag
            // A value word for a channel that isn't selected is not shown, but it still reaches
            // the processor.
            if (KitEventWord::channel (word) == selectedChannel)
                setControllerValue (row, value);

            processor->setParameterFromEditor (row, value, source);
            break;

        case 2:
            // Code 2 shows the row's parameter name and code 3 clears it.
            hoverLabel->text = processor->controller.getParameterName (row);
            hoverLabel->repaint();
            break;

        case 3:
            hoverLabel->text.clear();
            hoverLabel->repaint();
            break;

        default:
            break;
    }
}

void kontrols::stsContChanged (StsCont* source, juce::uint64 word)
{
    handleControlEvent (word, source);
}

void kontrols::stsbutClicked (StsBut* source, int)
{
    // indexOf gives -1 for a button that isn't a channel button, which is ignored.
    const int n = channelButtons.indexOf (source);

    if (n >= 0)
        selectChannel (n);
}

void kontrols::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // A change from a miniature selects its channel; other broadcasters are ignored.
    for (int n = 0; n < channelCount; ++n)
        if (source == strips[n])
            return selectChannel (n);
}

void kontrols::paint (juce::Graphics& g)
{
    g.fillAll (pageColour);
    // Draws the panel picture 1:1 at panelX, panelY, without scaling.
    g.drawImage (panelPicture, panelX, panelY, panelWidth, panelHeight, 0, 0, panelWidth, panelHeight);
}
