#include <gtest/gtest.h>

#include "editor/EditorCode.h"
#include "editor/EditorLayout.h"
#include "editor/MIDI_Setup.h"
#include "objects/RecTrn.h"
#include "objects/TransferMessages.h"
#include "pages/PrgSelClass.h"
#include "pages/VinfoPclass.h"
#include "pages/WriteSnd.h"
#include "parameters/ParamTypes.h"
#include "support/EditorRig.h"
#include "support/MessagePump.h"
#include "support/MouseDriver.h"

// What the user sees after clicking through the editor: the page of the last
// change on top, and the dialogs, the MIDI page and the keyboard over the
// pages whatever the layout does afterwards.
namespace
{
    using Point = juce::Point<int>;

    class EditorLayersTest : public ::testing::Test
    {
    protected:
        // A press on a bar tab, and the bar's report arriving.
        void pressTab (int tabIndex)
        {
            content.appBar->tabs[tabIndex]->notifyListeners();
            content.appBar->dispatchPendingMessages();
        }

        // A right press on the program page's display: its table is asked for.
        void askForProgramTable()
        {
            content.prgSelChanged (KitEventWord::make (16, 0, PageObjectType::program, 0, 1));
        }

        // The child of the content that a press at p reaches.
        juce::Component* topAt (Point p)
        {
            auto* hit = content.getComponentAt (p);

            while (hit != nullptr && hit->getParentComponent() != &content)
                hit = hit->getParentComponent();

            return hit;
        }

        juce::Component* topAtPageCentre() { return topAt (EditorLayout::page (content.getWidth(), content.getHeight()).getCentre()); }

        // The centre of a child's child, in the content's coordinates.
        Point centreOf (juce::Component& child) { return content.getLocalArea (&child, child.getLocalBounds()).getCentre(); }

        void resizeAndBack()
        {
            rig.editor->setSize (1100, 800);
            rig.editor->setSize (1028, 730);
        }

        EditorRig rig;
        MidiCntrState& controller = rig.controller();
        MainComp& content = rig.content();
    };
}

TEST_F (EditorLayersTest, EveryTabAfterTheProgramsTableShowsItsOwnPage)
{
    struct Case { const char* name; std::vector<int> tabs; std::function<juce::Component*()> expected; };
    const Case cases[] =
    {
        { "MULTI, CONTROLS", { AppBar::multiTab, AppBar::controlsTab }, [this] { return content.controlsPage.get(); } },
        { "CONTROLS",        { AppBar::controlsTab },                   [this] { return content.controlsPage.get(); } },
        { "MIXER",           { AppBar::mixerTab },                      [this] { return content.mixerPage.get(); } },
        { "MULTI",           { AppBar::multiTab },                      [this] { return content.setupPage.get(); } },
        { "PROGRAM",         { AppBar::programTab },                    [this] { return content.programPage.get(); } },
        { "CONTROLS, MIXER", { AppBar::controlsTab, AppBar::mixerTab }, [this] { return content.mixerPage.get(); } },
    };

    for (const auto& c : cases)
    {
        pressTab (AppBar::programTab);
        askForProgramTable();
        ASSERT_EQ (topAtPageCentre(), content.infoPage.get()) << c.name;

        for (int tab : c.tabs)
            pressTab (tab);

        EXPECT_EQ (topAtPageCentre(), c.expected()) << c.name;
        EXPECT_FALSE (content.infoPageOpen) << c.name;
        EXPECT_FALSE (content.infoPage->isVisible()) << c.name;
    }
}

TEST_F (EditorLayersTest, APageOpenedFromTheMixerClosesTheProgramsTable)
{
    pressTab (AppBar::programTab);
    askForProgramTable();

    content.showPanel (0, true, PageObjectType::program, 4, 1);

    EXPECT_FALSE (content.infoPageOpen);
    EXPECT_EQ (topAtPageCentre(), content.programPage.get());
    EXPECT_EQ (content.programPage->channel, 4);
}

TEST_F (EditorLayersTest, TheProgramsTableStaysOverItsProgramPageThroughAResize)
{
    pressTab (AppBar::programTab);
    askForProgramTable();
    resizeAndBack();

    EXPECT_EQ (topAtPageCentre(), content.infoPage.get());
}

TEST_F (EditorLayersTest, AResizeLeavesTheMidiPageOnTopAndItsOkClosesIt)
{
    for (int pageTab : { AppBar::programTab, AppBar::multiTab, AppBar::controlsTab, AppBar::mixerTab })
    {
        pressTab (pageTab);
        pressTab (AppBar::midiTab);
        ASSERT_NE (content.midiPage, nullptr);
        resizeAndBack();

        auto& ok = content.midiPage->okButton;
        EXPECT_EQ (content.getComponentAt (centreOf (ok)), &ok) << pageTab;
        EXPECT_EQ (topAtPageCentre(), content.midiPage.get()) << pageTab;

        MouseDriver (ok).click (5, 5);
        ASSERT_TRUE (pumpMessagesUntil ([this] { return content.midiPage == nullptr; }, 5000)) << pageTab;
        pressTab (AppBar::mixerTab);
        EXPECT_EQ (topAtPageCentre(), content.mixerPage.get()) << pageTab;
    }
}

TEST_F (EditorLayersTest, NeitherTheKeyboardNorAResizeLiftsAPageOverTheDialogs)
{
    pressTab (AppBar::programTab);
    content.showTransferDialog (true, TransferDirection::receive);
    pressTab (AppBar::keysTab);   // the bar is not heard while the dialog is open
    content.showPanel (EditorCode::keyboardPanel, true, 0, 0, 0);
    resizeAndBack();

    auto& close = *content.transferDialog->buttons[0];
    EXPECT_EQ (topAt (centreOf (close)), content.transferDialog.get());
    EXPECT_EQ (topAtPageCentre(), content.transferDialog.get());
    content.showTransferDialog (false, 0);

    content.showWriteDialog (true, PageObjectType::program, 0, 1, WriteSnd::writeProgramData);
    ASSERT_NE (content.writeDialog, nullptr);
    content.showPanel (EditorCode::keyboardPanel, false, 0, 0, 0);
    content.showPanel (EditorCode::keyboardPanel, true, 0, 0, 0);
    resizeAndBack();

    for (auto* button : content.writeDialog->buttons)
        if (button->isVisible())
            EXPECT_EQ (topAt (centreOf (*button)), content.writeDialog.get()) << button->getName();

    content.showPanel (EditorCode::aboutPage, true, 0, 0, 0);
    resizeAndBack();
    EXPECT_EQ (topAtPageCentre(), content.aboutBox.get());
    EXPECT_EQ (topAt ({ 1, 1 }), content.aboutBox.get());
}

// The About box covers the whole editor whatever size it is given while open.
TEST_F (EditorLayersTest, TheAboutBoxGrowsWithTheEditor)
{
    content.showPanel (EditorCode::aboutPage, true, 0, 0, 0);
    rig.editor->setSize (1100, 800);

    ASSERT_EQ (content.getLocalBounds(), juce::Rectangle<int> (0, 0, 1100, 800));
    EXPECT_EQ (content.aboutBox->getBounds(), content.getLocalBounds());
    EXPECT_EQ (topAt ({ 1090, 790 }), content.aboutBox.get());
}

TEST_F (EditorLayersTest, WithTheKeyboardShownTheFooterStaysWholeAndItsKeyPlayerTakesTheClick)
{
    for (auto size : { Point (1028, 730), Point (1100, 800), Point (VelmarAudioProcessorEditor::minWidth, VelmarAudioProcessorEditor::minHeight) })
    {
        rig.editor->setSize (size.x, size.y);
        pressTab (AppBar::keysTab);
        ASSERT_TRUE (content.keyboard->isVisible());

        const auto footer = content.footer->getBounds();
        EXPECT_LE (content.keyboard->getBottom(), footer.getY()) << size.toString();
        EXPECT_GE (content.keyboard->getY(), EditorLayout::barHeight) << size.toString();

        auto& keyPlayer = *content.footer->keyPlayer;
        EXPECT_EQ (content.getComponentAt (centreOf (keyPlayer)), &keyPlayer) << size.toString();
        EXPECT_EQ (topAt (footer.getTopLeft().translated (content.footer->textX + 2, content.footer->textY + 2)),
                   content.footer.get()) << size.toString();

        pressTab (AppBar::keysTab);
    }
}

// With the keyboard up, the program's table and its entry editor lie over the
// keys: a press on its buttons or its editor reaches the table, never a key,
// as opened, after KEYS down and up again, and after a resize.
TEST_F (EditorLayersTest, TheProgramsTableAndItsEntryEditorLieOverTheKeyboard)
{
    content.showPanel (EditorCode::programPage, true, PageObjectType::program, 0, 1);
    ASSERT_TRUE (pumpMessagesUntil ([this] { return content.programPage->controlCount > 0; }, 5000)) << "the program is in";
    pressTab (AppBar::keysTab);
    askForProgramTable();

    auto& page = *content.infoPage;
    MouseDriver (*page.grid).click (730, 18);   // the first entry's value
    page.grid->dispatchPendingMessages();
    MouseDriver (*page.buttons[0]).click (10, 18);   // EDIT
    ASSERT_TRUE (page.valueControl->isVisible());

    const std::function<void()> steps[] { [] {}, [this] { pressTab (AppBar::keysTab); pressTab (AppBar::keysTab); },
                                          [this] { resizeAndBack(); } };

    for (size_t step = 0; step < std::size (steps); ++step)
    {
        steps[step]();
        ASSERT_TRUE (content.keyboard->isVisible()) << step;

        for (auto* control : { (juce::Component*) page.buttons[0], (juce::Component*) page.buttons[1],
                               (juce::Component*) page.buttons[2], (juce::Component*) page.valueControl.get() })
        {
            ASSERT_TRUE (content.keyboard->getBounds().contains (centreOf (*control))) << step << ": the keys lie there";
            EXPECT_EQ (topAt (centreOf (*control)), &page) << step << " " << control->getName();
        }
    }
}

// With the keyboard up, a press on the program's display lays the browser over
// the keys, so its CLOSE and list are pressed, not a key; once the browser has
// gone, by CLOSE or by another press on the display, the keys are in front of
// the page again.
TEST_F (EditorLayersTest, TheProgramBrowserLiesOverTheKeyboardUntilItCloses)
{
    pressTab (AppBar::keysTab);
    pressTab (AppBar::programTab);
    auto& page = *content.programPage;
    auto& display = *page.lcd;
    const auto pressDisplay = [&display]
    {
        MouseDriver (display).click (20, 20);
        display.dispatchPendingMessages();
    };

    const auto inKeys = content.keyboard->getBounds().getCentre();
    ASSERT_EQ (topAt (inKeys), content.keyboard.get());

    const std::function<void()> closings[] { [&page] { page.browser->closeButton->notifyListeners(); }, pressDisplay };

    for (size_t closing = 0; closing < std::size (closings); ++closing)
    {
        pressDisplay();
        ASSERT_TRUE (page.browserOpen) << closing;

        auto& close = *page.browser->closeButton;
        ASSERT_TRUE (content.keyboard->getBounds().contains (centreOf (close))) << "the keys lie there";
        EXPECT_EQ (content.getComponentAt (centreOf (close)), &close) << closing;
        EXPECT_EQ (topAt (inKeys), &page) << closing;

        closings[closing]();
        ASSERT_FALSE (page.browserOpen) << closing;
        EXPECT_EQ (topAt (inKeys), content.keyboard.get()) << closing;
    }
}
