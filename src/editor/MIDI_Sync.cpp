/*
 * Builds the latency panel, copies the controller's latency settings in fillFrom and edits that
 * copy from the mode menu and the delay slider, sending a change message after each edit.
 * userLatencies holds one delay per slot. Normally the sample-rate code picks the slot; for the
 * recognised host, slot 6 holds the buffer-range figure instead. The mode label is created hidden,
 * and only fillFrom shows it, for that host. A click on it opens the mode menu through
 * changeListenerCallback, and setLatency grows the array so any non-negative slot can be written.
 */
#include "editor/MIDI_Sync.h"

#include <memory>

#include "core/MidiCntrState.h"
#include "kit/KitFont.h"
#include "kit/PopupMenuService.h"
#include "parameters/ValuePopup.h"

namespace
{
    const juce::Colour textColour (0xfff3f3f3);

    // Shared look of the two value boxes: framed, dark fill, white 12-px Arial, centred.
    void styleValueLabel (StsLabel& label)
    {
        label.style = StsLabel::framed;
        label.fillColour = juce::Colour (0xff282828);
        label.frameColour = juce::Colour (0xff575757);
        label.fontName = "Arial";
        label.fontHeight = 12.0f;
        label.textColour = juce::Colours::white;
        label.justification = juce::Justification::centred;
    }

    // The mode menu lists its items in this order.
    constexpr int modes[] = { LatencyMode::user, LatencyMode::small, LatencyMode::medium, LatencyMode::large };
}

MIDI_Sync::MIDI_Sync()
{
    styleValueLabel (modeLabel);
    modeLabel.setBounds (216, 30, 60, 14);
    // Added hidden: only fillFrom shows it, and only for the recognised host.
    addChildComponent (modeLabel);
    modeLabel.addChangeListener (this);

    styleValueLabel (rateLabel);
    rateLabel.setBounds (76, 30, 60, 14);
    addAndMakeVisible (rateLabel);
    // changeListenerCallback acts only on the mode label and the slider, so messages from this
    // label change nothing.
    rateLabel.addChangeListener (this);

    delayCaption.setText ("Delay:", juce::dontSendNotification);
    delayCaption.setFont (arialFont (12.0f));
    delayCaption.setJustificationType (juce::Justification::centredLeft);
    delayCaption.setEditable (false, false);
    delayCaption.setColour (juce::Label::textColourId, textColour);
    delayCaption.setBounds (26, 48, 150, 24);
    addAndMakeVisible (delayCaption);

    delaySlider.setBounds (76, 50, RateSlider::sliderWidth, RateSlider::sliderHeight);
    addAndMakeVisible (delaySlider);
    delaySlider.addChangeListener (this);

    setSize (400, 200);
}

MIDI_Sync::~MIDI_Sync()
{
    modeLabel.removeChangeListener (this);
    rateLabel.removeChangeListener (this);
    delaySlider.removeChangeListener (this);
}

juce::String MIDI_Sync::sampleRateText (int sampleRateCode)
{
    constexpr const char* texts[] = { "44100 Hz", "48000 Hz", "88200 Hz", "96000 Hz", "176400 Hz", "192000 Hz" };
    // Codes 0 to 5 map to 44100 Hz up to 192000 Hz; any other code, negative included, gives an
    // empty text.
    return juce::isPositiveAndBelow (sampleRateCode, (int) std::size (texts)) ? texts[sampleRateCode] : "";
}

juce::String MIDI_Sync::modeText (int mode)
{
    switch (mode)
    {
        case LatencyMode::user:   return "USER";
        case LatencyMode::small:  return "SMALL";
        case LatencyMode::medium: return "MEDIUM";
        case LatencyMode::large:  return "LARGE";
        default:                  return {};
    }
}

void MIDI_Sync::fillFrom (const MidiCntrState& controller)
{
    hostIsLogic = controller.hostIsLogic;
    latencyMode = controller.latencyMode;
    // The sample-rate code doubles as the index into userLatencies.
    latencySlot = controller.sampleRateCode;
    userLatencies = controller.userLatencies.values();

    // The rate text is set from the sample-rate code before the host check can move latencySlot.
    rateLabel.text = sampleRateText (latencySlot);
    rateLabel.repaint();

    if (hostIsLogic)
    {
        // For the recognised host, the slider edits slot 6, the buffer-range figure, instead of
        // the sample-rate slot.
        latencySlot = latencySlotOfBufferRange;
        modeLabel.text = modeText (latencyMode);
        modeLabel.setVisible (true);
        // For that host, the slider and its caption show only in USER mode; for other hosts their
        // visibility is left as it is.
        showDelayControls (latencyMode == LatencyMode::user);
    }

    // juce::Array reads an index past its end as 0. The value is then clamped to the slider's
    // range, so with a maximum of 100 a stored 250 shows as 100.
    delaySlider.value = (float) juce::jlimit (0, (int) delaySlider.maxValue, userLatencies[latencySlot]);
    delaySlider.repaint();
}

void MIDI_Sync::showDelayControls (bool show)
{
    delaySlider.setVisible (show);
    delayCaption.setVisible (show);
}

void MIDI_Sync::paint (juce::Graphics& g)
{
    g.setFont (arialFont (12.0f));
    g.setColour (textColour);
    g.drawSingleLineText ("Latency settings:", 20, 14);
    g.drawSingleLineText ("S.Rate: ", 30, 41);

    // This caption belongs to the mode label, and is drawn only when that label is shown.
    if (hostIsLogic)
        g.drawSingleLineText ("Buffer Range: ", 145, 41);
}

void MIDI_Sync::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &modeLabel)
    {
        showModeMenu();
    }
    else if (source == &delaySlider)
    {
        // A slider move writes the current slot. For the recognised host it also sets the mode to
        // USER.
        setLatency ((int) delaySlider.value);

        if (hostIsLogic)
            latencyMode = LatencyMode::user;

        sendChangeMessage();
    }
}

void MIDI_Sync::showModeMenu()
{
    // The look is destroyed after the menu that uses it.
    const std::unique_ptr<juce::LookAndFeel> look (makePopupMenuLookAndFeel());
    juce::PopupMenu menu;
    menu.setLookAndFeel (look.get());

    // Each item's id is the mode's own value, so the result can go straight to chooseMode.
    for (const int mode : modes)
        menu.addItem (mode, modeText (mode));

    // The editor may close while the menu is open.
    const juce::Component::SafePointer<MIDI_Sync> safeThis (this);
    const int chosen = PopupMenuService::showMenu (menu, juce::PopupMenu::Options().withMousePosition());

    // A result of 0 means the menu was dismissed.
    if (safeThis != nullptr && chosen > 0)
        chooseMode (chosen);
}

void MIDI_Sync::chooseMode (int mode)
{
    const bool user = mode == LatencyMode::user;
    showDelayControls (user);

    // USER starts again from no delay.
    if (user)
    {
        // The slot's delay and the slider are reset together, so the stored value and the shown
        // one agree.
        setLatency (0);
        delaySlider.value = 0.0f;
        delaySlider.repaint();
    }

    modeLabel.text = modeText (mode);
    modeLabel.repaint();
    latencyMode = mode;
    sendChangeMessage();
}

void MIDI_Sync::setLatency (int value)
{
    // A negative slot is ignored.
    if (latencySlot < 0)
        return;

    // The array grows with zeros: writing slot 6 into an array of size 2 adds slots 2 to 6.
    while (userLatencies.size() <= latencySlot)
        userLatencies.add (0);

    userLatencies.set (latencySlot, value);
}
