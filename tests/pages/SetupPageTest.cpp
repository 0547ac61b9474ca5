/*
 * Tests the setup selection page: a keypad builds a number in the display, Enter and the + and -
 * keys select a listed setup and pass type-114 words to the page's listeners, bank buttons filter
 * the list by ID range, and layout, painting and the zone table are checked. The fixture loads the
 * four test setups into the controller's setup store, registers a WordLog as the editor, fills the
 * list and shows the page in a 996 x 646 area. Tests drive the page through press(), which clicks
 * buttons by caption and then dispatches the list's pending messages so queued words reach the
 * log. passedOn() drains that log.
 */
#include <gtest/gtest.h>

#include "pages/SetupBankFixture.h"
#include "pages/StpSelClass.h"
#include "support/ControllerRig.h"
#include "support/MouseDriver.h"
#include "support/PaintedAlone.h"

namespace
{
    // Records the words the page passes on, and in which listener's turn.
    struct WordLog : StpSelListener
    {
        // Several loggers can share one vector, so the log keeps the order across listeners; `id`
        // tells which logger recorded each word.
        WordLog (std::vector<std::pair<int, juce::uint64>>& log, int listenerId) : words (log), id (listenerId) {}
        void stpSelChanged (juce::uint64 word) override { words.push_back ({ id, word }); }

        std::vector<std::pair<int, juce::uint64>>& words;
        const int id;
    };

    // The setup page of a controller holding the factory setups, shown in a
    // 996-wide content area: its 970-wide frame starts 13 px in.
    class SetupPageTest : public ::testing::Test
    {
    protected:
        // Setups are loaded before the list is filled so it can list them, and the listener is
        // added before any press can pass a word.
        SetupPageTest()
        {
            loadTestSetups (rig.controller->objects.setupBank->bankStore);
            page.addListener (&editor);

            // As the editor opens the page.
            page.setupList->objectType = 114;
            // Each word passedOn() reads is expected to carry this same type, 114.
            page.setupList->fill (gridFilled, 0);
            page.showAt (16, 64, 996, 646);
        }

        // Keypad buttons are searched before bank buttons and the first caption match wins. An
        // unknown caption throws, so a mistyped caption fails the test instead of clicking
        // nothing.
        StsBut& key (const juce::String& caption)
        {
            for (auto* buttons : { &page.keypadButtons, &page.bankButtons })
                for (auto* b : *buttons)
                    if (b->caption == caption)
                        return *b;

            throw std::runtime_error ("no button " + caption.toStdString());
        }

        // All clicks land at (10, 10) inside the button. Pending list messages are dispatched
        // once, after the last click, so every word the presses queued is logged before the test
        // checks.
        void press (std::initializer_list<const char*> captions)
        {
            for (auto* caption : captions)
                MouseDriver (key (caption)).click (10, 10);

            page.setupList->dispatchPendingMessages();
        }

        // The codes and values passed on since the last call.
        std::vector<std::pair<int, int>> passedOn()
        {
            std::vector<std::pair<int, int>> codes;

            // Every logged word must be type 114; only its code and value are kept for comparison.
            for (auto& [listener, word] : log)
            {
                EXPECT_EQ (KitEventWord::type (word), 114);
                codes.push_back ({ KitEventWord::code (word), KitEventWord::value (word) });
            }

            // Clearing makes each call report only the words since the previous call.
            log.clear();
            return codes;
        }

        // Declaration order matters: the page takes the rig's controller, and the editor logger
        // refers to `log`, so both must be built after what they use.
        ControllerRig rig;
        StpSelClass page { rig.controller.get() };
        std::vector<std::pair<int, juce::uint64>> log;
        WordLog editor { log, 1 };
    };

    using Codes = std::vector<std::pair<int, int>>;
}

TEST_F (SetupPageTest, TheKeypadTypesUpToFourDigitsAndIgnoresALeadingZero)
{
    // The leading "0" is ignored, then 9, 8, 7 and 6 fill four digits and "5" is dropped, giving
    // 9876.
    press ({ "0", "9", "8", "7", "6", "5" });
    EXPECT_EQ (page.lcd->entryNumber, 9876);
    EXPECT_TRUE (page.lcd->entryActive);
    EXPECT_EQ (page.lcd->entryText, "9876");

    press ({ "Clear" });
    EXPECT_EQ (page.lcd->entryNumber, 0);
    EXPECT_FALSE (page.lcd->entryActive);

    // Only leading zeros are dropped: "0", "0", "4", "0" keeps the last zero and gives 40. Typing
    // alone passes no word.
    press ({ "0", "0", "4", "0" });
    EXPECT_EQ (page.lcd->entryNumber, 40);
    EXPECT_TRUE (passedOn().empty());
}

TEST_F (SetupPageTest, EnterSelectsAndSendsAListedSetupAndNothingElse)
{
    press ({ "FACTORY" });
    // Enter with a number that isn't listed passes nothing but still refills the list with every
    // setup.
    press ({ "9", "9", "9", "9", "Enter" });
    EXPECT_TRUE (passedOn().empty()) << "setup 9999 is not in the bank";
    EXPECT_EQ (page.setupList->fillMode, gridFilled) << "Enter lists every setup";

    press ({ "Clear", "Enter" });
    EXPECT_TRUE (passedOn().empty());

    press ({ "1", "3", "0", "Enter" });
    // A listed setup passes code 14 and then code 7, both with value 130. Dispatching inside
    // press() leaves the list's event queue empty.
    EXPECT_EQ (passedOn(), (Codes { { 14, 130 }, { 7, 130 } }));
    EXPECT_EQ (page.setupList->selectedId, 130);
    EXPECT_EQ (page.lcd->entryNumber, 130) << "the typed number stays";
    EXPECT_TRUE (page.setupList->events.isEmpty());
}

TEST_F (SetupPageTest, MinusAndPlusStepThroughTheList)
{
    press ({ "1", "3", "0", "Enter" });
    passedOn();
    const int row = page.setupList->selectedRow;

    // Setups are listed in ID order 1, 130, 4100, 4101, so one step down from 130 lands on 4100
    // and passes the same pair of codes as Enter.
    press ({ "+" });
    EXPECT_EQ (page.setupList->selectedRow, row + 1);
    EXPECT_EQ (passedOn(), (Codes { { 14, 4100 }, { 7, 4100 } }));

    press ({ "-", "-" });
    EXPECT_EQ (page.setupList->selectedRow, row - 1);
    EXPECT_EQ (page.setupList->selectedId, 1);
}

TEST_F (SetupPageTest, ABankButtonLightsAloneAndListsItsRange)
{
    struct Case { const char* caption; bool (*inRange) (int); };
    const Case cases[] =
    {
        { "USER", [] (int id) { return id >= 4096; } },
        { "FACTORY", [] (int id) { return id > 0 && id < 4096; } },
        { "ALL", [] (int id) { return id > 0; } },
    };

    for (auto& c : cases)
    {
        // The ranges split at 4096: USER lists 4100 and 4101, FACTORY lists 1 and 130, and ALL
        // lists all four.
        press ({ c.caption });

        for (auto* b : page.bankButtons)
            EXPECT_EQ (b->isOn(), b == &key (c.caption)) << c.caption << " " << b->caption;

        for (int id : page.setupList->rows)
            EXPECT_TRUE (c.inRange (id)) << c.caption << " " << id;
    }

    // FACTORY and "0" share an id: "0" neither lights nor lists anything.
    const auto rows = page.setupList->rows;
    // ALL was the last bank pressed, so it must stay lit after "0".
    press ({ "0" });
    EXPECT_EQ (page.setupList->rows, rows);
    EXPECT_TRUE (key ("ALL").isOn());
}

TEST_F (SetupPageTest, WordsGoToTheLastRegisteredListenerFirstAndEachListenerOnce)
{
    WordLog second (log, 2);
    // Adding `editor` a second time must not register it twice: one Enter gives two words, and
    // each of the two listeners gets each word once, so four entries.
    page.addListener (&second);
    page.addListener (&editor);

    press ({ "1", "3", "0", "Enter" });

    ASSERT_EQ (log.size(), 4u);
    // For each word the later-registered logger (id 2) records it before the editor (id 1).
    // Entries 0 and 1 carry code 14, and entries 2 and 3 carry code 7.
    EXPECT_EQ (log[0].first, 2);
    EXPECT_EQ (log[1].first, 1);
    EXPECT_EQ (KitEventWord::code (log[0].second), 14);
    EXPECT_EQ (KitEventWord::code (log[2].second), 7);
    EXPECT_EQ (log[2].first, 2);
}

TEST_F (SetupPageTest, ShowAtPlacesEverythingInTheCentredFrameTheSameEachTime)
{
    // Collects the bounds of the display, the list, the zone table and every button, to compare
    // one showAt with the next.
    const auto place = [this]
    {
        std::vector<juce::Rectangle<int>> bounds { page.lcd->getBounds(), page.setupList->getBounds(), page.zones->getBounds() };

        for (auto* buttons : { &page.keypadButtons, &page.bankButtons })
            for (auto* b : *buttons)
                bounds.push_back (b->getBounds());

        return bounds;
    };

    EXPECT_TRUE (page.shown);
    EXPECT_TRUE (page.isVisible());
    EXPECT_TRUE (page.isAlwaysOnTop());
    EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (16, 64, 996, 646));
    // Each x is 13, the frame's start inside the 996-wide area, plus an offset in the frame: Enter
    // sits at 13 + 899 = 912.
    EXPECT_EQ (page.lcd->getBounds(), juce::Rectangle<int> (13 + 350, 16, 280, 150));
    EXPECT_EQ (page.setupList->getBounds(), juce::Rectangle<int> (13 + 24, 24, 240, 544));
    EXPECT_EQ (page.zones->getBounds(), juce::Rectangle<int> (13 + 290, 174, 670, 460));
    EXPECT_EQ (key ("Enter").getBounds(), juce::Rectangle<int> (13 + 899, 125, 48, 34));
    EXPECT_EQ (key ("-").getBounds(), juce::Rectangle<int> (13 + 653, 125, 48, 34));
    EXPECT_EQ (key ("ALL").getBounds(), juce::Rectangle<int> (13 + 280, 10, 60, 34));

    const auto first = place();
    page.lcd->setContents (130, 0, 0, "Shown", {}, {}, {});
    // A second showAt with the same area must give identical bounds and leave the display's text
    // untouched.
    page.showAt (16, 64, 996, 646);
    EXPECT_EQ (place(), first);
    EXPECT_EQ (page.lcd->line1, "Shown") << "the display keeps what it shows";
}

TEST_F (SetupPageTest, PaintDrawsTheShadowsOfTheButtonsOnlyWhileShown)
{
    const juce::Colour pageColour (0xff131313);
    auto picture = paintedAlone (page);
    // The pixels are sampled 24 px into the Enter button: page colour 3 px below its top, a darker
    // shadow at 30 px, and page colour again at 33 px.
    const auto enter = key ("Enter").getBounds();   // face top y + 7, shadow to y + 32

    EXPECT_EQ (picture.getPixelAt (enter.getX() + 24, enter.getY() + 3), pageColour) << "above the shadow";
    const auto shadow = picture.getPixelAt (enter.getX() + 24, enter.getY() + 30);
    EXPECT_LT (shadow.getBrightness(), pageColour.getBrightness());
    EXPECT_EQ (picture.getPixelAt (enter.getX() + 24, enter.getY() + 33), pageColour) << "below the shadow";

    const auto lcd = page.lcd->getBounds();
    EXPECT_EQ (picture.getPixelAt (lcd.getCentreX(), lcd.getCentreY()), juce::Colours::black) << "the display's backdrop";

    // With `shown` false nothing is painted there, so the pixel stays transparent.
    page.shown = false;
    picture = paintedAlone (page);
    EXPECT_EQ (picture.getPixelAt (enter.getX() + 24, enter.getY() + 30), juce::Colours::transparentBlack);
}

TEST_F (SetupPageTest, ShowingASetupFillsTheDisplayAndTheZonesOfTheSetupInEdit)
{
    auto& objects = rig.controller->objects;
    // The setup is loaded into the multi first, so the zone table shows the setup in edit.
    objects.setupBank->loadSetupIntoMulti (130, *objects.multi);

    page.showSetup (130);

    EXPECT_EQ (objects.currentSetup, 130);
    EXPECT_EQ (page.lcd->number, 130);
    EXPECT_EQ (page.lcd->line1.trimEnd(), "Split Layers");
    EXPECT_EQ (page.zones->zoneCount, 4);
    // These values come from loadTestSetups: the second zone plays program 300, and the third
    // spans keys 36 to 60 with status 1, so a cover lies over it.
    EXPECT_EQ (page.zones->programAssigns[1]->value, 300);
    EXPECT_EQ (std::pair (page.zones->lowKeys[2]->value, page.zones->highKeys[2]->value), std::pair (36, 60));
    EXPECT_EQ (page.zones->covers[2]->getBounds(), ZonesArray::coverBounds (2)) << "the muted zone";
    // Setup 130 has four zones, so the fifth zone's controls stay hidden.
    EXPECT_FALSE (page.zones->programAssigns[4]->isVisible());
}
