/*
 * Checks the program browser that opens over a channel's program page: the keypad's number entry,
 * Enter and step keys, the bank and category filters, the close button, and the browser's layout
 * and painting. The fixture loads a bank of four programs, registers two recording listeners on
 * the page, fills the list unfiltered and presses the display, so every test starts with the
 * browser open. Words that the list queues reach the listeners only once deliverListWords
 * dispatches the list's pending messages, so tests read the shared log after that call. Buttons
 * are pressed by notifying their listeners directly, with no mouse involved.
 */
#include <gtest/gtest.h>

#include "editor/EditorCode.h"
#include "kit/LitButtons.h"
#include "pages/ProgramPageRig.h"
#include "support/MouseDriver.h"
#include "support/PaintedAlone.h"

namespace
{
    // One decoded event word as one listener received it, tagged with that listener's number, so a
    // single log shows the order across both listeners.
    struct RecordedWord
    {
        int listener, code, type, channel, value;
        // Field-by-field equality lets EXPECT_EQ compare whole logs at once.
        bool operator== (const RecordedWord& o) const
        {
            return listener == o.listener && code == o.code && type == o.type && channel == o.channel && value == o.value;
        }
    };

    // Lets gtest print a mismatched word readably when a log comparison fails.
    std::ostream& operator<< (std::ostream& os, const RecordedWord& w)
    {
        return os << "{listener " << w.listener << ": " << w.code << " " << w.type << " " << w.channel << " " << w.value << "}";
    }

    // Splits each word it receives with KitEventWord and appends the parts, under its own number,
    // to a log that other listeners share.
    struct RecordingListener : PrgSelListener
    {
        RecordingListener (int ownNumber, std::vector<RecordedWord>& sharedLog) : number (ownNumber), log (sharedLog) {}

        void prgSelChanged (juce::uint64 word) override
        {
            log.push_back ({ number, KitEventWord::code (word), KitEventWord::type (word), KitEventWord::channel (word),
                             KitEventWord::value (word) });
        }

        int number;
        // Held by reference, so the log must outlive the listener; the fixture declares log before
        // first and second, which means it is built first and destroyed last.
        std::vector<RecordedWord>& log;
    };

    // Channel 2's page with the browser open over it, its list listing every
    // program of a bank of factory and user programs, as the editor opens it.
    struct ProgramBrowserTest : ::testing::Test
    {
        ProgramBrowserTest()
        {
            // Programs 12, 300 and 301 form the factory part and 4100 the user part, as the bank
            // filters show further down; 300 and 4100 share category 6, which the category filter
            // test relies on.
            rig.loadBank ({ { 12, pageProgram ("Grand", 1, false) }, { 300, pageProgram ("Pad", 6, false) },
                            { 301, pageProgram ("Organ", 4, true) }, { 4100, pageProgram ("My Pad", 6, false) } });
            // first is added before second; Enter's test shows the words then arrive at second
            // before first.
            page.addListener (&first);
            page.addListener (&second);
            // Setting the list's channel before filling it is what makes the queued words carry
            // channel 2.
            browser.programList->channel = rig.channel;
            // gridFilled lists every program, so the list starts with 4 rows.
            browser.fillList (gridFilled, 0);
            // Every test assumes the browser is already open when it starts.
            pressLcd();
        }

        void pressLcd()
        {
            // The press only posts a message, so the toggle happens when the display's pending
            // messages are dispatched; the toggle test relies on this to model a release that
            // arrives before the press is handled.
            MouseDriver (*page.lcd).press (100, 60);
            page.lcd->dispatchPendingMessages();
        }

        // Calls the button's listeners straight away, regardless of where the button lies or
        // whether it shows.
        void press (StsBut& button) { button.notifyListeners(); }
        // Keypad indices: 0 to 8 are digits 1 to 9, 9 is Clear, 10 is 0, 11 is Enter, 12 is "+"
        // and 13 is "-".
        void pressKey (int index) { press (*browser.keypadButtons[index]); }

        void pressDigits (std::initializer_list<int> digits)
        {
            // Digit d maps to key d - 1 and 0 maps to key 10; for example { 3, 0, 0 } presses keys
            // 2, 10 and 10.
            for (const int d : digits)
                pressKey (d == 0 ? 10 : d - 1);
        }

        // The list's words as the page passes them on.
        void deliverListWords() { browser.programList->dispatchPendingMessages(); }

        std::vector<int> litBanks() const    { return litButtons (browser.bankButtons); }
        std::vector<int> litCategories() const { return litButtons (browser.categoryButtons); }

        // Declared ahead of the references below because they point into the rig, and members are
        // initialised in declaration order.
        ProgramPageRig rig;
        PrgSelClass& page = *rig.page;
        ProgPanel& browser = *page.browser;
        std::vector<RecordedWord> log;
        RecordingListener first { 1, log }, second { 2, log };
    };
}

TEST_F (ProgramBrowserTest, TheKeypadTypesAtMostFourDigitsAndNoLeadingZero)
{
    auto& lcd = *page.lcd;

    // Four digits fill the entry, so the fifth press, 5, is dropped.
    pressDigits ({ 1, 2, 3, 4, 5 });
    EXPECT_EQ (lcd.entryNumber, 1234);
    EXPECT_EQ (lcd.entryText, "1234");
    EXPECT_TRUE (lcd.entryActive);

    pressKey (9);   // Clear
    EXPECT_EQ (lcd.entryNumber, 0);
    EXPECT_FALSE (lcd.entryActive);

    // A leading 0 starts no entry: the number stays 0 and the entry stays inactive.
    pressDigits ({ 0 });
    EXPECT_EQ (lcd.entryNumber, 0);
    EXPECT_FALSE (lcd.entryActive);

    pressDigits ({ 7 });
    EXPECT_EQ (lcd.entryNumber, 7);
    EXPECT_EQ (lcd.entryText, "7");

    pressDigits ({ 0 });
    EXPECT_EQ (lcd.entryNumber, 70) << "a 0 after the first digit counts";
}

TEST_F (ProgramBrowserTest, EnterWithAnUnlistedNumberQueuesNothing)
{
    // Category 1 narrows the list to Grand alone, so the checks below can show that Enter resets
    // the filter.
    press (*browser.categoryButtons[1]);
    browser.programList->events.clear();
    // 299 names no program in the bank.
    pressDigits ({ 2, 9, 9 });
    pressKey (11);   // Enter

    EXPECT_TRUE (browser.programList->events.isEmpty());
    EXPECT_EQ (browser.filterMode, gridFilled) << "the list shows every program again";
    EXPECT_EQ (browser.programList->rowCount, 4);
    EXPECT_EQ (litBanks(), std::vector<int> { ProgPanel::all }) << "lit as the list shows it";
    EXPECT_TRUE (litCategories().empty());
    deliverListWords();
    EXPECT_TRUE (log.empty());
}

// The display shows the program that plays: a typed number that names no
// program goes at Enter, and one not taken goes with the browser.
TEST_F (ProgramBrowserTest, ATypedNumberNoProgramTookLeavesTheDisplayWithTheBrowser)
{
    struct Case { const char* what; std::initializer_list<int> digits; bool enter; bool goneAtEnter; };
    // For 9999 the number is not in the bank, so Enter ends the entry at once; without Enter an
    // entry stays active until the close button ends it, even for 300, which is listed.
    const Case cases[] = {
        { "9999, Enter",            { 9, 9, 9, 9 }, true,  true },
        { "9999 without Enter",     { 9, 9, 9, 9 }, false, false },
        { "300 without Enter",      { 3, 0, 0 },    false, false },
    };

    auto& lcd = *page.lcd;
    // The display shows 12 from this point, and every case must leave it at 12.
    page.showProgram (rig.channel, 12);
    const int shown = lcd.number;
    ASSERT_EQ (shown, 12);

    for (const auto& c : cases)
    {
        // Each case closes the browser at its end, so later cases reopen it; the first case finds
        // it already open from the fixture.
        if (! page.browserOpen)
            pressLcd();

        pressDigits (c.digits);
        ASSERT_TRUE (lcd.entryActive) << c.what;

        if (c.enter)
        {
            pressKey (11);
            EXPECT_EQ (lcd.entryActive, ! c.goneAtEnter) << c.what;
        }

        press (*browser.closeButton);
        EXPECT_FALSE (lcd.entryActive) << c.what;
        EXPECT_EQ (lcd.entryNumber, 0) << c.what;
        EXPECT_EQ (lcd.number, shown) << c.what;
        deliverListWords();
        EXPECT_TRUE (log.empty()) << c.what << ": no program was chosen";
    }
}

TEST_F (ProgramBrowserTest, EnterChoosesTheTypedProgramAndPassesItsWordsToTheListenersLastFirst)
{
    browser.programList->events.clear();
    pressDigits ({ 3, 0, 0 });
    pressKey (11);   // Enter
    deliverListWords();

    const int program = PageObjectType::program;
    // Each chosen program yields two words, code 14 and then code 7, both typed as a program on
    // channel 2 with value 300; each word reaches second before first.
    const std::vector<RecordedWord> expected =
    {
        { 2, 14, program, 2, 300 }, { 1, 14, program, 2, 300 },
        { 2, 7, program, 2, 300 },  { 1, 7, program, 2, 300 }
    };
    EXPECT_EQ (log, expected);
    // Delivering the words drains the list's queue.
    EXPECT_TRUE (browser.programList->events.isEmpty());
    EXPECT_EQ (page.lcd->entryNumber, 300) << "the typed number stays";
}

TEST_F (ProgramBrowserTest, StepButtonsChooseTheNeighbouringProgram)
{
    // The list starts on 300, and the queue is cleared so that only the step keys' words are
    // counted.
    browser.programList->selectId (300, false);
    browser.programList->events.clear();

    press (*browser.keypadButtons[12]);   // "+"
    deliverListWords();
    // One step gives four entries: two words for each of the two listeners; the last is code 7 for
    // the next row, 301.
    ASSERT_EQ (log.size(), 4u);
    EXPECT_EQ (log.back().code, 7);
    EXPECT_EQ (log.back().value, 301);

    log.clear();
    press (*browser.keypadButtons[13]);   // "-"
    // Starting from 301, two steps back go to 300 and then to 12, so the last word carries 12.
    press (*browser.keypadButtons[13]);
    deliverListWords();
    EXPECT_EQ (log.back().value, 12);
}

TEST_F (ProgramBrowserTest, ABankOrCategoryButtonLeavesOnlyItselfLitAndFiltersTheList)
{
    // Category 6 keeps 300 and 4100, and lighting a category clears every bank button.
    press (*browser.categoryButtons[6]);
    EXPECT_EQ (litCategories(), std::vector<int> { 6 });
    EXPECT_TRUE (litBanks().empty());
    EXPECT_EQ (browser.filterMode, gridCategory);
    EXPECT_EQ (browser.filterArg, 6);
    EXPECT_EQ (browser.programList->rows, juce::Array<int> ({ 300, 4100 }));

    // Choosing the user bank drops the category filter and leaves only 4100.
    press (*browser.bankButtons[ProgPanel::user]);
    EXPECT_EQ (litBanks(), std::vector<int> { ProgPanel::user });
    EXPECT_TRUE (litCategories().empty());
    EXPECT_EQ (browser.programList->rows, juce::Array<int> ({ 4100 }));

    press (*browser.bankButtons[ProgPanel::factory]);
    press (*browser.bankButtons[ProgPanel::all]);
    EXPECT_EQ (litBanks(), std::vector<int> { ProgPanel::all });
    EXPECT_EQ (browser.filterMode, gridFilled);
    EXPECT_EQ (browser.programList->rows, juce::Array<int> ({ 12, 300, 301, 4100 }));

    press (*browser.categoryButtons[1]);
    EXPECT_EQ (litCategories(), std::vector<int> { 1 });
    EXPECT_TRUE (litBanks().empty());
}

TEST_F (ProgramBrowserTest, CloseZeroAndFactoryShareAnIdButAreToldApart)
{
    ASSERT_EQ (browser.closeButton->id, 0);
    ASSERT_EQ (browser.keypadButtons[10]->id, 0);
    ASSERT_EQ (browser.bankButtons[ProgPanel::factory]->id, 0);

    // Pressed as the first key, this 0 is only a digit; the page stays open and no bank is
    // filtered.
    press (*browser.keypadButtons[10]);
    EXPECT_TRUE (page.browserOpen) << "a first 0 does nothing";
    EXPECT_TRUE (litBanks().empty());

    press (*browser.bankButtons[ProgPanel::factory]);
    EXPECT_TRUE (page.browserOpen);
    EXPECT_EQ (browser.programList->rows, juce::Array<int> ({ 12, 300, 301 }));

    // Closing moves the panel off the page to (-2000, -100) and returns the display to its resting
    // place at (10, 10).
    press (*browser.closeButton);
    EXPECT_FALSE (page.browserOpen);
    EXPECT_FALSE (browser.shown);
    EXPECT_FALSE (browser.isVisible());
    EXPECT_EQ (browser.getBounds(), juce::Rectangle<int> (-2000, -100, 50, 50));
    EXPECT_EQ (page.lcd->getPosition(), juce::Point<int> (10, 10));
}

TEST_F (ProgramBrowserTest, FmAndTheEmptyCategoryNeverShow)
{
    const auto panel = browser.getLocalBounds();

    for (int n = 0; n < browser.categoryButtons.size(); ++n)
    {
        const auto& button = *browser.categoryButtons[n];
        // A button counts as seen only if it is visible and its bounds also meet the panel's area.
        const bool seen = button.isVisible() && panel.intersects (button.getBounds());
        EXPECT_EQ (seen, n >= 1 && n <= 13) << n << " " << button.caption;
    }

    EXPECT_EQ (browser.categoryButtons[14]->caption, "FM");
    EXPECT_EQ (browser.categoryButtons[0]->caption, "- - - - -");
}

TEST_F (ProgramBrowserTest, TheBrowserCoversThePageWithTheLcdInFrontAndRecordsItsPage)
{
    EXPECT_TRUE (page.browserOpen);
    EXPECT_TRUE (browser.isVisible());
    // While open, the browser covers the whole page and the display moves to (360, 22).
    EXPECT_EQ (browser.getBounds(), page.getLocalBounds());
    EXPECT_EQ (browser.programList->getBounds(), juce::Rectangle<int> (30, 26, 274, 510));
    EXPECT_EQ (page.lcd->getPosition(), juce::Point<int> (360, 22));
    // The display is a later child than the browser, so it is painted in front of it.
    EXPECT_GT (page.getIndexOfChildComponent (page.lcd.get()), page.getIndexOfChildComponent (&browser));
    EXPECT_EQ (rig.controller().currentPage, EditorCode::programPage);
    EXPECT_EQ (rig.controller().previousPage, EditorCode::programPage) << "the page recorded 122 before";

    EXPECT_EQ (browser.keypadButtons[0]->getBounds(), juce::Rectangle<int> (779, 17, 44, 34));
    EXPECT_EQ (browser.bankButtons[ProgPanel::all]->getBounds(), juce::Rectangle<int> (380, 220, 74, 34));
    EXPECT_EQ (browser.categoryButtons[13]->getBounds(), juce::Rectangle<int> (592, 362, 86, 34));
    EXPECT_EQ (browser.closeButton->getBounds(), juce::Rectangle<int> (838, 518, 60, 36));
}

TEST_F (ProgramBrowserTest, EachLcdPressTogglesTheBrowserAndAReleaseDoesNothing)
{
    // A release by itself leaves the browser open.
    page.lcd->mouseUp (MouseDriver::eventOn (*page.lcd, { 100, 60 }, { 100, 60 }, {}));
    page.lcd->dispatchPendingMessages();
    EXPECT_TRUE (page.browserOpen);

    pressLcd();
    EXPECT_FALSE (page.browserOpen);
    EXPECT_EQ (page.lcd->getPosition(), juce::Point<int> (10, 10));

    pressLcd();
    EXPECT_TRUE (page.browserOpen);
    EXPECT_EQ (page.lcd->getPosition(), juce::Point<int> (360, 22));

    // A quick click on a busy message thread: the release comes before the press's message.
    MouseDriver (*page.lcd).click (100, 60);
    // The click, pressed while the browser was open, still toggles it exactly once, so it ends
    // closed.
    page.lcd->dispatchPendingMessages();
    EXPECT_FALSE (page.browserOpen);
}

TEST_F (ProgramBrowserTest, ShowingThePageAgainReopensTheBrowserAtTheNewSize)
{
    // Reshown at 1100 by 600, the browser takes the new size while the list keeps its fixed
    // bounds.
    page.showForChannel (5, 16, 126, 1100, 600);

    EXPECT_EQ (browser.channel, 5);
    EXPECT_EQ (browser.getBounds(), juce::Rectangle<int> (0, 0, 1100, 600));
    EXPECT_EQ (browser.programList->getBounds(), juce::Rectangle<int> (30, 26, 274, 510));
    EXPECT_GT (page.getIndexOfChildComponent (page.lcd.get()), page.getIndexOfChildComponent (&browser));
}

TEST_F (ProgramBrowserTest, ShadowsLieBehindKeypadAndBankButtonsOnly)
{
    // The browser is painted without its parent, so every pixel checked comes from the browser
    // alone.
    const auto picture = paintedAlone (browser);
    const juce::Colour background (0xff131313);

    // Inside the shadow of key "1" (779, 17, 44 x 34: face top 24, shadow from y 26) and of ALL.
    EXPECT_LT (picture.getPixelAt (800, 40).getBrightness(), background.getBrightness());
    EXPECT_LT (picture.getPixelAt (400, 240).getBrightness(), background.getBrightness());

    // Under a category button the panel stays plain.
    EXPECT_EQ (picture.getPixelAt (520, 240), background);

    // The caption bars' fills: "BANK" from (368, 200), "CATEGORY" from (478, 198).
    EXPECT_EQ (picture.getPixelAt (385, 206), juce::Colour (0xffa8a8a8));
    // (600, 204) lies inside the CATEGORY bar, which starts at y 198, whereas (385, 198) lies two
    // rows above the BANK bar, which starts at y 200, so it keeps the background.
    EXPECT_EQ (picture.getPixelAt (600, 204), juce::Colour (0xffa8a8a8));
    EXPECT_EQ (picture.getPixelAt (385, 198), background);
}
