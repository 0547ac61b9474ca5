/*
 * Resizes one editor through the smallest, the default and the largest window and checks where its
 * parts land after each layout pass. Each test first opens the part it checks, with a tab press or
 * a MainComp show call, and then calls setSize for each size in turn on the same editor.
 * Rectangles are compared in the content's coordinates, and getLocalArea maps components that sit
 * deeper into them. Overlaps are judged either by child order or by what getComponentAt reaches at
 * a point.
 */
#include <gtest/gtest.h>

#include "editor/EditorCode.h"
#include "editor/EditorLayout.h"
#include "editor/MIDI_Setup.h"
#include "objects/RecTrn.h"
#include "objects/TransferMessages.h"
#include "pages/PrgSelClass.h"
#include "pages/VinfoPclass.h"
#include "parameters/ParamTypes.h"
#include "support/EditorRig.h"

// Where the editor's parts lie at the smallest, the default and the largest
// window: whole, inside the window and clear of what lies over them.
namespace
{
    using Rect = juce::Rectangle<int>;
    using Editor = VelmarAudioProcessorEditor;

    struct Size { int w, h; };
    // Ordered from smallest to largest, so each check follows a resize that grows the window; the
    // middle entry is the default size.
    const Size sizes[] { { Editor::minWidth, Editor::minHeight }, { 1028, 730 }, { Editor::maxWidth, Editor::maxHeight } };

    // Label put into each failure message, e.g. { 1028, 730 } gives "1028 x 730".
    std::string named (Size s) { return std::to_string (s.w) + " x " + std::to_string (s.h); }

    class EditorGeometryTest : public ::testing::Test
    {
    protected:
        void pressTab (int tabIndex)
        {
            // Delivering the bar's pending report at once means the page has switched before the
            // caller checks anything, without running the message loop.
            content.appBar->tabs[tabIndex]->notifyListeners();
            content.appBar->dispatchPendingMessages();
        }

        // Maps c's own area into the content's coordinates, so components at any depth compare
        // directly with the content's rectangles such as the bar strip or the footer.
        Rect inContent (juce::Component& c) { return content.getLocalArea (&c, c.getLocalBounds()); }

        // A button whose face lies inside its own bounds, and which lies inside its page.
        static void expectDrawnWhole (const StsBut& button, const juce::Component& page, const std::string& where)
        {
            // The face is centred, so this is the top margin; it is negative when the button is
            // shorter than its face, e.g. height 20 with faceHeight 24 gives -2.
            EXPECT_GE ((button.getHeight() - button.faceHeight) / 2, 0) << where << " " << button.getName() << ": face cut";
            // getBounds is relative to the button's parent, so this matches the page's own area
            // when the page is that parent.
            EXPECT_TRUE (page.getLocalBounds().contains (button.getBounds())) << where << " " << button.getName()
                                                                              << " at " << button.getBounds().toString();
        }

        EditorRig rig;
        // Bound after rig is built, because rig is declared first.
        MainComp& content = rig.content();
    };
}

TEST_F (EditorGeometryTest, EveryTabAndTheFooterStayInsideTheWindowLeftOfTheRightStrip)
{
    for (const auto size : sizes)
    {
        rig.editor->setSize (size.w, size.h);
        // The bar strip in content coordinates: full bar height, with sideWidth trimmed from both
        // the left and the right edge.
        const Rect barInView (EditorLayout::sideWidth, 0, size.w - 2 * EditorLayout::sideWidth, EditorLayout::barHeight);

        for (auto* tab : content.appBar->tabs)
            EXPECT_TRUE (barInView.contains (inContent (*tab))) << named (size) << " " << inContent (*tab).toString();

        const auto footer = content.footer->getBounds();
        // reduced (sideWidth, 0) trims both side strips and keeps the full height.
        EXPECT_TRUE (content.getLocalBounds().reduced (EditorLayout::sideWidth, 0).contains (footer)) << named (size);
        EXPECT_TRUE (footer.contains (inContent (*content.footer->keyPlayer))) << named (size);
    }
}

TEST_F (EditorGeometryTest, TheKeyboardStandsBetweenTheBarAndTheFooterAtEverySize)
{
    // Pressed once before the loop, so the keyboard stays shown and must be laid out again at
    // every size.
    pressTab (AppBar::keysTab);

    for (const auto size : sizes)
    {
        rig.editor->setSize (size.w, size.h);
        const auto keyboard = content.keyboard->getBounds();

        EXPECT_GE (keyboard.getY(), EditorLayout::barHeight) << named (size);
        // Equality: the keyboard's bottom meets the footer's top with no gap and no overlap.
        EXPECT_EQ (keyboard.getBottom(), content.footer->getY()) << named (size);
    }
}

TEST_F (EditorGeometryTest, TheMidiPagesButtonsLieWholeInsideThePageAtEverySize)
{
    pressTab (AppBar::midiTab);
    auto& page = *content.midiPage;

    for (const auto size : sizes)
    {
        rig.editor->setSize (size.w, size.h);

        for (auto* button : { &page.okButton, &page.receiveButton })
            expectDrawnWhole (*button, page, named (size));
    }
}

TEST_F (EditorGeometryTest, TheProgramsTablesButtonsLieWholeInsideItsPageClearOfTheFooter)
{
    content.showProgramInfo (true, 0);
    auto& page = *content.infoPage;

    for (const auto size : sizes)
    {
        rig.editor->setSize (size.w, size.h);

        for (auto* button : page.buttons)
        {
            expectDrawnWhole (*button, page, named (size));
            // Lying inside the page does not keep a button above the footer, so each bottom is
            // also checked against the footer's top.
            EXPECT_LE (inContent (*button).getBottom(), content.footer->getY()) << named (size);
        }
    }
}

TEST_F (EditorGeometryTest, TheTransferDialogLiesBelowTheBarBetweenTheStripsAndAboveTheFooter)
{
    content.showTransferDialog (true, TransferDirection::receive);

    for (const auto size : sizes)
    {
        rig.editor->setSize (size.w, size.h);
        const auto dialog = content.transferDialog->getBounds();

        const auto belowBar = content.getLocalBounds().reduced (EditorLayout::sideWidth, 0).withTrimmedTop (EditorLayout::barHeight);
        EXPECT_TRUE (belowBar.contains (dialog)) << named (size) << " " << dialog.toString();

        // JUCE paints and hit-tests later children in front, so a higher index means the footer
        // lies over the dialog.
        const bool footerOverDialog = content.getIndexOfChildComponent (content.footer.get())
                                        > content.getIndexOfChildComponent (content.transferDialog.get());
        EXPECT_TRUE (dialog.getBottom() <= content.footer->getY() || footerOverDialog) << named (size);

        for (auto* button : content.transferDialog->buttons)
            expectDrawnWhole (*button, *content.transferDialog, named (size));
    }
}

TEST_F (EditorGeometryTest, AllSixteenMiniaturesLieInsideTheControlsPageClearOfTheFooterAndCanBeClicked)
{
    pressTab (AppBar::controlsTab);
    auto& page = *content.controlsPage;

    // Adds 1028 x 800, taller than the default, to the shared sizes.
    for (const auto size : { sizes[0], Size { 1028, 730 }, Size { 1028, 800 }, sizes[2] })
    {
        rig.editor->setSize (size.w, size.h);
        // The page's part above the footer, in page coordinates, e.g. page at y 64 and footer at y
        // 700 give a bottom of 636.
        const auto visible = page.getLocalBounds().withBottom (content.footer->getY() - page.getY());
        const auto panel = Rect (page.panelX, page.panelY, kontrols::panelWidth, kontrols::panelHeight);
        std::vector<Rect> placed;

        for (auto* strip : page.strips)
        {
            const auto area = page.getLocalArea (strip, strip->getLocalBounds());
            EXPECT_TRUE (visible.contains (area)) << named (size) << " channel " << strip->channel << " at " << area.toString();
            EXPECT_FALSE (area.intersects (panel)) << named (size) << " channel " << strip->channel;

            // Each strip is checked against every strip placed before it, so no two strips
            // overlap.
            for (const auto& other : placed)
                EXPECT_FALSE (area.intersects (other)) << named (size) << " channel " << strip->channel;

            placed.push_back (area);
            // getComponentAt returns the deepest component at the point, so equality means
            // nothing, neither a child nor a sibling, covers the strip's centre.
            EXPECT_EQ (page.getComponentAt (area.getCentre()), strip) << named (size) << " channel " << strip->channel;
        }
    }
}

TEST_F (EditorGeometryTest, AProgramPageOpenedInMultiModeFillsThePageAreaOrSitsUnderTheMixersStrip)
{
    struct Case { int modeTab; bool stripShown; };

    // Both cases run on the same editor in turn. In MULTI mode the page fills the page area, and
    // in PROGRAM mode the mixer stays as a strip above it.
    for (const auto c : { Case { AppBar::multiTab, false }, Case { AppBar::programTab, true } })
    {
        pressTab (c.modeTab);
        pressTab (AppBar::mixerTab);
        content.showPanel (0, true, PageObjectType::program, 2, 1);   // a press on channel 3's name slot

        const auto page = content.programPage->getBounds();
        // The page area for the content's current size.
        const auto area = EditorLayout::page (content.getWidth(), content.getHeight());
        EXPECT_EQ (content.mixerOpen, c.stripShown) << c.modeTab;
        EXPECT_EQ (page.getY(), c.stripShown ? content.mixerPage->getBottom() : area.getY()) << c.modeTab;
        EXPECT_EQ (page.getBottom(), area.getBottom()) << c.modeTab;
    }
}
