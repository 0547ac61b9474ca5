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

// Every control of every page can be pressed in every window the grip allows:
// its centre lies in the page area, and a press there, as the window takes it,
// reaches that page. Whatever the window's size, no control lies outside it,
// under the footer, the bar or a side strip.
namespace
{
    using Editor = VelmarAudioProcessorEditor;

    struct Size { int w, h; };
    const Size sizes[] { { Editor::minWidth, Editor::minHeight }, { MainComp::defaultWidth, MainComp::defaultHeight },
                         { Editor::maxWidth, Editor::maxHeight }, { Editor::minWidth, Editor::maxHeight },
                         { Editor::maxWidth, Editor::minHeight } };

    std::string named (Size s) { return std::to_string (s.w) + " x " + std::to_string (s.h); }

    // A view of the editor: how it is opened, and the page whose controls it shows.
    struct View
    {
        const char* name;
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

    const View views[]
    {
        { "mixer",    [] (MainComp& c) { pressTab (c, AppBar::mixerTab); return (juce::Component*) c.mixerPage.get(); } },
        { "controls", [] (MainComp& c) { pressTab (c, AppBar::controlsTab); return (juce::Component*) c.controlsPage.get(); } },
        { "program",  [] (MainComp& c) { pressTab (c, AppBar::programTab); return (juce::Component*) c.programPage.get(); } },
        { "setup",    [] (MainComp& c) { pressTab (c, AppBar::multiTab); return (juce::Component*) c.setupPage.get(); } },
        { "MIDI",     [] (MainComp& c) { pressTab (c, AppBar::midiTab); return (juce::Component*) c.midiPage.get(); } },
        { "program's table", [] (MainComp& c)
            {
                pressTab (c, AppBar::programTab);
                c.prgSelChanged (KitEventWord::make (16, 0, PageObjectType::program, 0, 1));
                return (juce::Component*) c.infoPage.get();
            } },
        { "write dialog", [] (MainComp& c)
            {
                c.showWriteDialog (true, PageObjectType::program, 0, 1, WriteSnd::writeByName);
                return (juce::Component*) c.writeDialog.get();
            } },
        { "write dialog renaming", [] (MainComp& c)
            {
                c.showWriteDialog (true, PageObjectType::program, 0, 1, WriteSnd::writeByName);
                auto& dialog = *c.writeDialog;
                dialog.stsbutClicked (dialog.buttons[2], WriteSnd::renameId);
                return (juce::Component*) c.writeDialog.get();
            } },
        { "setup write dialog", [] (MainComp& c)
            {
                c.showWriteDialog (true, WriteSnd::setupMode, 0, 1, WriteSnd::writeByName);
                return (juce::Component*) c.writeDialog.get();
            } },
        { "receive dialog", [] (MainComp& c)
            {
                c.showTransferDialog (true, TransferDirection::receive);
                return (juce::Component*) c.transferDialog.get();
            } },
        { "algorithm selector",  [] (MainComp& c) { return selectorPage (c, PageObjectType::algorithm); } },
        { "keymap selector",     [] (MainComp& c) { return selectorPage (c, PageObjectType::keymap); } },
        { "intonation selector", [] (MainComp& c) { return selectorPage (c, PageObjectType::intonationTable); } },
        { "shift selector",      [] (MainComp& c) { return selectorPage (c, PageObjectType::shiftPattern); } },
        { "velocity selector",   [] (MainComp& c) { return selectorPage (c, PageObjectType::velocityPattern); } },
        { "song selector",       [] (MainComp& c) { return selectorPage (c, PageObjectType::song); } },
        { "FX chain page", [] (MainComp& c)
            {
                c.showPanel (EditorCode::mixerPage, true, 0, 0, 0);
                c.showPanel (0, true, PageObjectType::insertFxChain, 0, 1);
                return (juce::Component*) c.fxChainPage.get();
            } },
        { "keyboard", [] (MainComp& c) { pressTab (c, AppBar::keysTab); return (juce::Component*) c.keyboard.get(); } },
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

        void expectEveryControlReachable (juce::Component& page, const std::string& where)
        {
            std::vector<juce::Component*> controls;
            collectControls (page, controls);
            ASSERT_FALSE (controls.empty()) << where;

            // A selector page's LIBRARY carries no action and stands left of the page, never seen.
            if (auto* selector = dynamic_cast<ObjectSelectorPage*> (&page))
                controls.erase (std::remove (controls.begin(), controls.end(), selector->libraryButton.get()), controls.end());

            const auto pageArea = EditorLayout::page (content.getWidth(), content.getHeight());
            int unreachable = 0;

            for (auto* control : controls)
            {
                const auto centre = control->getLocalBounds().getCentre();
                const auto inContent = content.getLocalPoint (control, centre);
                const auto inWindow = rig.editor->getLocalPoint (control, centre);
                const bool reached = pageArea.contains (inContent) && pageReachedAt (inWindow) == &page;

                EXPECT_TRUE (reached) << where << ": " << control->getName() << " (" << typeid (*control).name()
                                      << ") centred at " << inContent.toString() << " in the content, "
                                      << inWindow.toString() << " in the window";
                unreachable += reached ? 0 : 1;
            }

            EXPECT_EQ (unreachable, 0) << where << " of " << controls.size() << " controls";
        }

        EditorRig rig;
        MainComp& content = rig.content();
    };
}

TEST_P (EditorReachTest, EveryControlOfThePageCanBePressedAtEveryWindowSize)
{
    for (const auto size : sizes)
    {
        rig.editor->setSize (size.w, size.h);
        ASSERT_EQ (rig.editor->getWidth(), size.w);
        auto* page = GetParam().open (content);
        ASSERT_NE (page, nullptr) << named (size);
        ASSERT_TRUE (page->isVisible()) << named (size);

        expectEveryControlReachable (*page, named (size));

        // A resize while the page is open keeps it so.
        rig.editor->setSize (MainComp::defaultWidth, MainComp::defaultHeight);
        rig.editor->setSize (size.w, size.h);
        expectEveryControlReachable (*page, named (size) + " after a resize");

        content.showWriteDialog (false, 0, 0, 0, 0);
        content.showTransferDialog (false, 0);
        content.showMidiSetup (false);
        content.showProgramInfo (false, 0);
        content.showPanel (EditorCode::keyboardPanel, false, 0, 0, 0);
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
