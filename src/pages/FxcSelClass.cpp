/*
 * Builds and lays out the FX chain selector page: a keypad, eighteen category buttons (the first
 * blank) plus ALL, CLOSE, SELECT NONE, an LCD and a chain list over the FX chain store. Every
 * control is placed from a home position offset by the frame's x, which showForSlot centres in the
 * page width. listChains must have built the list before showForSlot can place it. Presses narrow
 * or step the list, type a number or queue words. The list's change messages are drained into
 * eventQueue and passed on with a change message of the page's own.
 */
#include "pages/FxcSelClass.h"

#include "core/MidiCntrState.h"
#include "kit/GridRows.h"
#include "kit/SelectorPanel.h"
#include "objects/ObjFXChainClass.h"
#include "pages/KeypadEntry.h"
#include "pages/ObjectListStyle.h"
#include "pages/StoredObjectDisplay.h"

namespace
{
    struct ButtonHome { const char* caption; int id; int x, y; float fontHeight; };

    constexpr int faceHeight = 20;

    // The digit keys carry their digit as id and the others carry the KeypadEntry key codes, which
    // pressKey tells apart from digits.
    constexpr ButtonHome keypadHomes[]
    {
        { "1", 1, 745, 28, 12.0f },  { "2", 2, 802, 28, 12.0f },  { "3", 3, 859, 28, 12.0f },
        { "4", 4, 745, 64, 12.0f },  { "5", 5, 802, 64, 12.0f },  { "6", 6, 859, 64, 12.0f },
        { "7", 7, 745, 100, 12.0f }, { "8", 8, 802, 100, 12.0f }, { "9", 9, 859, 100, 12.0f },
        { "Clear", KeypadEntry::clearKey, 745, 136, 12.0f }, { "0", 0, 802, 136, 12.0f },
        { "Enter", KeypadEntry::enterKey, 859, 136, 12.0f },
        { "+", KeypadEntry::nextKey, 675, 100, 15.0f }, { "-", KeypadEntry::previousKey, 675, 64, 15.0f }
    };

    constexpr int keypadWidth = 45, keypadHeight = 34;

    // In the order of the category buttons: "------" takes no list, the next
    // sixteen name lists 0..15 and "EQ" the EQ list.
    constexpr const char* categoryCaptions[]
    {
        "------", "Reverb", "Chorus", "Flanger", "Phaser", "Tremolo",
        "Panner", "Organ", "Delay", "Echo", "Distortion", "Compressor",
        "Enhancer", "Filter", "Drums", "Pitcher", "Guitar", "EQ"
    };

    constexpr int categoriesPerRow = 6, categoryWidth = 72, categoryHeight = 36;
    const juce::Point<int> firstCategoryHome (370, 300);
    const juce::Point<int> categoryStep (84, 60);
    const juce::Rectangle<int> allHome (370, 242, 68, 34);
    // Below the last row of categories, which it would cover at y 410.
    const juce::Rectangle<int> selectNoneHome (370, 480, 100, 20);
    // Only a starting place: placeCloseButton moves CLOSE whenever the page is shown or resized.
    const juce::Rectangle<int> closeHome (790, 500, 60, 20);

    // CLOSE keeps to the frame's lower right, whatever the page's height.
    constexpr int closeRightInset = 80, closeBottomInset = 70, closeWidth = 60, closeHeight = 36;

    const juce::Point<int> lcdHome (404, 44);
    const juce::Point<int> listHome (36, 36);
    // The list's place with the frame at x 0; showForSlot moves it by frameX and listHome.
    const juce::Rectangle<int> listBounds (0, 0, 274, 510);
    constexpr int idColumnWidth = 50, nameColumnWidth = 180;

    const juce::Colour pageColour (0xff191919);
}

FxcSelClass::FxcSelClass (MidiCntrState& owningController) : controller (owningController)
{
    setOpaque (true);

    lcd = std::make_unique<LCD_Comp> (LcdScreen::fxChain, lcdWidth, lcdHeight);
    // The display starts empty until a chain is shown.
    lcd->setContents (0, 0, 0, {}, {}, {}, {});
    lcd->setTopLeftPosition (lcdHome);
    addAndMakeVisible (*lcd);

    buildButtons();
}

FxcSelClass::~FxcSelClass()
{
    // The page is the list's listener; unregistering leaves the list no pointer to a page being
    // destroyed.
    if (grid != nullptr)
        grid->removeChangeListener (this);
}

std::unique_ptr<StsBut> FxcSelClass::makeButton (const juce::String& caption, int id, juce::Rectangle<int> home,
                                                 float fontHeight, bool listened)
{
    auto button = std::make_unique<StsBut> (caption, id, false, faceHeight, fontHeight);
    // homePosition is kept so placeButton can place the button again against a frame that moves.
    button->homePosition = home.getPosition();
    button->place (home);
    addAndMakeVisible (*button);

    if (listened)
        button->addListener (this);

    return button;
}

void FxcSelClass::buildButtons()
{
    for (const auto& home : keypadHomes)
        keypadButtons.add (makeButton (home.caption, home.id, { home.x, home.y, keypadWidth, keypadHeight },
                                       home.fontHeight, true).release());

    for (int k = 0; k < (int) std::size (categoryCaptions); ++k)
    {
        // Button k sits in column k % 6 and row k / 6: "Flanger" (k 3) at (622, 300), "EQ" (k 17)
        // at (790, 420).
        const auto home = firstCategoryHome + juce::Point<int> (categoryStep.x * (k % categoriesPerRow),
                                                                categoryStep.y * (k / categoriesPerRow));
        // The blank first button is drawn like the others and does nothing.
        categoryButtons.add (makeButton (categoryCaptions[k], firstCategoryId + k,
                                         { home.x, home.y, categoryWidth, categoryHeight }, 12.0f, k > 0).release());
    }

    // ALL comes after the eighteen categories, so index id - firstCategoryId still finds a
    // category button, and ALL sits at index 18.
    categoryButtons.add (makeButton ("ALL", allId, allHome, 12.0f, true).release());
    closeButton = makeButton ("CLOSE", 0, closeHome, 12.0f, true);
    selectNoneButton = makeButton ("SELECT NONE", 0, selectNoneHome, 12.0f, true);
}

void FxcSelClass::listChains (int listChannel, int listSlot)
{
    slot = listSlot;

    // The old list is dropped by the assignment below, so its listener entry is removed first.
    if (grid != nullptr)
        grid->removeChangeListener (this);

    grid = std::make_unique<StsGrid> (&controller.objects.fxChains->bankStore);
    addChildComponent (*grid);
    styleObjectList (*grid, idColumnWidth, nameColumnWidth);
    grid->setVisible (true);
    grid->homeBounds = listBounds;
    grid->setBounds (listBounds);
    grid->addChangeListener (this);

    grid->channel = listChannel;
    grid->objectType = listSlot;
    grid->fill (gridFilled, 0);
}

void FxcSelClass::showForSlot (int pageChannel, int pageSlot, int x, int y, int w, int h, int slotChainId)
{
    channel = pageChannel;
    slot = pageSlot;
    chainId = slotChainId;
    shown = true;
    setAlwaysOnTop (false);
    // Turning the flag off first makes the second call take effect even when it was already on, so
    // the page comes in front again.
    setAlwaysOnTop (true);
    recordPage();

    // Centred in the page width: w 1200 gives frame x 95.
    frame = { (w - frameWidth) / 2, 0, frameWidth, frameHeight };
    const int x0 = frameX();

    lcd->setBounds (x0 + lcdHome.x, lcdHome.y, lcdWidth, lcdHeight);

    if (grid != nullptr)
    {
        // Only a list built by listChains is placed; otherwise gridBox, which paint draws around,
        // keeps its last value.
        grid->setBounds (grid->homeBounds.translated (x0 + listHome.x, listHome.y));
        gridBox = grid->getBounds();
    }

    lcdBackdrop = lcd->getPosition();

    for (auto* buttons : { &categoryButtons, &keypadButtons })
        for (auto* button : *buttons)
            placeButton (*button);

    placeButton (*selectNoneButton);
    updateCaption (channel, slot, chainId);

    setVisible (true);
    // This comes after the frame is set, because resized places CLOSE from the frame.
    setBounds (x, y, w, h);

    // A new size has placed it already; an unchanged one must not take it home.
    placeCloseButton();
    repaint();
}

// A re-layout of the page that is shown keeps the page it returns to.
void FxcSelClass::recordPage()
{
    if (controller.currentPage == pageCode)
        return;

    controller.previousPage = controller.currentPage;
    controller.currentPage = pageCode;
}

void FxcSelClass::placeButton (StsBut& button)
{
    button.place ({ frameX() + button.homePosition.x, button.homePosition.y, button.getWidth(), button.getHeight() });
}

void FxcSelClass::placeCloseButton()
{
    // With the frame at x 95 and a page 700 high, CLOSE lands at (1025, 630).
    closeButton->place ({ frameX() + frameWidth - closeRightInset, frame.getY() + getHeight() - closeBottomInset,
                          closeWidth, closeHeight });
}

void FxcSelClass::resized()
{
    placeCloseButton();
}

juce::String FxcSelClass::slotCaption (int captionChannel, int captionSlot)
{
    // Only slots 0, 3 and 6 are named; channel 2 with slot 3 gives "Ch. 3   AUX 1".
    const char* slotName = captionSlot == 0 ? "Insert" : captionSlot == 3 ? "AUX 1" : captionSlot == 6 ? "AUX 2" : nullptr;

    if (slotName == nullptr)
        return {};

    return "Ch. " + juce::String (captionChannel + 1) + "   " + slotName;
}

int FxcSelClass::categoryListOfCaption (const juce::String& caption)
{
    // Captions 1..16 name lists 0..15.
    for (int k = 1; k <= EffectCategories::eqList; ++k)
        if (caption == categoryCaptions[k])
            return k - 1;

    return EffectCategories::eqList;
}

void FxcSelClass::updateCaption (int captionChannel, int captionSlot, int slotChainId)
{
    // The chain id is kept even for another channel or slot; only the page's own slot touches the
    // display.
    chainId = slotChainId;

    if (captionChannel != channel || captionSlot != slot)
        return;

    showStoredObject (*lcd, controller.objects.fxChains->bankStore, chainId, slotCaption (channel, slot));
}

void FxcSelClass::paint (juce::Graphics& g)
{
    // Nothing is drawn before the first showForSlot.
    if (! shown)
        return;

    juce::Array<const StsBut*> buttons;
    buttons.addArray (categoryButtons);
    buttons.addArray ({ closeButton.get(), selectNoneButton.get() });
    buttons.addArray (keypadButtons);

    paintSelectorPanel (g, controller.feelAndLook,
                        { pageColour, frame, gridBox, { lcdBackdrop.x, lcdBackdrop.y, lcdWidth, lcdHeight },
                          { backdropWidth, backdropHeight } },
                        buttons);
}

// Id 0 is the digit "0", CLOSE and SELECT NONE, id 200 "-" and ALL: a button
// is known by which group holds it.
void FxcSelClass::stsbutClicked (StsBut* source, int id)
{
    if (const int index = categoryButtons.indexOf (source); index >= 0)
        return pressCategory (index, id);

    if (keypadButtons.contains (source))
        return pressKeypad (id);

    if (source == closeButton.get())
    {
        eventQueue.add (KitEventWord::make (closeCode, 0, 0, 0, 0));
        sendChangeMessage();
        return;
    }

    if (source == selectNoneButton.get())
        selectNone();
}

void FxcSelClass::pressCategory (int index, int id)
{
    // lightOneOf returns the index now lit, and the next press hands that index back to it.
    highlightedCategory = lightOneOf (categoryButtons, highlightedCategory, index);

    if (grid == nullptr)
        return;

    // ALL refills the list with every chain.
    if (id == allId)
        return grid->fill (gridFilled, 0);

    auto& chains = *controller.objects.fxChains;
    chains.buildCategoryIndex();
    // Category ids run from 100, so id 103 reads the caption of button 3, "Flanger".
    const auto& caption = categoryButtons[id - firstCategoryId]->caption;
    grid->setRows (chains.chainsOfCategory (categoryListOfCaption (caption)));
}

void FxcSelClass::pressKeypad (int id)
{
    // Without a list the keypad does nothing, not even on the display.
    if (grid != nullptr)
        KeypadEntry::pressKey (id, *lcd, *grid);
}

// The list's own word for "no chain": its selection stays as it is.
void FxcSelClass::selectNone()
{
    if (grid == nullptr)
        return;

    // selectedId is 0 only while the word is posted, so the 7 goes out with chain 0.
    const int kept = grid->selectedId;
    grid->selectedId = 0;
    grid->postEvent (chosenCode);
    grid->selectedId = kept;
}

void FxcSelClass::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // Only words from the current list are taken.
    if (grid == nullptr || source != grid.get())
        return;

    // Words are moved, not copied: the list's queue is emptied so that none is passed on twice.
    eventQueue.addArray (grid->events);
    grid->events.clear();
    sendChangeMessage();
}
