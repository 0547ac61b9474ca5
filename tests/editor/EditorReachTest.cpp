#include <gtest/gtest.h>

#include "editor/EditorCode.h"
#include "editor/EditorLayout.h"
#include "editor/MIDI_Setup.h"
#include "objects/RecTrn.h"
#include "objects/TransferMessages.h"
#include "pages/FxcSelClass.h"
#include "pages/PrgSelClass.h"
#include "pages/VinfoPclass.h"
#include "pages/WriteSnd.h"
#include "core/SettingsList.h"
#include "support/EditorRig.h"
#include "support/MouseDriver.h"

// Every control of every page can be pressed in every window the grip allows:
// its centre lies in the page area, and a press there, as the window takes it,
// reaches that page. Whatever the window's size, no control lies outside it,
// under the footer, the bar or a side strip. The on-screen keyboard lies over
// the pages and may hide their lower controls; a panel that lies over a page
// with a way out of its own (CLOSE, OK) is hidden by nothing, the keyboard
// least of all, wherever its handle has slid it.
namespace
{
    using Editor = VelmarAudioProcessorEditor;

    struct Size { int w, h; };
    const Size sizes[] { { Editor::minWidth, Editor::minHeight }, { MainComp::defaultWidth, MainComp::defaultHeight },
                         { Editor::maxWidth, Editor::maxHeight }, { Editor::minWidth, Editor::maxHeight },
                         { Editor::maxWidth, Editor::minHeight } };

    std::string named (Size s) { return std::to_string (s.w) + " x " + std::to_string (s.h); }

    // Where the on-screen keyboard stands while the controls are pressed:
    // hidden, up on the footer, or slid by its handle as high as it goes.
    enum class Keys { hidden, onTheFooter, slidToTheTop };
    const Keys keyboardPlaces[] { Keys::hidden, Keys::onTheFooter, Keys::slidToTheTop };

    std::string named (Keys keys)
    {
        switch (keys)
        {
            case Keys::hidden:      return "KEYS off";
            case Keys::onTheFooter: return "KEYS on";
            default:                return "KEYS on, slid to the top";
        }
    }

    // What may lie over a view's controls: the keyboard over a page's, nothing
    // over a panel's that has a way out of its own.
    enum class Layer { page, panelWithAWayOut };

    // A view of the editor: how it is opened, and the page or panel whose controls it shows.
    struct View
    {
        const char* name;
        Layer layer;
        std::function<juce::Component* (MainComp&)> open;
    };

    void pressTab (MainComp& content, int tabIndex)
    {
        content.appBar->tabs[tabIndex]->notifyListeners();
        content.appBar->dispatchPendingMessages();
    }

    juce::Component* selectorPage (MainComp& content, int type)
    {
        content.showPanel (EditorCode::mixerPage, true, 0, 0, 0);
        content.showPanel (0, true, type, 0, 1);

        for (auto* child : content.getChildren())
            if (child->isVisible() && dynamic_cast<ObjectSelectorPage*> (child) != nullptr)
                return child;

        return nullptr;
    }

    PrgSelClass& programPage (MainComp& content)
    {
        pressTab (content, AppBar::programTab);
        return *content.programPage;
    }

    constexpr auto page = Layer::page;
    constexpr auto panel = Layer::panelWithAWayOut;

    const View views[]
    {
        { "mixer",    page, [] (MainComp& c) { pressTab (c, AppBar::mixerTab); return (juce::Component*) c.mixerPage.get(); } },
        { "controls", page, [] (MainComp& c) { pressTab (c, AppBar::controlsTab); return (juce::Component*) c.controlsPage.get(); } },
        { "program",  page, [] (MainComp& c) { return (juce::Component*) &programPage (c); } },
        { "program browser", panel, [] (MainComp& c)
            {
                // A press on the program's display lays the browser over the page.
                auto& display = *programPage (c).lcd;
                MouseDriver (display).click (display.getWidth() / 2, display.getHeight() / 2);
                display.dispatchPendingMessages();
                return (juce::Component*) c.programPage->browser.get();
            } },
        { "setup",    page, [] (MainComp& c) { pressTab (c, AppBar::multiTab); return (juce::Component*) c.setupPage.get(); } },
        { "MIDI",     panel, [] (MainComp& c) { pressTab (c, AppBar::midiTab); return (juce::Component*) c.midiPage.get(); } },
        { "program's table", panel, [] (MainComp& c)
            {
                programPage (c);
                c.prgSelChanged (KitEventWord::make (16, 0, PageObjectType::program, 0, 1));
                return (juce::Component*) c.infoPage.get();
            } },
        { "write dialog", panel, [] (MainComp& c)
            {
                c.showWriteDialog (true, PageObjectType::program, 0, 1, WriteSnd::writeByName);
                return (juce::Component*) c.writeDialog.get();
            } },
        { "write dialog renaming", panel, [] (MainComp& c)
            {
                c.showWriteDialog (true, PageObjectType::program, 0, 1, WriteSnd::writeByName);
                auto& dialog = *c.writeDialog;
                dialog.stsbutClicked (dialog.buttons[2], WriteSnd::renameId);
                return (juce::Component*) c.writeDialog.get();
            } },
        { "setup write dialog", panel, [] (MainComp& c)
            {
                c.showWriteDialog (true, WriteSnd::setupMode, 0, 1, WriteSnd::writeByName);
                return (juce::Component*) c.writeDialog.get();
            } },
        { "receive dialog", panel, [] (MainComp& c)
            {
                c.showTransferDialog (true, TransferDirection::receive);
                return (juce::Component*) c.transferDialog.get();
            } },
        // The editor acts on no word of a selector page, OK's among them: the
        // tabs are their way out, as they are the pages'.
        { "algorithm selector",  page, [] (MainComp& c) { return selectorPage (c, PageObjectType::algorithm); } },
        { "keymap selector",     page, [] (MainComp& c) { return selectorPage (c, PageObjectType::keymap); } },
        { "intonation selector", page, [] (MainComp& c) { return selectorPage (c, PageObjectType::intonationTable); } },
        { "shift selector",      page, [] (MainComp& c) { return selectorPage (c, PageObjectType::shiftPattern); } },
        { "velocity selector",   page, [] (MainComp& c) { return selectorPage (c, PageObjectType::velocityPattern); } },
        { "song selector",       page, [] (MainComp& c) { return selectorPage (c, PageObjectType::song); } },
        { "FX chain page", panel, [] (MainComp& c)
            {
                c.showPanel (EditorCode::mixerPage, true, 0, 0, 0);
                c.showPanel (0, true, PageObjectType::insertFxChain, 0, 1);
                return (juce::Component*) c.fxChainPage.get();
            } },
        { "keyboard", panel, [] (MainComp& c)
            {
                c.showPanel (EditorCode::keyboardPanel, true, 0, 0, 0);
                return (juce::Component*) c.keyboard.get();
            } },
    };

    // Everything shown inside a component that takes presses.
    void collectControls (juce::Component& parent, std::vector<juce::Component*>& controls)
    {
        for (auto* child : parent.getChildren())
        {
            if (! child->isVisible())
                continue;

            bool takesPresses = false, childrenTakePresses = false;
            child->getInterceptsMouseClicks (takesPresses, childrenTakePresses);

            if (takesPresses)
                controls.push_back (child);

            if (childrenTakePresses)
                collectControls (*child, controls);
        }
    }

    // What a page puts beyond its left edge on purpose, never to be seen: a
    // selector page's LIBRARY, which carries no action, and the browser's FM,
    // a category no program has.
    std::vector<juce::Component*> neverSeenOn (juce::Component& page)
    {
        constexpr int fmCategory = 14;

        if (auto* selector = dynamic_cast<ObjectSelectorPage*> (&page))
            return { selector->libraryButton.get() };

        if (auto* browser = dynamic_cast<ProgPanel*> (&page))
            return { browser->categoryButtons[fmCategory] };

        return {};
    }

    void PrintTo (const View& view, std::ostream* out) { *out << view.name; }

    class EditorReachTest : public ::testing::TestWithParam<View>
    {
    protected:
        // Shown, as the host shows the window.
        void SetUp() override { rig.editor->setVisible (true); }

        // The child of the content that a press at this point of the window reaches.
        juce::Component* pageReachedAt (juce::Point<int> inWindow)
        {
            auto* hit = rig.editor->getComponentAt (inWindow);

            while (hit != nullptr && hit->getParentComponent() != &content)
                hit = hit->getParentComponent();

            return hit;
        }

        // The child of the content that holds the page: the page itself, or
        // the page a panel is laid over.
        juce::Component& holderOf (juce::Component& page)
        {
            auto* holder = &page;

            while (holder->getParentComponent() != &content)
                holder = holder->getParentComponent();

            return *holder;
        }

        // The keys shown or not, as the user left them before opening the view.
        void placeKeyboard (Keys keys)
        {
            content.showPanel (EditorCode::keyboardPanel, keys != Keys::hidden, 0, 0, 0);
        }

        // A drag of the keyboard's handle as high as the handle goes.
        void slideKeyboardToTheTop()
        {
            auto& keyboard = *content.keyboard;
            MouseDriver handle (keyboard);
            const int x = keyboard.getWidth() / 2, y = KeyBrd::topStripHeight / 2;
            handle.press (x, y);
            handle.drag (x, y - (keyboard.getY() - KeyBrd::highestHandleTop));
            handle.release (x, y);
            ASSERT_EQ (keyboard.getY(), KeyBrd::highestHandleTop);
        }

        void expectEveryControlReachable (juce::Component& page, const std::string& where)
        {
            std::vector<juce::Component*> controls;
            collectControls (page, controls);
            ASSERT_FALSE (controls.empty()) << where;

            for (auto* neverSeen : neverSeenOn (page))
                controls.erase (std::remove (controls.begin(), controls.end(), neverSeen), controls.end());

            const auto pageArea = EditorLayout::page (content.getWidth(), content.getHeight());
            const auto* holder = &holderOf (page);
            const bool keysMayHide = GetParam().layer == Layer::page && content.keyboard->isVisible();
            int unreachable = 0;

            for (auto* control : controls)
            {
                const auto centre = control->getLocalBounds().getCentre();
                const auto inContent = content.getLocalPoint (control, centre);
                const auto inWindow = rig.editor->getLocalPoint (control, centre);
                const auto* reached = pageReachedAt (inWindow);
                const bool hiddenByKeys = keysMayHide && reached == content.keyboard.get();
                const bool ok = pageArea.contains (inContent) && (reached == holder || hiddenByKeys);

                EXPECT_TRUE (ok) << where << ": " << control->getName() << " (" << typeid (*control).name()
                                 << ") centred at " << inContent.toString() << " in the content, "
                                 << inWindow.toString() << " in the window, reaches "
                                 << (reached != nullptr ? typeid (*reached).name() : "nothing");
                unreachable += ok ? 0 : 1;
            }

            EXPECT_EQ (unreachable, 0) << where << " of " << controls.size() << " controls";
        }

        void closeEverything()
        {
            content.showWriteDialog (false, 0, 0, 0, 0);
            content.showTransferDialog (false, 0);
            content.showMidiSetup (false);
            content.showProgramInfo (false, 0);

            if (content.programPage != nullptr && content.programPage->browserOpen)
                content.programPage->closeBrowser();

            content.showPanel (EditorCode::keyboardPanel, false, 0, 0, 0);
        }

        EditorRig rig;
        MainComp& content = rig.content();
    };
}

TEST_P (EditorReachTest, EveryControlOfThePageCanBePressedAtEveryWindowSizeWithTheKeysOnOrOff)
{
    for (const auto size : sizes)
    {
        for (const auto keys : keyboardPlaces)
        {
            const auto where = named (size) + ", " + named (keys);
            rig.editor->setSize (size.w, size.h);
            ASSERT_EQ (rig.editor->getWidth(), size.w);
            placeKeyboard (keys);
            auto* page = GetParam().open (content);
            ASSERT_NE (page, nullptr) << where;
            ASSERT_TRUE (page->isVisible()) << where;

            if (keys == Keys::slidToTheTop)
                slideKeyboardToTheTop();

            expectEveryControlReachable (*page, where);

            // A resize while the page is open keeps it so; it puts the keys back on the footer.
            rig.editor->setSize (MainComp::defaultWidth, MainComp::defaultHeight);
            rig.editor->setSize (size.w, size.h);

            if (keys == Keys::slidToTheTop)
                slideKeyboardToTheTop();

            expectEveryControlReachable (*page, where + " after a resize");
            closeEverything();
        }
    }
}

INSTANTIATE_TEST_SUITE_P (EveryPage, EditorReachTest, ::testing::ValuesIn (views),
                          [] (const auto& info)
                          {
                              auto name = juce::String (info.param.name).replaceCharacter (' ', '_').replace ("'", "");
                              return name.toStdString();
                          });

// Below the size its pages are drawn for, the content is drawn smaller, not cut:
// it covers the whole window, and keeps the proportions of its design.
TEST (EditorWindowFit, BelowTheDesignSizeTheContentIsDrawnSmallerAndFillsTheWindow)
{
    EditorRig rig;
    auto& content = rig.content();

    for (const auto size : sizes)
    {
        rig.editor->setSize (size.w, size.h);
        const auto shown = content.getBoundsInParent();
        const auto transform = content.getTransform();

        EXPECT_TRUE (shown.contains (rig.editor->getLocalBounds())) << named (size) << " shown at " << shown.toString();
        EXPECT_LE (shown.getRight(), size.w + 1) << named (size);
        EXPECT_LE (shown.getBottom(), size.h + 1) << named (size);
        EXPECT_FLOAT_EQ (transform.mat00, transform.mat11) << named (size);
        EXPECT_GE (content.getWidth(), MainComp::defaultWidth) << named (size);
        EXPECT_GE (content.getHeight(), MainComp::defaultHeight) << named (size);

        const auto& settings = rig.controller().settings;
        EXPECT_EQ (settings[SettingsIndex::editorWidth], juce::String (size.w)) << "the window's size is kept";
        EXPECT_EQ (settings[SettingsIndex::editorHeight], juce::String (size.h));
    }
}
