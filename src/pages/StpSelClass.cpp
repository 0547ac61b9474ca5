/*
 * Builds the setup selector: keypad and bank buttons from home tables, an LCD, a zones table and a
 * setup list over the setup bank's store, all placed relative to the frame x that frameX() gives.
 * The page listens to its own buttons and to the list. A bank press lights one bank and refills
 * the list, a keypad press goes to KeypadEntry with the LCD and list, and list changes are drained
 * and passed on to registered StpSelListeners. showSetup records the current setup and refreshes
 * the LCD and zone table; showAt sizes and reveals the page.
 */
#include "pages/StpSelClass.h"

#include "core/MidiCntrState.h"
#include "kit/GridRows.h"
#include "kit/SelectorPanel.h"
#include "objects/BankStore.h"
#include "pages/KeypadEntry.h"
#include "pages/ObjectListStyle.h"
#include "pages/StoredObjectDisplay.h"

namespace
{
    struct ButtonHome { const char* caption; int id; int x, y; float fontHeight; };

    // Same ids as the program browser's keypad, but the keys are 60 px apart and each x is
    // relative to the frame.
    constexpr ButtonHome keypadHomes[]
    {
        { "1", 1, 779, 17, 12.0f },  { "2", 2, 839, 17, 12.0f },  { "3", 3, 899, 17, 12.0f },
        { "4", 4, 779, 53, 12.0f },  { "5", 5, 839, 53, 12.0f },  { "6", 6, 899, 53, 12.0f },
        { "7", 7, 779, 89, 12.0f },  { "8", 8, 839, 89, 12.0f },  { "9", 9, 899, 89, 12.0f },
        { "Clear", 99, 779, 125, 12.0f }, { "0", 0, 839, 125, 12.0f }, { "Enter", 100, 899, 125, 12.0f },
        { "+", 201, 709, 125, 15.0f }, { "-", 200, 653, 125, 15.0f }
    };

    // ALL comes last in the array but sits topmost, at y 10.
    constexpr ButtonHome bankHomes[]
    {
        { "FACTORY", 0, 280, 50, 11.0f }, { "USER", 1, 280, 90, 11.0f }, { "ALL", 200, 280, 10, 11.0f }
    };

    constexpr int keypadWidth = 48, keypadHeight = 34;
    constexpr int bankWidth = 60, bankHeight = 34;
    // These are compared with button ids in pressBank, not with positions in bankButtons.
    constexpr int factoryBank = 0, userBank = 1;

    const juce::Point<int> lcdHome (350, 16);
    const juce::Rectangle<int> listHome (24, 24, 240, 544);
    const juce::Colour pageColour (0xff131313);

    // Records only the home; placeButtons gives the button its size.
    std::unique_ptr<StsBut> makeButton (const ButtonHome& home)
    {
        auto button = std::make_unique<StsBut> (home.caption, home.id, false, StpSelClass::buttonFaceHeight, home.fontHeight);
        button->homePosition = { home.x, home.y };
        return button;
    }
}

StpSelClass::StpSelClass (MidiCntrState* owningController) : controller (owningController)
{
    setOpaque (true);
    buildKeypad();
    buildBankButtons();

    lcd = std::make_unique<LCD_Comp> (LcdScreen::setup, lcdWidth, lcdHeight);
    lcd->setContents (0, 0, 0, {}, {}, {}, {});
    addAndMakeVisible (*lcd);

    zones = std::make_unique<ZonesArray> (controller);
    zones->setBounds (zones->homeBounds);
    addAndMakeVisible (*zones);

    setupList = std::make_unique<StsGrid> (&controller->objects.setupBank->bankStore);
    auto& list = *setupList;
    styleObjectList (list, 40, 160);
    // The list's home is kept here, and showAt moves it by the frame x.
    list.listWidth = 210;
    list.homeBounds = listHome;
    list.setSize (listHome.getWidth(), listHome.getHeight());
    addAndMakeVisible (list);
    list.addChangeListener (this);

    objectType = 114;
    placeButtons();
}

StpSelClass::~StpSelClass()
{
    setupList->removeChangeListener (this);
    keypadButtons.clear();
    bankButtons.clear();
}

void StpSelClass::buildKeypad()
{
    for (const auto& home : keypadHomes)
    {
        auto* button = keypadButtons.add (makeButton (home).release());
        addAndMakeVisible (button);
        button->addListener (this);
    }
}

void StpSelClass::buildBankButtons()
{
    for (const auto& home : bankHomes)
    {
        auto* button = bankButtons.add (makeButton (home).release());
        addAndMakeVisible (button);
        button->addListener (this);
    }
}

void StpSelClass::placeButtons()
{
    const int x0 = frameX();

    // Only x moves with the frame: with frameX() at 100, key 1 sits at (879, 17).
    for (auto* button : keypadButtons)
        button->place ({ x0 + button->homePosition.x, button->homePosition.y, keypadWidth, keypadHeight });

    for (auto* button : bankButtons)
        button->place ({ x0 + button->homePosition.x, button->homePosition.y, bankWidth, bankHeight });
}

void StpSelClass::addListener (StpSelListener* listener)
{
    const juce::ScopedLock guard (listenerLock);
    // Registering the same listener twice still keeps only one entry.
    listeners.addIfNotAlreadyThere (listener);
}

void StpSelClass::showAt (int x, int y, int width, int height)
{
    shown = true;
    toFront (false);
    setAlwaysOnTop (true);

    // The frame is centred in the width the page is about to take.
    setSize (width, height);
    const int x0 = frameX();
    lcd->setBounds (x0 + lcdHome.x, lcdHome.y, lcdWidth, lcdHeight);
    setupList->setBounds (listHome.translated (x0, 0));
    placeButtons();
    zones->setBounds (zones->homeBounds.translated (x0, 0));

    setVisible (true);
    setBounds (x, y, width, height);
    repaint();
}

void StpSelClass::showSetup (int setupNumber)
{
    auto& objects = controller->objects;
    objects.currentSetup = setupNumber;

    showStoredObject (*lcd, objects.setupBank->bankStore, setupNumber);
    // The zones come from the setup in edit, read through readSetupZones.
    zones->showZones (readSetupZones (*objects.multi));
}

void StpSelClass::paint (juce::Graphics& g)
{
    if (! shown)
        return;

    juce::Array<const StsBut*> buttons;
    buttons.addArray (bankButtons);
    buttons.addArray (keypadButtons);

    // Bank buttons are passed before keypad buttons, and the list and LCD bounds frame the panel.
    paintSelectorPanel (g, controller->feelAndLook,
                        { pageColour, {}, setupList->getBounds(), lcd->getBounds(), { lcdWidth, lcdHeight } }, buttons);
}

// FACTORY and "0" share id 0: a button is known by which list holds it.
void StpSelClass::stsbutClicked (StsBut* source, int id)
{
    // The bank's position in bankButtons (0 FACTORY, 1 USER, 2 ALL) is passed, not its id.
    if (const int bank = bankButtons.indexOf (source); bank >= 0)
        return pressBank (bank);

    // A button in neither list does nothing.
    if (keypadButtons.contains (source))
        KeypadEntry::pressKey (id, *lcd, *setupList);
}

void StpSelClass::pressBank (int index)
{
    // The result of lightOneOf becomes the new selection.
    selectedBank = lightOneOf (bankButtons, selectedBank, index);
    const auto& button = *bankButtons[index];

    // FACTORY lists the lower block, USER the upper block, and ALL (id 200) every filled slot.
    if (button.id == factoryBank)
        setupList->fill (gridBlock, gridLowerBlock);
    else if (button.id == userBank)
        setupList->fill (gridBlock, gridUpperBlock);
    else
        setupList->fill (gridFilled, 0);
}

// Each word goes to every listener, the last registered first; the list's queue is then empty.
void StpSelClass::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != setupList.get())
        return;

    juce::Array<juce::uint64> words;
    // Swapping takes the queued words and leaves the list's queue empty before any listener runs.
    words.swapWith (setupList->events);

    for (auto word : words)
        for (int i = listeners.size(); --i >= 0;)
            listeners.getUnchecked (i)->stpSelChanged (word);
}
