/*
 * Builds the MIDI page's controls, places them as offsets from panelRect and turns each user
 * action into a (code, value) report to the listeners. The four option boxes report through
 * changeListenerCallback as 1 or 0. The port fields report through a popup menu that mouseDown
 * opens. OK and RECEIVE DATA report through a call posted to the message loop. optionBoxes pairs
 * each box with its command, so the destructor, the callback and paint walk the same four, and
 * every report passes through tellListeners.
 */
#include "editor/MIDI_Setup.h"

#include <memory>

#include "editor/EditorLayout.h"
#include "kit/KitFont.h"
#include "kit/PopupMenuService.h"
#include "parameters/ValuePopup.h"

namespace
{
    const juce::Colour dimming (0x66000000);
    const juce::Colour panelFill (0xdd15222a), panelOutline (0xdd457089);
    const juce::Colour captionColour (0xfff3f3f3);
    const juce::Colour fieldFill (0xff282626), fieldOutline (0xfffbffff);
    const juce::Colour lampOn (0xffff0000), lampOff (0xff432d24);
}

MIDI_Setup::MIDI_Setup()
{
    // Both buttons report to stsbutClicked, which tells them apart by address.
    for (auto* button : { &okButton, &receiveButton })
    {
        addAndMakeVisible (*button);
        button->addListener (this);
    }

    statusLabel.text = "------";
    statusLabel.fontName = "Arial";
    statusLabel.fontHeight = 13.0f;
    statusLabel.textColour = juce::Colours::white;
    statusLabel.justification = juce::Justification::centred;
    addAndMakeVisible (statusLabel);

    const std::pair<Check_But*, const char*> captions[] = {
        { &programChangeBox, "Control Program Change with Automation" },
        { &inputThruBox,     "THRU: MIDI In Port -> Host" },
        { &hostThruBox,      "THRU: Host -> MIDI Out Port" },
        { &clockBox,         "Clock ON/OFF" }
    };

    for (const auto& [box, caption] : captions)
    {
        box->caption = caption;
        box->captionColour = juce::Colours::white;
        // The clock box's caption is drawn at 14 px, the other three at 13 px.
        box->captionFontHeight = box == &clockBox ? 14.0f : 13.0f;
        addAndMakeVisible (*box);
        // Each box's changes arrive in changeListenerCallback, which maps them to a command
        // through optionBoxes.
        box->addChangeListener (this);
    }

    addAndMakeVisible (latencyPanel);
}

MIDI_Setup::~MIDI_Setup()
{
    // These are the same four boxes the constructor subscribed to, so each registration is undone.
    for (auto& option : optionBoxes())
        option.box.removeChangeListener (this);
}

std::array<MIDI_Setup::Option, 4> MIDI_Setup::optionBoxes() noexcept
{
    // The array holds references, so callers act on the members themselves. Its order is the order
    // in which paint draws the captions and in which the callback searches.
    return { { { clockBox,         MidiSetupCommand::clock },
               { programChangeBox, MidiSetupCommand::programChangeAutomation },
               { hostThruBox,      MidiSetupCommand::hostThru },
               { inputThruBox,     MidiSetupCommand::inputThru } } };
}

void MIDI_Setup::resized()
{
    // With the default panel at (20, 120) and 260 high, OK lands at (666, 348) and RECEIVE DATA at
    // (420, 348).
    const int x = panelRect.getX(), y = panelRect.getY(), h = panelRect.getHeight();

    // Two pixels taller than the face, so that its border is drawn whole.
    okButton.place ({ x + 646, y + h - 32, 50, 22 });
    receiveButton.place ({ x + 400, y + h - 32, 120, 22 });
    statusLabel.setBounds (x, y + 6, 400, 14);
    programChangeBox.setBounds (x + 354, y + 40, 300, 18);
    inputThruBox.setBounds (x + 354, y + 70, 300, 18);
    hostThruBox.setBounds (x + 354, y + 100, 300, 18);
    clockBox.setBounds (x + 20, y + 150, 300, 18);
    // The latency panel sits at the panel's left edge, 170 px down, just below the clock box.
    latencyPanel.setBounds (x, y + 170, 310, 80);
}

void MIDI_Setup::addListener (MIDI_SetupListener* listener)
{
    const juce::ScopedLock lock (listenerLock);
    listeners.addIfNotAlreadyThere (listener);
}

void MIDI_Setup::tellListeners (int code, int value)
{
    // The list is copied under the lock and the listeners are called outside it, so no listener
    // runs while the lock is held.
    juce::Array<MIDI_SetupListener*> toTell;
    {
        const juce::ScopedLock lock (listenerLock);
        toTell = listeners;
    }

    // A listener may delete the page. The SafePointer then turns null, and the loop stops before
    // touching the page again.
    const SafePointer<MIDI_Setup> safeThis (this);

    // The loop walks backwards: with A registered before B, B hears first.
    for (int i = toTell.size(); --i >= 0 && safeThis != nullptr;)
        toTell.getUnchecked (i)->midiSetupChanged (code, value);
}

void MIDI_Setup::setDeviceNames (const juce::StringArray& inputs, const juce::StringArray& outputs)
{
    // Index 0 is always NONE, so device i of the system's list becomes choice i + 1, matching the
    // indexes the menu reports.
    inputChoices = juce::StringArray ("NONE");
    inputChoices.addArray (inputs);
    outputChoices = juce::StringArray ("NONE");
    outputChoices.addArray (outputs);
}

bool MIDI_Setup::hitTest (int, int y)
{
    // Presses above barHeight (64 px) fall through to the bar's tabs, even though the dimming is
    // painted over it.
    return y >= EditorLayout::barHeight;
}

void MIDI_Setup::mouseDown (const juce::MouseEvent& e)
{
    const auto at = e.getPosition();
    // Edges are excluded: a point counts only when strictly inside the field's rectangle.
    const auto inside = [at] (juce::Rectangle<int> field)
    {
        return at.x > field.getX() && at.x < field.getRight() && at.y > field.getY() && at.y < field.getBottom();
    };

    // The output field is the input field moved 50 px down and both are 24 px high, so the two
    // tests never both match.
    if (inside (inputField()))
        showPortMenu (MidiSetupCommand::inputPort);
    else if (inside (outputField()))
        showPortMenu (MidiSetupCommand::outputPort);
}

void MIDI_Setup::showPortMenu (int code)
{
    const bool isInput = code == MidiSetupCommand::inputPort;
    // This takes a copy of the chosen list, not a reference.
    const auto choices = isInput ? inputChoices : outputChoices;

    // Fewer than two entries means only NONE is listed, so no menu opens.
    if (choices.size() < 2)
        return;

    // The look is destroyed after the menu that uses it.
    const std::unique_ptr<juce::LookAndFeel> look (makePopupMenuLookAndFeel());
    juce::PopupMenu menu;
    menu.setLookAndFeel (look.get());

    // Ids start at 1 because a PopupMenu result of 0 means dismissed; choice i gets id i + 1.
    for (int i = 0; i < choices.size(); ++i)
        menu.addItem (i + 1, choices[i]);

    // The editor may close while the menu is open.
    const SafePointer<MIDI_Setup> safeThis (this);
    const int chosen = PopupMenuService::showMenu (menu, juce::PopupMenu::Options().withMousePosition());

    if (safeThis == nullptr || chosen <= 0)
        return;

    (isInput ? inputIndex : outputIndex) = chosen - 1;
    tellListeners (code, chosen - 1);
}

void MIDI_Setup::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    for (auto& option : optionBoxes())
        if (source == &option.box)
        {
            // Reports the box's state after the change, 1 for on and 0 for off.
            tellListeners (option.code, option.box.on ? 1 : 0);
            return;
        }
}

void MIDI_Setup::stsbutClicked (StsBut* button, int)
{
    // Any other button maps to 0 and is ignored.
    const int code = button == &okButton ? MidiSetupCommand::ok
                   : button == &receiveButton ? MidiSetupCommand::receiveData
                   : 0;

    if (code == 0)
        return;

    // Both close the page, which must not go while its button is still
    // telling its listeners: the report goes once the press is over.
    juce::MessageManager::callAsync ([safeThis = SafePointer<MIDI_Setup> (this), code]
    {
        // The page may have been deleted before the posted call runs.
        if (safeThis != nullptr)
            safeThis->tellListeners (code, 0);
    });
}

void MIDI_Setup::paint (juce::Graphics& g)
{
    // The dimming covers the whole page, including the bar area that hitTest leaves clickable.
    g.fillAll (dimming);

    const auto panel = panelRect.toFloat();
    g.setColour (panelFill);
    g.fillRoundedRectangle (panel, 10.0f);
    g.setColour (panelOutline);
    g.drawRoundedRectangle (panel, 10.0f, 3.0f);

    const int x = panelRect.getX(), y = panelRect.getY();
    g.setFont (arialFont (14.0f));
    g.setColour (captionColour);
    g.drawSingleLineText ("MIDI In Port", x + 20, y + 54);
    g.drawSingleLineText ("MIDI Out Port", x + 20, y + 104);

    // Each option's caption is painted here through its box's drawCaption.
    for (auto& option : optionBoxes())
        option.box.drawCaption (g);

    // StringArray's operator[] gives an empty string for an index past the end, and the field then
    // shows no text.
    paintField (g, inputField(), inputChoices[inputIndex], inputOpenShown);
    paintField (g, outputField(), outputChoices[outputIndex], outputOpenShown);
}

void MIDI_Setup::paintField (juce::Graphics& g, juce::Rectangle<int> field, const juce::String& text, bool open) const
{
    g.setColour (fieldFill);
    g.fillRect (field);
    g.setColour (fieldOutline);
    g.drawRect (field, 1);

    g.setColour (juce::Colours::white);
    g.setFont (arialFont (14.0f));
    g.drawSingleLineText (text, field.getX() + 4, field.getY() + 16);

    // The lamp is a 10 x 8 rectangle 270 px into the 290-px field. It is filled lampOn when open
    // and lampOff when not, with the outline colour changing as well.
    const juce::Rectangle<float> lamp ((float) field.getX() + 270.0f, (float) field.getY() + 8.0f, 10.0f, 8.0f);
    g.setColour (open ? lampOn : lampOff);
    g.fillRect (lamp);
    g.setColour (open ? lampOff : juce::Colours::black);
    g.drawRoundedRectangle (lamp, 2.0f, 1.0f);
}
