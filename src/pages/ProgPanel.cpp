/*
 * Builds the program browser: a program list over the program bank's store, a CLOSE button, 14
 * keypad buttons, three bank filters and 15 category buttons, each sized and given a home from a
 * spec table. The constructor leaves the panel hidden and parked off-screen. showPanel stores the
 * channel, covers the owner's area, moves every button to its home and records the program page as
 * current. showBank and showCategory unlight both filters, light the chosen button and refill the
 * list through fillList, which keeps the filter mode and argument. paint draws only while shown
 * and places its caption bars from the buttons' positions.
 */
#include "pages/ProgPanel.h"

#include "core/MidiCntrState.h"
#include "editor/EditorCode.h"
#include "kit/ButtonShadow.h"
#include "kit/StsResor.h"
#include "objects/BankStore.h"
#include "pages/ObjectListStyle.h"

namespace
{
    struct ButtonSpec
    {
        const char* caption;
        int id;
        int x, y;
        float fontHeight = 12.0f;
    };

    // Digits use their own value as id; the other keys use the class's clear, enter and step ids.
    constexpr ButtonSpec keypad[] =
    {
        { "1", 1, 779, 17 }, { "2", 2, 835, 17 }, { "3", 3, 891, 17 },
        { "4", 4, 779, 53 }, { "5", 5, 835, 53 }, { "6", 6, 891, 53 },
        { "7", 7, 779, 89 }, { "8", 8, 835, 89 }, { "9", 9, 891, 89 },
        { "Clear", ProgPanel::clearId, 779, 125 }, { "0", 0, 835, 125 }, { "Enter", ProgPanel::enterId, 891, 125 },
        { "+", ProgPanel::stepUpId, 709, 125, 15.0f }, { "-", ProgPanel::stepDownId, 653, 125, 15.0f }
    };

    // Array order matches the BankButton enum, so bankButtons[user] is USER; ALL comes last in the
    // array but sits topmost, at y 220.
    constexpr ButtonSpec banks[] =
    {
        { "FACTORY", 0, 380, 268, 11.0f }, { "USER", 1, 380, 316, 11.0f }, { "ALL", ProgPanel::allId, 380, 220, 11.0f }
    };

    // Home positions of categories 1..14; the hidden category 0 has none, and
    // 14 (FM) lies left of the panel, where it is never seen.
    constexpr juce::Point<int> categoryHomes[] =
    {
        { 490, 218 }, { 592, 218 }, { 694, 218 }, { 796, 218 },
        { 490, 266 }, { 592, 266 }, { 694, 266 }, { 796, 266 },
        { 490, 314 }, { 592, 314 }, { 694, 314 }, { 796, 314 },
        { 592, 362 }, { -490, 362 }
    };

    // Category 0 plus the 14 categories that have homes, so category n takes categoryHomes[n - 1].
    constexpr int categoryCount = 15;
    constexpr int keypadWidth = 44, keypadHeight = 34;
    constexpr int bankWidth = 74, bankHeight = 34;
    constexpr int categoryWidth = 86, categoryHeight = 34;
    const juce::Rectangle<int> closeBounds (838, 518, 60, 36);

    // Where the browser waits while it is closed.
    const juce::Rectangle<int> parkedBounds (-2000, -100, 50, 50);

    const juce::Colour backgroundColour (0xff131313);

    std::unique_ptr<StsBut> makeButton (const juce::String& caption, int id, float fontHeight)
    {
        return std::make_unique<StsBut> (caption, id, false, ProgPanel::buttonFaceHeight, fontHeight);
    }

    // Only records the home and sets the size; placeButtons is what moves the button there.
    void setHome (StsBut& button, int x, int y, int w, int h)
    {
        button.homePosition = { x, y };
        button.setSize (w, h);
    }
}

ProgPanel::ProgPanel (MidiCntrState* owningController)
    : controller (owningController),
      objectType (PageObjectType::program)
{
    setOpaque (true);

    programList = std::make_unique<StsGrid> (&controller->objects.programBank->bankStore);
    auto& list = *programList;
    styleObjectList (list, 50, 180);
    list.objectType = objectType;
    addAndMakeVisible (list);

    closeButton = makeButton ("CLOSE", 0, 12.0f);
    closeButton->place (closeBounds);
    addAndMakeVisible (*closeButton);

    for (auto& spec : keypad)
    {
        auto* button = keypadButtons.add (makeButton (spec.caption, spec.id, spec.fontHeight).release());
        setHome (*button, spec.x, spec.y, keypadWidth, keypadHeight);
        addAndMakeVisible (*button);
    }

    for (auto& spec : banks)
    {
        auto* button = bankButtons.add (makeButton (spec.caption, spec.id, spec.fontHeight).release());
        setHome (*button, spec.x, spec.y, bankWidth, bankHeight);
        addAndMakeVisible (*button);
    }

    for (int n = 0; n < categoryCount; ++n)
    {
        const auto caption = n == 0 ? juce::String ("- - - - -") : programCategoryName (n);
        auto* button = categoryButtons.add (makeButton (caption, firstCategoryId + n, 11.0f).release());

        // Category 0 is added but is never made visible and gets no home.
        if (n == 0)
        {
            addChildComponent (*button);
            continue;
        }

        const auto home = categoryHomes[n - 1];
        setHome (*button, home.x, home.y, categoryWidth, categoryHeight);
        addAndMakeVisible (*button);
    }

    // Starts hidden and parked off-screen until showPanel.
    setVisible (false);
    setBounds (parkedBounds);
}

ProgPanel::~ProgPanel()
{
    keypadButtons.clear();
    bankButtons.clear();
    categoryButtons.clear();
    programList.reset();
    closeButton.reset();
}

void ProgPanel::fillList (int mode, int arg)
{
    filterMode = mode;
    filterArg = arg;
    programList->fill (mode, arg);
}

void ProgPanel::switchOffHighlights()
{
    // Relies on selectedCategory and selectedBank holding valid indices. Both start at 0, so the
    // first call unlights FACTORY and category 0.
    categoryButtons[selectedCategory]->setOn (false);
    bankButtons[selectedBank]->setOn (false);
}

void ProgPanel::showBank (int bankIndex)
{
    switchOffHighlights();
    selectedBank = bankIndex;
    auto& button = *bankButtons[bankIndex];
    button.setOn (true);

    // ALL (id 200) lists every filled slot; FACTORY and USER pass their ids, 0 and 1, as the
    // block.
    if (button.id == allId)
        fillList (gridFilled, 0);
    else
        fillList (gridBlock, button.id);
}

void ProgPanel::showCategory (int category)
{
    switchOffHighlights();
    selectedCategory = category;
    auto& button = *categoryButtons[category];
    button.setOn (true);
    // The filter argument is the category number: category 5 has id 105 and filters with 5.
    fillList (gridCategory, button.id - firstCategoryId);
}

void ProgPanel::showPanel (int newChannel, int width, int height)
{
    channel = newChannel;
    shown = true;
    setAlwaysOnTop (false);
    // Clearing the flag first turns this second call into a real change, since JUCE ignores
    // setting the flag to the value it already has.
    setAlwaysOnTop (true);

    // The page that was in front before the browser opened is kept as previousPage.
    controller->previousPage = controller->currentPage;
    controller->currentPage = EditorCode::programPage;

    programList->setBounds (listBounds());
    placeButtons();

    setVisible (true);
    setBounds (0, 0, width, height);
    repaint();
}

void ProgPanel::placeButtons()
{
    // Each button keeps its current size and moves to its home.
    for (auto* buttons : { &bankButtons, &keypadButtons, &categoryButtons })
        for (auto* button : *buttons)
            button->place ({ button->homePosition.x, button->homePosition.y, button->getWidth(), button->getHeight() });
}

void ProgPanel::resized()
{
    programList->setBounds (listBounds());
}

void ProgPanel::paint (juce::Graphics& g)
{
    if (! shown)
        return;

    g.fillAll (backgroundColour);

    // Only keypad and bank buttons get shadows; category buttons do not.
    for (auto* buttons : { &keypadButtons, &bankButtons })
        for (auto* button : *buttons)
            if (button->isVisible())
                paintButtonShadow (g, *button);

    const auto& userButton = *bankButtons[user];
    const auto& allButton = *bankButtons[all];
    // The BANK bar starts 12 px left of USER and 20 px above ALL, the topmost bank button: with
    // USER at x 380 and ALL at y 220, it is drawn at (368, 200).
    StsResor::paintCaptionBar (g, userButton.getX() - 12, allButton.getY() - 20, 98, "BANK");

    const auto& firstCategory = *categoryButtons[1];
    // Placed from category 1, the top-left button, which puts the bar at (478, 198), 416 px wide.
    StsResor::paintCaptionBar (g, firstCategory.getX() - 12, firstCategory.getY() - 20, 416, "CATEGORY");
}
