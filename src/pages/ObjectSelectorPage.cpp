/*
 * Builds an object selector page once and runs each opening. The constructor makes the command
 * buttons, the knob, the keypad, the filters and a hidden display. openFor makes a new list of the
 * kind's store and shows the filters and display. showAt centres the frame and moves every child
 * to its home offset inside it. Clicks are told apart by the group that holds the button: filters
 * refill the list, keypad keys go to KeypadEntry with the display and list, and OK queues a close
 * request. The list's words and that request collect in eventQueue, and a change message tells
 * listeners to take them.
 */
#include "pages/ObjectSelectorPage.h"

#include "core/MidiCntrState.h"
#include "kit/GridRows.h"
#include "kit/SelectorPanel.h"
#include "pages/KeypadEntry.h"
#include "pages/ObjectListStyle.h"

namespace
{
    // A keypad key's caption, its id for KeypadEntry::pressKey, and its top-left corner relative
    // to the frame.
    struct ButtonHome { const char* caption; int id; int x, y; };

    // Three rows of digits, then Clear, 0 and Enter. Columns sit 46 apart (784, 830, 876) and rows
    // 36 apart (28, 64, 100, 136), so 44-wide, 34-high keys leave a 2-pixel gap.
    constexpr ButtonHome keypadHomes[]
    {
        { "1", 1, 784, 28 },  { "2", 2, 830, 28 },  { "3", 3, 876, 28 },
        { "4", 4, 784, 64 },  { "5", 5, 830, 64 },  { "6", 6, 876, 64 },
        { "7", 7, 784, 100 }, { "8", 8, 830, 100 }, { "9", 9, 876, 100 },
        { "Clear", KeypadEntry::clearKey, 784, 136 }, { "0", 0, 830, 136 }, { "Enter", KeypadEntry::enterKey, 876, 136 }
    };

    constexpr int keyWidth = 44, keyHeight = 34;
    // editId and libraryId are both 6 and okId is 0, the same as the keypad's "6" and "0", so ids
    // alone cannot tell these buttons apart.
    constexpr int editId = 6, libraryId = 6, okId = 0;
    constexpr int closeRequest = 13;

    const juce::Rectangle<int> editHome (36, 44, 60, 20);
    // At x -1000 from the frame's left edge, placeButtons puts LIBRARY far to the left of the
    // frame.
    const juce::Rectangle<int> libraryHome (-1000, 30, 60, 36);
    const juce::Rectangle<int> okHome (820, 518, 60, 20);
    const juce::Rectangle<int> stepUpHome (654, 136, 40, 34);
    const juce::Rectangle<int> stepDownHome (714, 136, 40, 34);
    const juce::Rectangle<int> firstFilterHome (426, 28, 54, 34);
    const juce::Rectangle<int> allHome (370, 136, 54, 34);
    const juce::Rectangle<int> knobHome (654, 30, 120, 120);
    // The list's home is relative to the origin; showAt shifts it by the frame's corner plus
    // listOffset, so a frame at x 125 puts the list at (155, 132).
    const juce::Rectangle<int> listHome (0, 0, 274, 476);
    const juce::Point<int> listOffset (30, 132);
    constexpr int backdropWidth = 320, backdropHeight = 84;
    constexpr float stepFontHeight = 15.0f;

    const juce::Colour pageColour (0xff191919);

    // Stores the home's corner as homePosition so that placeButtons can re-place the button
    // relative to any frame; place puts it at the home until the first showAt.
    std::unique_ptr<StsBut> makeButton (const juce::String& caption, int id, juce::Rectangle<int> home,
                                        float fontHeight = 12.0f)
    {
        auto button = std::make_unique<StsBut> (caption, id, false, ObjectSelectorPage::buttonFaceHeight, fontHeight);
        button->homePosition = home.getPosition();
        button->place (home);
        return button;
    }
}

ObjectSelectorPage::ObjectSelectorPage (MidiCntrState& owningController, const SelectorPageKind& pageKind)
    : controller (owningController), kind (pageKind)
{
    setOpaque (true);

    editButton = makeButton ("EDIT", editId, editHome);
    okButton = makeButton ("OK", okId, okHome);

    // Only kinds that ask for it get LIBRARY; otherwise the pointer stays null and commandButtons
    // leaves it out.
    if (kind.hasLibraryButton)
        libraryButton = makeButton ("LIBRARY", libraryId, libraryHome);

    for (auto* button : commandButtons())
    {
        addAndMakeVisible (button);
        button->addListener (this);
    }

    // The knob's home is kept so that showAt can shift it by the frame's corner.
    knob = std::make_unique<BigKnob>();
    knob->homeBounds = knobHome;
    knob->setBounds (knobHome);
    addAndMakeVisible (*knob);
    knob->addChangeListener (this);

    // Loads the frame's pictures now rather than in the first paint.
    juce::Image scratch (juce::Image::ARGB, 200, 200, true);
    juce::Graphics scratchGraphics (scratch);
    scratchGraphics.fillAll (pageColour);
    controller.feelAndLook.paintFrame (scratchGraphics, 0, 0, 200, 200);

    buildKeypad();
    buildFilters();

    // The display is added hidden; openFor clears it and makes it visible.
    lcd = std::make_unique<LCD_Comp> (LcdScreen::small, 212, 103);
    addChildComponent (*lcd);
}

void ObjectSelectorPage::buildKeypad()
{
    // release hands each button to the OwnedArray, which deletes it when the page goes.
    for (const auto& home : keypadHomes)
        keypadButtons.add (makeButton (home.caption, home.id, { home.x, home.y, keyWidth, keyHeight }).release());

    // The step keys have no caption; their ids, previousKey and nextKey, make pressKey move the
    // selection a row up or down.
    keypadButtons.add (makeButton ({}, KeypadEntry::previousKey, stepUpHome, stepFontHeight).release());
    keypadButtons.add (makeButton ({}, KeypadEntry::nextKey, stepDownHome, stepFontHeight).release());

    for (auto* button : keypadButtons)
    {
        addAndMakeVisible (button);
        button->addListener (this);
    }
}

// Made once and shown by every opening, so reopening stacks no second pair.
void ObjectSelectorPage::buildFilters()
{
    // The first filter's id comes from the kind and is passed to fill as the block to list. ALL
    // has id 200, which pressFilter checks for. That is also previousKey's value, but the two live
    // in different groups.
    filterButtons.add (makeButton ({}, kind.firstFilterId, firstFilterHome).release());
    filterButtons.add (makeButton ("ALL", allId, allHome).release());

    for (auto* button : filterButtons)
    {
        // The filters start hidden; each openFor shows them.
        addChildComponent (button);
        button->addListener (this);
    }
}

// Returns EDIT, then LIBRARY when the kind has one, then OK. The constructor, placeButtons and
// paint all walk this same list.
juce::Array<StsBut*> ObjectSelectorPage::commandButtons() const
{
    juce::Array<StsBut*> buttons { editButton.get() };

    if (libraryButton != nullptr)
        buttons.add (libraryButton.get());

    buttons.add (okButton.get());
    return buttons;
}

//==============================================================================
void ObjectSelectorPage::openFor (int channel, int objectId)
{
    // Each opening destroys the previous list, and with it the list's link to this page as a
    // change listener, then makes a new one.
    selectorType = kind.selectorType;
    replaceGrid();

    for (auto* button : filterButtons)
        button->setVisible (true);

    auto& list = *grid;
    // The ID column is 50 wide and the name column 180.
    styleObjectList (list, 50, 180);
    list.homeBounds = listHome;
    list.setBounds (listHome);
    list.setVisible (true);

    // Line 2 would be the first slot's program category, which only programs have.
    lcd->setContents (0, 0, 0, "Nam", {}, {}, {});
    // The display is put at 0,0 for now; showAt moves it to the kind's lcdX, lcdY inside the
    // frame.
    lcd->setBounds (0, 0, lcd->width, lcd->height);
    lcd->repaint();
    lcd->setVisible (true);

    list.addChangeListener (this);
    list.channel = channel;
    list.objectType = kind.listObjectType;
    // The list starts with every filled object, whichever filter is still lit. false selects the
    // object without sending it.
    list.fill (gridFilled, 0);
    list.selectId (objectId, false);
}

void ObjectSelectorPage::replaceGrid()
{
    // Resetting first removes the old list from the page before the new one is added.
    grid.reset();
    grid = std::make_unique<StsGrid> (controller.objects.storeForType (kind.storeType));
    addChildComponent (*grid);
}

void ObjectSelectorPage::showAt (int x, int y, int w, int h)
{
    shown = true;
    // Switching always-on-top off and on again puts the page back in front even if the flag was
    // already set.
    setAlwaysOnTop (false);
    setAlwaysOnTop (true);
    setVisible (true);

    // A second showAt while the page is current, as for a new layout, leaves previousPage naming
    // the page shown before this one.
    if (controller.currentPage != kind.pageCode)
    {
        controller.previousPage = controller.currentPage;
        controller.currentPage = kind.pageCode;
    }

    // The frame is centred: a page 1200 wide gives x = (1200 - 950) / 2 = 125. A page narrower
    // than 950 gives a negative x.
    frame = { frameXFor (w), 0, frameWidth, frameHeight };
    lcd->setBounds (frame.getX() + kind.lcdX, frame.getY() + kind.lcdY, lcd->width, lcd->height);

    // The list is null until the first openFor.
    if (grid != nullptr)
    {
        const auto& home = grid->homeBounds;
        grid->setBounds (home.translated (frame.getX() + listOffset.x, frame.getY() + listOffset.y));
        // gridBox keeps the list's placed bounds for paint.
        gridBox = grid->getBounds();
    }

    // The backdrop starts at the display's corner with a fixed 320 by 84 size; paint passes it at
    // the display's size and gives the 320 by 84 size separately.
    lcdBackdrop = { lcd->getX(), lcd->getY(), backdropWidth, backdropHeight };
    knob->setBounds (knob->homeBounds.translated (frame.getX(), frame.getY()));
    placeButtons();

    // The page is sized last, after every child is placed; resized is empty, so nothing lays the
    // children out again.
    setBounds (x, y, w, h);
    repaint();
}

// The homes stay relative to the frame, so any number of layouts puts a button in one place.
void ObjectSelectorPage::placeButtons()
{
    auto placeAtHome = [this] (StsBut& button)
    {
        // The button keeps the size of its layoutBounds; only its corner follows the frame.
        button.place ({ frame.getX() + button.homePosition.x, frame.getY() + button.homePosition.y,
                        button.layoutBounds.getWidth(), button.layoutBounds.getHeight() });
    };

    for (auto* button : filterButtons)
        placeAtHome (*button);

    for (auto* button : keypadButtons)
        placeAtHome (*button);

    for (auto* button : commandButtons())
        placeAtHome (*button);
}

//==============================================================================
void ObjectSelectorPage::paint (juce::Graphics& g)
{
    // Nothing is drawn until the first showAt.
    if (! shown)
        return;

    juce::Array<const StsBut*> buttons;
    buttons.addArray (filterButtons);
    buttons.addArray (commandButtons());
    buttons.addArray (keypadButtons);

    paintSelectorPanel (g, controller.feelAndLook,
                        { pageColour, frame, gridBox, lcdBackdrop.withSize (lcd->getWidth(), lcd->getHeight()),
                          { lcdBackdrop.getWidth(), lcdBackdrop.getHeight() } },
                        buttons);
}

//==============================================================================
void ObjectSelectorPage::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // Before the first openFor there is no list, so knob turns and list messages are dropped.
    if (grid == nullptr)
        return;

    if (source == grid.get())
    {
        // Takes every word the list holds and leaves its events empty, so each word is queued
        // once.
        eventQueue.addArray (std::exchange (grid->events, {}));
        sendChangeMessage();
    }
    else if (source == knob.get())
    {
        grid->moveSelection (knob->direction);
    }
}

// Ids repeat between the groups ("OK" and "0", "EDIT" and "6", a step and
// "ALL"): a button is known by the group that holds it.
void ObjectSelectorPage::stsbutClicked (StsBut* source, int id)
{
    if (grid == nullptr)
        return;

    // The groups are checked in order: filters, then keypad, then OK. EDIT and LIBRARY match none
    // of them and do nothing here.
    if (const int filter = filterButtons.indexOf (source); filter >= 0)
        return pressFilter (filter);

    if (keypadButtons.contains (source))
        return KeypadEntry::pressKey (id, *lcd, *grid);

    if (source == okButton.get())
    {
        // A close request carries code 13 and zero in every other field.
        eventQueue.add (KitEventWord::make (closeRequest, 0, 0, 0, 0));
        sendChangeMessage();
    }
}

void ObjectSelectorPage::pressFilter (int index)
{
    // The index lightOneOf returns is stored so that the next press starts from it.
    litFilterIndex = lightOneOf (filterButtons, litFilterIndex, index);
    const auto& button = *filterButtons[index];

    // ALL lists every filled object; the other filter lists the block named by its id.
    if (button.id == allId)
        grid->fill (gridFilled, 0);
    else
        grid->fill (gridBlock, button.id);
}
