/*
 * Parameterised tests run the same checks on six object selector pages, one SelectorCase row each,
 * and a second fixture checks pages used together. Each fixture fills the case's store with
 * objects 3, 5, 9 and 4100, drains the rig and shows the mixer, so every test starts from the
 * mixer with that list. open() asks showPanel for page 0 with the case's type, a channel and an
 * object, and returns the page through the row's getter. The helpers press keypad keys by caption,
 * read the grid's rows and selected ID, and count grid children. The expected bounds assume the
 * rig's 1028 x 730 editor.
 */
#include <gtest/gtest.h>

#include "editor/EditorCode.h"
#include "kit/KitEvents.h"
#include "objects/ObjectTypeCode.h"
#include "pages/SelectorStoreFixture.h"
#include "support/EditorRig.h"
#include "support/MouseDriver.h"

namespace
{
    using Rect = juce::Rectangle<int>;

    // One page's expectations: the type passed to showPanel can differ from the store it lists and
    // from the type its event words carry, as with Algorithm, whose words carry 0.
    struct SelectorCase
    {
        // Printed by PrintTo and used as the instantiated test's name suffix, so each must be a
        // valid, unique test name.
        const char* name;
        int type;                 // what showPanel is asked for
        int storeType;            // the store the page lists
        int listType;             // the type its list's words carry
        // The controller's currentPage while this page is shown, and its previousPage after the
        // page closes.
        int pageCode;
        // Left edge of the 50 x 50 parked bounds at y -3000 that the page takes when closed.
        int parkX;
        juce::Point<int> lcdAt;   // in the page, frame at x 23
        bool listsFactoryRange;   // the blank filter lists IDs below 4096, else nothing
        // Reads the page from MainComp; open() turns a null result into an exception.
        ObjectSelectorPage* (*page) (MainComp&);
        bool (*open) (MainComp&);
        // Member called with (false, 0, 0) to close the page.
        void (MainComp::*opener) (bool, int, int);
    };

    // Lets gtest print the row by its name in failure messages instead of dumping its bytes.
    void PrintTo (const SelectorCase& c, std::ostream* os) { *os << c.name; }

    // Keymap and Algorithm are the two rows whose blank filter lists nothing and that have no
    // LIBRARY button; Song alone puts its display at (139, 30).
    const SelectorCase selectorCases[]
    {
        { "Keymap", 133, ObjectTypeCode::keymap, 133, 118, -3300, { 183, 44 }, false,
          [] (MainComp& c) -> ObjectSelectorPage* { return c.keymapPage.get(); },
          [] (MainComp& c) { return c.keymapOpen; }, &MainComp::showKeymapSelector },
        { "Algorithm", 787, ObjectTypeCode::alg, 0, 116, -3100, { 183, 44 }, false,
          [] (MainComp& c) -> ObjectSelectorPage* { return c.algPage.get(); },
          [] (MainComp& c) { return c.algOpen; }, &MainComp::showAlgSelector },
        { "Intonation", 103, ObjectTypeCode::intonationTable, 103, 119, -3400, { 183, 44 }, true,
          [] (MainComp& c) -> ObjectSelectorPage* { return c.intonationPage.get(); },
          [] (MainComp& c) { return c.intonationOpen; }, &MainComp::showIntonationSelector },
        { "Shift", 163, ObjectTypeCode::shiftPattern, 163, 120, -3900, { 183, 44 }, true,
          [] (MainComp& c) -> ObjectSelectorPage* { return c.shiftPage.get(); },
          [] (MainComp& c) { return c.shiftOpen; }, &MainComp::showShiftSelector },
        { "Velocity", 164, ObjectTypeCode::velocityPattern, 164, 121, -3500, { 183, 44 }, true,
          [] (MainComp& c) -> ObjectSelectorPage* { return c.velocityPage.get(); },
          [] (MainComp& c) { return c.velocityOpen; }, &MainComp::showVelocitySelector },
        { "Song", 112, ObjectTypeCode::song, 112, 124, -3700, { 139, 30 }, true,
          [] (MainComp& c) -> ObjectSelectorPage* { return c.songPage.get(); },
          [] (MainComp& c) { return c.songOpen; }, &MainComp::showSongSelector },
    };

    // Where an opened page sits, and what savedBounds keeps while it is parked.
    const Rect openedPage { 16, 126, 996, 604 };
    // Where the mixer returns after a page closes.
    const Rect mixerArea { 16, 64, 996, 646 };

    // The editor at 1028 x 730 on the mixer, the case's store holding objects 3, 5, 9 and 4100.
    class EditorSelectorPagesTest : public ::testing::TestWithParam<SelectorCase>
    {
    protected:
        // The objects are loaded and the rig drained before the mixer is shown, so each test sees
        // the mixer as the page it came from and the four-object list.
        EditorSelectorPagesTest()
        {
            loadNamedObjects (*controller.objects.storeForType (GetParam().storeType), GetParam().storeType,
                              { 3, 5, 9, 4100 });
            rig.drain();
            content.showPanel (EditorCode::mixerPage, true, 0, 0, 0);
        }

        // Page code 0 with the case's type asks for the selector page; the defaults open it on
        // channel 2 at object 5, which the store holds.
        ObjectSelectorPage& open (int channel = 2, int objectId = 5)
        {
            content.showPanel (0, true, GetParam().type, channel, objectId);
            auto* shownPage = GetParam().page (content);

            if (shownPage == nullptr)
                throw std::runtime_error ("no page");

            return *shownPage;
        }

        // Calls the row's member-function pointer on the content, closing the page as its own
        // opener would.
        void closeWithOpener() { (content.*GetParam().opener) (false, 0, 0); }

        // Returns the first keypad button whose caption matches, so an empty caption finds the
        // first caption-less key; throws when none matches.
        static StsBut& key (ObjectSelectorPage& page, const juce::String& caption)
        {
            for (auto* b : page.keypadButtons)
                if (b->caption == caption)
                    return *b;

            throw std::runtime_error ("no key " + caption.toStdString());
        }

        // Clicks at (5, 5) in the button's own coordinates, inside any key of 44 x 34 or larger.
        static void press (StsBut& button) { MouseDriver (button).click (5, 5); }

        static void type (ObjectSelectorPage& page, std::initializer_list<const char*> captions)
        {
            for (auto* caption : captions)
                press (key (page, caption));
        }

        // Copies the grid's rows so whole lists compare with EXPECT_EQ.
        static std::vector<int> listed (const ObjectSelectorPage& page)
        {
            return { page.grid->rows.begin(), page.grid->rows.end() };
        }

        static int selectedId (const ObjectSelectorPage& page)
        {
            const auto& list = *page.grid;
            // A selectedRow of -1 means nothing is selected and reads as ID 0, which no fixture
            // store holds.
            return list.selectedRow < 0 ? 0 : list.rows[list.selectedRow];
        }

        // Counts only direct children that are StsGrid, so a second list added on reopening would
        // show as 2.
        static int countLists (const ObjectSelectorPage& page)
        {
            int lists = 0;

            for (auto* child : page.getChildren())
                lists += dynamic_cast<StsGrid*> (child) != nullptr ? 1 : 0;

            return lists;
        }

        // Members initialise in declaration order, so rig must come before the references taken
        // from it.
        EditorRig rig;
        MidiCntrState& controller = rig.controller();
        MainComp& content = rig.content();
    };

    // Reduces each event word to its code so a queue compares as a list of codes.
    std::vector<int> codesOf (const juce::Array<juce::uint64>& words)
    {
        std::vector<int> codes;

        for (auto word : words)
            codes.push_back (KitEventWord::code (word));

        return codes;
    }
}

//==============================================================================
TEST_P (EditorSelectorPagesTest, OpensBelowTheNameRowWithTheObjectSelectedWithoutSending)
{
    // Checks layout, list and selection state, page bookkeeping, and that opening posts a word
    // without sending one.
    const auto& c = GetParam();
    auto& page = open (2, 5);

    EXPECT_EQ (page.getBounds(), openedPage);
    EXPECT_TRUE (page.isVisible());
    EXPECT_TRUE (page.shown);
    EXPECT_TRUE (c.open (content));
    EXPECT_EQ (page.frame.getX(), 23);
    EXPECT_EQ (key (page, "1").getBounds(), Rect (807, 28, 44, 34));
    EXPECT_EQ (key (page, "Enter").getBounds(), Rect (899, 136, 44, 34));
    EXPECT_EQ (page.lcd->getBounds(), Rect (c.lcdAt.x, c.lcdAt.y, 216, 48));
    EXPECT_TRUE (page.lcd->isVisible());
    EXPECT_EQ (page.grid->getBounds(), Rect (53, 132, 274, 476));
    EXPECT_EQ (page.gridBox, page.grid->getBounds());
    EXPECT_EQ (page.knob->getBounds(), Rect (677, 30, 120, 120));
    EXPECT_EQ (page.okButton->getBounds(), Rect (843, 518, 60, 20));
    EXPECT_EQ (page.filterButtons[0]->getBounds(), Rect (449, 28, 54, 34));
    EXPECT_EQ (page.filterButtons[1]->getBounds(), Rect (393, 136, 54, 34));
    EXPECT_EQ (page.filterButtons[1]->caption, "ALL");
    // A LIBRARY button exists exactly for the rows whose blank filter lists the IDs below 4096.
    EXPECT_EQ (page.libraryButton != nullptr, c.listsFactoryRange);

    if (page.libraryButton != nullptr)
        EXPECT_LT (page.libraryButton->getRight(), 0) << "LIBRARY lies left of the frame, off the page";

    EXPECT_EQ (listed (page), (std::vector<int> { 3, 5, 9, 4100 }));
    EXPECT_EQ (selectedId (page), 5);
    EXPECT_EQ (page.grid->channel, 2);
    EXPECT_EQ (page.selectorType, c.type);

    // Code 14 with the list type twice, channel 2 and object 5 is the one word opening puts in the
    // grid's events; the test reads it as shown, not sent.
    const auto shownWord = KitEventWord::make (14, c.listType, c.listType, 2, 5);
    EXPECT_EQ (page.grid->events, juce::Array<juce::uint64> { shownWord }) << "shown, not sent";

    // The page code becomes current and the mixer becomes previous, and the mixer is closed and
    // hidden.
    EXPECT_EQ (controller.currentPage, c.pageCode);
    EXPECT_EQ (controller.previousPage, EditorCode::mixerPage);
    EXPECT_FALSE (content.mixerOpen);
    EXPECT_FALSE (content.mixerPage->isVisible());

    // The word reaches the page's queue, which the editor empties without acting.
    page.grid->dispatchPendingMessages();
    // Dispatching the grid's messages moves the word into the page's queue; dispatching the page's
    // messages empties the queue, and the page stays up.
    EXPECT_EQ (page.eventQueue, juce::Array<juce::uint64> { shownWord });
    page.dispatchPendingMessages();
    EXPECT_TRUE (page.eventQueue.isEmpty());
    EXPECT_TRUE (page.isVisible());
}

TEST_P (EditorSelectorPagesTest, AnObjectTheListDoesNotHoldSelectsNothing)
{
    // Object 7 is not in the store, so the full list shows with no row selected and no word
    // posted.
    auto& page = open (0, 7);
    EXPECT_EQ (listed (page), (std::vector<int> { 3, 5, 9, 4100 }));
    EXPECT_EQ (page.grid->selectedRow, -1);
    EXPECT_TRUE (page.grid->events.isEmpty());
}

TEST_P (EditorSelectorPagesTest, TheKeypadTypesAtMostFourDigitsAndEnterSelectsAndSends)
{
    const auto& c = GetParam();
    auto& page = open();
    auto& display = *page.lcd;

    // The fifth digit is dropped, so the entry stops at 1234.
    type (page, { "1", "2", "3", "4", "5" });
    EXPECT_EQ (display.entryNumber, 1234);
    EXPECT_EQ (display.entryText, "1234");
    EXPECT_TRUE (display.entryActive);

    // A leading zero vanishes: "0" then "7" give 7, while "7" then "0" give 70.
    type (page, { "Clear", "0", "7" });
    EXPECT_EQ (display.entryNumber, 7);

    type (page, { "Clear", "7", "0" });
    EXPECT_EQ (display.entryNumber, 70);

    // Clear sets the entry to 0 and makes it inactive.
    type (page, { "Clear" });
    EXPECT_EQ (display.entryNumber, 0);
    EXPECT_FALSE (display.entryActive);

    // Emptied so that only Enter's words are checked below.
    page.grid->events.clear();
    type (page, { "9", "Enter" });
    EXPECT_EQ (selectedId (page), 9);
    // Enter posts two words for object 9, code 14 and then code 7.
    EXPECT_EQ (page.grid->events, (juce::Array<juce::uint64> { KitEventWord::make (14, c.listType, c.listType, 2, 9),
                                                                  KitEventWord::make (7, c.listType, c.listType, 2, 9) }));
    EXPECT_EQ (display.entryNumber, 9) << "the typed number stays";

    // Enter with no active entry refills the full list and leaves no row selected.
    type (page, { "Clear", "Enter" });
    EXPECT_EQ (listed (page), (std::vector<int> { 3, 5, 9, 4100 }));
    EXPECT_EQ (page.grid->selectedRow, -1);
}

TEST_P (EditorSelectorPagesTest, TheBlankFilterAndAllChooseTheListAndOneStaysLit)
{
    auto& page = open();
    auto& blank = *page.filterButtons[0];
    auto& all = *page.filterButtons[1];

    press (blank);
    // Rows flagged listsFactoryRange keep 3, 5 and 9, which are below 4096, and drop 4100; the
    // other rows list nothing.
    const auto factoryRange = GetParam().listsFactoryRange ? std::vector<int> { 3, 5, 9 } : std::vector<int> {};
    EXPECT_EQ (listed (page), factoryRange);
    EXPECT_TRUE (blank.isOn());
    EXPECT_FALSE (all.isOn());

    press (all);
    EXPECT_EQ (listed (page), (std::vector<int> { 3, 5, 9, 4100 }));
    EXPECT_FALSE (blank.isOn());
    EXPECT_TRUE (all.isOn());

    // Pressing ALL while it is lit leaves it lit; the two filters act as a pair with one always
    // on.
    press (all);
    EXPECT_TRUE (all.isOn());

    press (blank);
    // After the blank filter narrows the list, Enter brings back all four objects.
    type (page, { "Enter" });
    EXPECT_EQ (listed (page), (std::vector<int> { 3, 5, 9, 4100 })) << "Enter refills the list";
}

TEST_P (EditorSelectorPagesTest, OkQueuesOneCloseRequestPerPressAndThePageStays)
{
    auto& page = open();
    // Both dispatches clear the word posted on opening, so the queue then holds only OK's
    // requests.
    page.grid->dispatchPendingMessages();
    page.dispatchPendingMessages();

    press (*page.okButton);
    press (*page.okButton);
    EXPECT_EQ (codesOf (page.eventQueue), (std::vector<int> { 13, 13 }));
    // The close request is code 13 with every other field zero.
    EXPECT_EQ (page.eventQueue[0], KitEventWord::make (13, 0, 0, 0, 0));

    // Dispatching the requests changes nothing visible: the page stays and its page code stays
    // current.
    page.dispatchPendingMessages();
    EXPECT_TRUE (page.eventQueue.isEmpty());
    EXPECT_TRUE (page.isVisible());
    EXPECT_EQ (controller.currentPage, GetParam().pageCode);

    press (*page.editButton);
    EXPECT_TRUE (page.eventQueue.isEmpty()) << "EDIT does nothing";
}

TEST_P (EditorSelectorPagesTest, KnobAndStepsMoveTheSelectionOneRow)
{
    auto& page = open (2, 5);
    // Wheels the knob, then dispatches the knob's messages so that the selection follows.
    auto turn = [&page] (float deltaY)
    {
        MouseDriver (*page.knob).wheel (deltaY);
        page.knob->dispatchPendingMessages();
    };

    // From object 5, +1 selects 9 (one row down) and -1 returns to 5.
    turn (1.0f);
    EXPECT_EQ (selectedId (page), 9) << "a step up the knob's values is a row down";
    turn (-1.0f);
    EXPECT_EQ (selectedId (page), 5);

    // The last keypad button steps down a row and the first caption-less key steps up.
    press (*page.keypadButtons.getLast());   // the step down
    EXPECT_EQ (selectedId (page), 9);
    press (key (page, ""));   // the step up, the first caption-less key
    EXPECT_EQ (selectedId (page), 5);
}

TEST_P (EditorSelectorPagesTest, ReopeningBuildsOneListAndNoFurtherButtonsInTheSamePlaces)
{
    auto& page = open();
    // The blank filter is lit first to show that a lit filter survives reopening.
    press (*page.filterButtons[0]);

    std::vector<Rect> places;
    for (auto* child : page.getChildren())
        places.push_back (child->getBounds());

    const int children = page.getNumChildComponents();

    // Showing the mixer parks the page, then it opens again on channel 4 at object 3.
    content.showPanel (EditorCode::mixerPage, true, 0, 0, 0);
    auto& again = open (4, 3);

    // Reopening reuses the same page object, with one grid, the same child count and the same
    // child bounds.
    EXPECT_EQ (&again, &page);
    EXPECT_EQ (countLists (page), 1);
    EXPECT_EQ (page.getNumChildComponents(), children);
    EXPECT_EQ (page.filterButtons.size(), 2);

    std::vector<Rect> placesAgain;
    for (auto* child : page.getChildren())
        placesAgain.push_back (child->getBounds());

    EXPECT_EQ (placesAgain, places);
    EXPECT_TRUE (page.filterButtons[0]->isOn()) << "the lit filter stays lit";
    // The list comes back whole even though the blank filter stays lit, the new object is
    // selected, and the keypad entry is reset to 0.
    EXPECT_EQ (listed (page), (std::vector<int> { 3, 5, 9, 4100 }));
    EXPECT_EQ (selectedId (page), 3);
    EXPECT_EQ (page.grid->channel, 4);
    EXPECT_EQ (page.lcd->entryNumber, 0);
}

TEST_P (EditorSelectorPagesTest, ItsOpenerParksItAndTheMixerComesBack)
{
    const auto& c = GetParam();
    auto& page = open();
    closeWithOpener();

    // Closing moves the page to (parkX, -3000), hides it and keeps its opened bounds in
    // savedBounds for the next opening.
    EXPECT_EQ (page.getBounds(), Rect (c.parkX, -3000, 50, 50));
    EXPECT_EQ (page.savedBounds, openedPage);
    EXPECT_FALSE (page.isVisible());
    EXPECT_FALSE (page.shown);
    EXPECT_FALSE (c.open (content));
    // The mixer reopens at mixerArea and becomes current, and the page's code becomes previous.
    EXPECT_TRUE (content.mixerOpen);
    EXPECT_TRUE (content.mixerPage->isVisible());
    EXPECT_EQ (content.mixerPage->getBounds(), mixerArea);
    EXPECT_EQ (controller.currentPage, EditorCode::mixerPage);
    EXPECT_EQ (controller.previousPage, c.pageCode);
}

TEST_P (EditorSelectorPagesTest, MixerParksThePageAndOpensAlone)
{
    const auto& c = GetParam();
    auto& page = open();
    // Showing the mixer directly parks the page just as its opener does.
    content.showPanel (EditorCode::mixerPage, true, 0, 0, 0);

    EXPECT_EQ (page.getBounds(), Rect (c.parkX, -3000, 50, 50));
    EXPECT_FALSE (page.isVisible());
    EXPECT_FALSE (c.open (content));
    EXPECT_TRUE (content.mixerOpen);
    EXPECT_TRUE (content.mixerPage->isVisible());

    // Closed again while parked: only the flag, the place to return to stays.
    closeWithOpener();
    // A second close leaves savedBounds and the parked bounds as they were, and the mixer stays
    // current.
    EXPECT_EQ (page.savedBounds, openedPage);
    EXPECT_EQ (page.getBounds(), Rect (c.parkX, -3000, 50, 50));
    EXPECT_TRUE (content.mixerPage->isVisible());
    EXPECT_EQ (controller.currentPage, EditorCode::mixerPage);
}

TEST_P (EditorSelectorPagesTest, AfterAResizeItsOpenerStillReturnsToTheMixer)
{
    auto& page = open();
    // Growing the editor by 72 x 70 grows the page from 996 x 604 to 1068 x 654; the frame and
    // keypad shift right by half the width gain, 36, so the frame goes from 23 to 59 and key "1"
    // from 807 to 843.
    content.setSize (1100, 800);
    EXPECT_EQ (page.getBounds(), Rect (16, 126, 1068, 654));
    EXPECT_EQ (page.frame.getX(), 59);
    EXPECT_EQ (key (page, "1").getBounds(), Rect (843, 28, 44, 34));
    // The mixer is still the page to return to after the resize.
    EXPECT_EQ (controller.previousPage, EditorCode::mixerPage);

    closeWithOpener();
    EXPECT_TRUE (content.mixerOpen);
    EXPECT_TRUE (content.mixerPage->isVisible());
    EXPECT_EQ (controller.currentPage, EditorCode::mixerPage);
}

// Each instantiation is named after its row, such as
// FamilyPages/EditorSelectorPagesTest.Opens.../Keymap.
INSTANTIATE_TEST_SUITE_P (FamilyPages, EditorSelectorPagesTest, ::testing::ValuesIn (selectorCases),
                          [] (const ::testing::TestParamInfo<SelectorCase>& info) { return std::string (info.param.name); });

//==============================================================================
namespace
{
    // Fills two stores, keymaps 3, 5 and 9 and intonations 1 and 2, so that two selector pages can
    // be opened one after the other.
    class SelectorPagesTogetherTest : public ::testing::Test
    {
    protected:
        SelectorPagesTogetherTest()
        {
            loadNamedObjects (controller.objects.keyMaps.bankStore, ObjectTypeCode::keymap, { 3, 5, 9 });
            loadNamedObjects (controller.objects.intonations.bankStore, ObjectTypeCode::intonationTable, { 1, 2 });
            rig.drain();
            content.showPanel (EditorCode::mixerPage, true, 0, 0, 0);
        }

        EditorRig rig;
        MidiCntrState& controller = rig.controller();
        MainComp& content = rig.content();
    };
}

TEST_F (SelectorPagesTogetherTest, OpeningAnotherPageClosesTheFirstWithoutBringingBackTheMixer)
{
    // The keymap page opens from the mixer, then the intonation page opens over it.
    content.showPanel (0, true, PageObjectType::keymap, 0, 5);
    auto& keymaps = *content.keymapPage;
    content.showPanel (0, true, PageObjectType::intonationTable, 0, 2);
    auto& intonations = *content.intonationPage;

    // The first page is closed and hidden, but the mixer stays closed, and the keymap selector
    // becomes the previous page.
    EXPECT_FALSE (content.mixerOpen);
    EXPECT_FALSE (content.mixerPage->isVisible());
    EXPECT_FALSE (keymaps.isVisible());
    EXPECT_FALSE (content.keymapOpen);
    EXPECT_TRUE (intonations.isVisible());
    EXPECT_EQ (controller.currentPage, EditorCode::intonationSelector);
    EXPECT_EQ (controller.previousPage, EditorCode::keymapSelector);

    // Back to the page shown before, where it was.
    content.showIntonationSelector (false, 0, 0);
    EXPECT_TRUE (content.keymapOpen);
    EXPECT_TRUE (keymaps.isVisible());
    EXPECT_EQ (keymaps.getBounds(), openedPage);
    EXPECT_EQ (keymaps.grid->getBounds(), Rect (53, 132, 274, 476));
    EXPECT_FALSE (content.mixerPage->isVisible());
    EXPECT_EQ (controller.currentPage, EditorCode::keymapSelector);
}

TEST_F (SelectorPagesTogetherTest, TheKeyboardStaysInFrontOfAnOpenedPage)
{
    content.showPanel (EditorCode::keyboardPanel, true, 0, 0, 0);
    content.showPanel (0, true, PageObjectType::keymap, 0, 5);

    const auto& children = content.getChildren();
    // A later child is in front, so the keyboard's index must be above the page's even though the
    // page opened after it.
    EXPECT_GT (children.indexOf (content.keyboard.get()), children.indexOf (content.keymapPage.get()));
}

TEST_F (SelectorPagesTogetherTest, ThePagePaintsItsBackdropAndButtonShadows)
{
    content.showPanel (0, true, PageObjectType::keymap, 0, 5);
    auto& page = *content.keymapPage;
    // The image starts fully transparent, so every checked pixel comes from paint().
    juce::Image image (juce::Image::ARGB, page.getWidth(), page.getHeight(), true);
    {
        juce::Graphics g (image);
        page.paint (g);
    }

    EXPECT_EQ (image.getPixelAt (5, 300), juce::Colour (0xff191919)) << "left of the frame";

    // The 320 x 84 backdrop centred on the 216 x 48 display at (183, 44).
    EXPECT_EQ (image.getPixelAt (183 - 52, 44 - 18), juce::Colours::black);
    EXPECT_EQ (image.getPixelAt (183 + 216 + 51, 44 + 48 + 17), juce::Colours::black);
    EXPECT_NE (image.getPixelAt (183 + 216 + 53, 44 + 48 + 19), juce::Colours::black);

    // The shadow of "1" (807, 28, 44 x 34, face 20 high from y 35) spans 809..852 from y 37.
    const auto beside = image.getPixelAt (852, 45), above = image.getPixelAt (852, 33);
    EXPECT_LT (beside.getBrightness(), above.getBrightness());
}
