/*
 * Tests for ZT5Class::chooseParameterValue, which offers every value from min to max as a menu
 * item, using that value's text. It returns the chosen value, or -1000 when nothing is chosen.
 * MenuAnswerer records each menu in asked and answers it by item text or by dismissal. The last
 * two tests check the menus' look-and-feel colours and a real menu window closed without a choice.
 */
#include <gtest/gtest.h>

#include "objects/ObjectTypeCode.h"
#include "objects/ZT5Class.h"
#include "parameters/ValuePopup.h"
#include "support/MenuAnswerer.h"
#include "support/MessagePump.h"
#include "support/ScopedTempHome.h"
#include "support/ShownOnScreen.h"

namespace
{
    struct ValueMenuTest : ::testing::Test
    {
        // The program menu test needs the program store's names.
        ValueMenuTest() { objects.loadFactoryBank (ObjectTypeCode::program); }

        ScopedTempHome home;
        ZT5Class objects;
        MenuAnswerer menus;
    };

    juce::StringArray textsOf (const MenuAnswerer::Menu& menu)
    {
        juce::StringArray texts;
        for (const auto& item : menu)
            texts.add (item.text);
        return texts;
    }
}

TEST_F (ValueMenuTest, PanMenuListsEveryValueInOrderAndReturnsTheChosenNegativeOrZeroValue)
{
    menus.chooseText ("< 0 >");
    EXPECT_EQ (objects.chooseParameterValue (107, -64, 64), 0);

    ASSERT_EQ (menus.asked.size(), 1u);
    const auto& menu = menus.asked[0];
    // -64 to 64 is 129 values; index 64 is value 0.
    ASSERT_EQ (menu.size(), 129u);
    EXPECT_EQ (menu.front().text, "L: 64");
    // Ids are value + 1000, so -64 gets 936. JUCE menus report 0 for no choice, so values of zero
    // and below still get ids above 0.
    EXPECT_EQ (menu.front().id, -64 + 1000);
    EXPECT_EQ (menu[64].text, "< 0 >");
    EXPECT_EQ (menu.back().text, "R: 64");

    for (const auto& item : menu)
        EXPECT_TRUE (item.enabled && ! item.ticked) << item.text;

    // The chosen text maps back to its value: L: 10 is -10.
    menus.chooseText ("L: 10");
    EXPECT_EQ (objects.chooseParameterValue (107, -64, 64), -10);
}

TEST_F (ValueMenuTest, ItemIdsAreTheValuesPlusOneThousand)
{
    menus.chooseText ("ON");
    EXPECT_EQ (objects.chooseParameterValue (778, 0, 1), 1);

    const auto& menu = menus.asked.at (0);
    ASSERT_EQ (menu.size(), 2u);
    EXPECT_EQ (menu[0].text, "OFF");
    EXPECT_EQ (menu[0].id, 1000);
    EXPECT_EQ (menu[1].text, "ON");
    EXPECT_EQ (menu[1].id, 1001);
}

TEST_F (ValueMenuTest, ProgramMenuShowsNumbersWithTheFactoryNames)
{
    // Only the menu that was built matters here, so the returned value is ignored.
    objects.chooseParameterValue (2100, 1, 3);

    juce::StringArray expected;
    for (int program = 1; program <= 3; ++program)
        expected.add (juce::String (program) + " " + objects.programBank->programName (program));

    ASSERT_EQ (menus.asked.size(), 1u);
    EXPECT_EQ (textsOf (menus.asked[0]), expected);
    // A blank name would let the expected texts check only the numbers.
    EXPECT_NE (objects.programBank->programName (1).trim(), "");
}

TEST_F (ValueMenuTest, ADismissalAndAnEmptyRangeReturnMinusOneThousand)
{
    menus.dismiss();
    // A dismissal reports id 0, and 0 - 1000 gives -1000.
    EXPECT_EQ (objects.chooseParameterValue (778, 0, 1), -1000);
    EXPECT_EQ (menus.asked.size(), 1u);

    // min 5 above max 4 gives no items, so no menu is shown and the same -1000 comes back.
    EXPECT_EQ (objects.chooseParameterValue (0, 5, 4), -1000);
    EXPECT_EQ (menus.asked.size(), 1u) << "an empty menu is not shown";
}

TEST (ValueMenuLook, WhiteOnBlackWithAGreyHighlight)
{
    const std::unique_ptr<juce::LookAndFeel> look (makePopupMenuLookAndFeel());

    EXPECT_EQ (look->findColour (juce::PopupMenu::backgroundColourId), juce::Colour (0xff000000));
    EXPECT_EQ (look->findColour (juce::PopupMenu::textColourId), juce::Colour (0xffffffff));
    EXPECT_EQ (look->findColour (juce::PopupMenu::headerTextColourId), juce::Colour (0xffffffff));
    EXPECT_EQ (look->findColour (juce::PopupMenu::highlightedBackgroundColourId), juce::Colour (0xff808080));
    EXPECT_EQ (look->findColour (juce::PopupMenu::highlightedTextColourId), juce::Colour (0xffffffff));
    // The look must be LookAndFeel_V2 or a class derived from it.
    EXPECT_NE (dynamic_cast<juce::LookAndFeel_V2*> (look.get()), nullptr);
}

// The standard service opens a real menu window and blocks until it closes.
// A menu stays open only while the plug-in has the focus, as its editor window
// has when the user clicks a control in it.
TEST (ValueMenuOnScreen, AMenuClosedWithoutAChoiceReturnsMinusOneThousand)
{
    ScopedTempHome home;
    ZT5Class objects;

    juce::Component editor;
    editor.setBounds (100, 100, 200, 100);
    // The editor takes keyboard focus so the process becomes the foreground one, which the menu
    // needs to stay open.
    editor.setWantsKeyboardFocus (true);
    const ShownOnScreen shown (editor);
    ASSERT_TRUE (pumpMessagesUntil ([&editor] { return editor.isShowing(); }, 5000));
    editor.grabKeyboardFocus();
    ASSERT_TRUE (pumpMessagesUntil ([] { return juce::Process::isForegroundProcess(); }, 5000));

    bool wasOpen = false;
    // After 200 ms the timer closes every open menu; its result shows that a menu really was open
    // when it fired.
    juce::Timer::callAfterDelay (200, [&wasOpen] { wasOpen = juce::PopupMenu::dismissAllActiveMenus(); });

    EXPECT_EQ (objects.chooseParameterValue (778, 0, 1), -1000);
    EXPECT_TRUE (wasOpen) << "the timer closed the menu";
}
