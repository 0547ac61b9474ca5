/*
 * Builds and runs the virtual parameter table page. The constructor places the grid, lays out a
 * row of three buttons and adds a hidden entry editor, then subscribes to the grid, the editor and
 * every channel's edit buffer; the destructor removes those subscriptions again.
 * changeListenerCallback sends each broadcaster to its own handler. Button clicks become editor
 * actions, or words queued in eventQueue that the owner reads after a change message. paint draws
 * the panel, the title, headings placed from the grid's column positions, the editor caption and
 * the button shadows.
 */
#include "pages/VinfoPclass.h"

#include "core/MidiCntrState.h"
#include "kit/ButtonShadow.h"
#include "kit/KitEvents.h"
#include "kit/KitFont.h"
#include "pages/WriteSnd.h"
#include "parameters/ParamTypes.h"

namespace
{
    const juce::Rectangle<int> gridHome (84, 56, 810, 540);
    // Bounds far off any screen, where park() moves the hidden page.
    const juce::Rectangle<int> parkedBounds (-4000, -3000, 50, 50);
    const juce::Colour panelOverlay (0xff000000);
    const juce::Colour headingColour (0xffdddddd);

    constexpr int buttonFaceHeight = 20;
    constexpr float buttonFontHeight = 12.0f;
    // Buttons sit left to right in creation order: EDIT at x 685, WRITE at 780 and CLOSE at 875,
    // each 80 wide.
    constexpr int firstButtonX = 685, buttonPitch = 95, buttonY = 606, buttonWidth = 80, buttonHeight = 32;

    constexpr int headingY = 36, headingHeight = 14, textHeight = 14;
    // The type field written into every word that queueWord queues.
    constexpr int programType = 11;
}

VinfoPclass::VinfoPclass (MidiCntrState* owningController) : controller (owningController)
{
    grid = std::make_unique<vptGrid> (controller);
    addAndMakeVisible (*grid);
    grid->setBounds (gridHome);
    grid->addChangeListener (this);

    buildButtons();
    setOpaque (true);

    // The entry editor waits hidden for a pick in the table and EDIT.
    valueControl = std::make_unique<BrnCont> (controller);
    addChildComponent (*valueControl);
    valueControl->addChangeListener (this);
    // The position given here is temporary: showEditor moves the control to editorArea() each time
    // it shows it.
    valueControl->setup (0, 0, 86, 40, BrnCont::listBar);

    // A channel's edit buffer tells when another program has come to it.
    for (auto* buffer : controller->objects.editBuffers)
        buffer->addChangeListener (this);
}

VinfoPclass::~VinfoPclass()
{
    // Undoes every subscription made in the constructor, so no broadcaster calls back into a
    // destroyed page.
    for (auto* buffer : controller->objects.editBuffers)
        buffer->removeChangeListener (this);

    valueControl->removeChangeListener (this);
    grid->removeChangeListener (this);
}

void VinfoPclass::buildButtons()
{
    // The order of this list sets each button's slot in the row below.
    const std::pair<const char*, int> captions[] = { { "EDIT", editId }, { "WRITE", writeId }, { "CLOSE", closeId } };

    for (auto [caption, id] : captions)
        addAndMakeVisible (buttons.add (new StsBut (caption, id, false, buttonFaceHeight, buttonFontHeight)));

    for (int i = 0; i < buttons.size(); ++i)
    {
        auto& button = *buttons[i];
        button.place ({ firstButtonX + buttonPitch * i, buttonY, buttonWidth, buttonHeight });
        button.noPressedLook = true;
        button.setVisible (true);
        button.addListener (this);
    }
}

//==============================================================================
void VinfoPclass::showForChannel (int newChannel, juce::Rectangle<int> bounds)
{
    // An editor readied for the last showing addresses that showing's program.
    putEditorAway();

    channel = newChannel;
    isShown = true;
    // Clearing the flag first makes the next call take effect even when the flag was already set,
    // so each showing brings the page in front of other always-on-top siblings.
    setAlwaysOnTop (false);
    setAlwaysOnTop (true);
    setVisible (true);
    // The grid reads its rows from this channel, so it must change before the repaint below.
    grid->channel = newChannel;
    setBounds (bounds);
    repaint();
}

void VinfoPclass::park()
{
    // Kept before the move so the caller can restore the last visible bounds.
    savedBounds = getBounds();
    isShown = false;
    setVisible (false);
    setBounds (parkedBounds);
}

void VinfoPclass::stsbutClicked (StsBut* source, int id)
{
    // Clicks from buttons that are not in this page's row are ignored.
    if (! buttons.contains (source))
        return;

    switch (id)
    {
        case editId:  showEditor(); break;
        case writeId: queueWord (WriteSnd::writeByName); break;
        case closeId: queueWord (closeCode); break;
        default:      break;
    }
}

// The words for the editor carry the channel's current program, 1 at least.
void VinfoPclass::queueWord (int code)
{
    const int program = controller->paramValue[ParamRowNumber::strip (channel, ParamRowNumber::program)];
    // A program value of 0 or below is sent as 1; for example, program 0 gives a word carrying 1.
    eventQueue.add (KitEventWord::make (code, 0, programType, channel, juce::jmax (1, program)));
    sendChangeMessage();
}

void VinfoPclass::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // Only the shown channel's buffer matters; messages from other channels' buffers fall through
    // and are ignored.
    if (source == grid.get())
        takeGridCodes();
    else if (source == valueControl.get())
        takeEditorWords();
    else if (source == controller->objects.editBuffers[channel])
        followChannelProgram();
}

//==============================================================================
juce::Rectangle<int> VinfoPclass::titleArea() const
{
    return { 44, 16, 200, textHeight };
}

std::vector<VinfoPclass::Heading> VinfoPclass::headings() const
{
    // Headings follow the grid's column offsets. "Assigned to:" spans columns 3 and 4, and "Entry
    // Value" starts 10 pixels left of column 5 with a fixed width of 80.
    const int gx = grid->getX();
    const auto& x = grid->columnX;
    const auto& w = grid->columnWidths;
    const auto at = [] (int left, int width) { return juce::Rectangle<int> (left, headingY, width, headingHeight); };

    return {
        { "Unique ID",         at (gx + x[0], 100) },
        { "Virtual Parameter", at (gx + x[1], w[1]) },
        { "Sub System",        at (gx + x[2], w[2]) },
        { "Assigned to:",      at (gx + x[3], w[3] + w[4]) },
        { "Entry Value",       at (gx + x[5] - 10, 80) },
    };
}

void VinfoPclass::paint (juce::Graphics& g)
{
    controller->feelAndLook.paintPanel (g, getWidth(), getHeight(), panelOverlay);

    g.setColour (headingColour);
    g.setFont (arialFont (textHeight * scale, true));
    g.drawText ("Virtual Parameter Table", titleArea(), juce::Justification::centredLeft, false);

    g.setFont (arialFont (textHeight * scale));

    for (const auto& heading : headings())
        g.drawText (heading.text, heading.area, juce::Justification::centred, false);

    // The caption is drawn only while the editor is shown, so hiding the editor also needs a
    // repaint.
    if (valueControl->isVisible())
        g.drawText (valueControl->caption, editorCaptionArea(), juce::Justification::centredRight, false);

    for (auto* button : buttons)
        if (button->isVisible())
            paintButtonShadow (g, *button);
}
