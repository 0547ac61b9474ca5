/*
 * Tests the transfer dialog that MainComp opens over itself. A fixture builds a processor, a
 * MainComp at a fixed size and puts it on screen. Each test opens the dialog with
 * showTransferDialog and presses its buttons through notifyListeners. The tests check that a
 * second open keeps the first dialog and direction, that closing removes the dialog and lets it
 * open again, that removing it mid-transfer leaves transfer mode, and that a new MainComp starts
 * out of it. A separate test resizes a whole editor and checks that the time-out message keeps its
 * design size without overlaps.
 */
#include <gtest/gtest.h>

#include "core/VelmarAudioProcessor.h"
#include "core/VelmarAudioProcessorEditor.h"
#include "editor/MainComp.h"
#include "objects/ObjectTypeCode.h"
#include "objects/ProgBar.h"
#include "objects/RecTrn.h"
#include "support/EditorRig.h"
#include "support/MessagePump.h"
#include "support/ScopedTempHome.h"
#include "support/ShownOnScreen.h"

// Members are built in declaration order: the temporary home before the processor, the processor
// before the content that takes it, the content before the on-screen wrapper; they are destroyed
// in reverse.
class TransferDialogTest : public ::testing::Test
{
protected:
    // These bounds give the dialog bounds checked below: 16 + 996 leaves 16 on the right, 64 + 646
    // leaves 20 below.
    void SetUp() override { content.setBounds (0, 0, 1028, 730); }

    ScopedTempHome home;
    VelmarAudioProcessor processor;
    MainComp content { processor };
    ShownOnScreen shown { content };   // the transfer panel is modal
};

TEST_F (TransferDialogTest, OpensOverTheContentOnceWithTheFirstDirection)
{
    content.showTransferDialog (true, TransferDirection::receive);
    auto* dialog = content.transferDialog.get();
    ASSERT_NE (dialog, nullptr);

    // An open while a dialog is up changes nothing: the same object stays, still in receive mode.
    content.showTransferDialog (true, TransferDirection::transmit);

    EXPECT_EQ (content.transferDialog.get(), dialog);
    EXPECT_EQ (dialog->mode, TransferDirection::receive);
    EXPECT_EQ (dialog->getBounds(), juce::Rectangle<int> (16, 64, 996, 646));
    EXPECT_TRUE (dialog->isVisible());
    EXPECT_TRUE (dialog->isAlwaysOnTop());
    EXPECT_EQ (dialog->getParentComponent(), &content);
}

TEST_F (TransferDialogTest, CloseRemovesTheDialogAndItCanOpenAgain)
{
    const int childrenBefore = content.getNumChildComponents();
    content.showTransferDialog (true, TransferDirection::receive);
    // The dialog goes only once posted messages run, so the pump waits for it with a 5000 ms
    // limit.
    content.transferDialog->buttons.getFirst()->notifyListeners();

    ASSERT_TRUE (pumpMessagesUntil ([this] { return content.transferDialog == nullptr; }, 5000));
    EXPECT_EQ (content.getNumChildComponents(), childrenBefore);

    content.showTransferDialog (true, TransferDirection::transmit);
    ASSERT_NE (content.transferDialog, nullptr);
    EXPECT_EQ (content.transferDialog->mode, TransferDirection::transmit);
}

TEST_F (TransferDialogTest, RemovingTheDialogMidTransferLeavesTransferMode)
{
    content.showTransferDialog (true, TransferDirection::receive);
    // The second button opens the range panel and its start button sends the request, which puts
    // the controller in transfer mode.
    content.transferDialog->buttons[1]->notifyListeners();
    content.transferDialog->transferPanel->startButton->notifyListeners();
    ASSERT_TRUE (processor.controller.transferMode);

    // Closing removes the dialog at once, without a pump, and must also end transfer mode and the
    // fifo's check mode.
    content.showTransferDialog (false, 0);

    EXPECT_EQ (content.transferDialog, nullptr);
    EXPECT_FALSE (processor.controller.transferMode);
    EXPECT_FALSE (processor.controller.objects.fifo->checkMode);
}

TEST_F (TransferDialogTest, ANewContentStartsOutOfTransferMode)
{
    // Transfer mode set before construction is reset by the new MainComp.
    processor.controller.transferMode = true;
    MainComp reopened (processor);
    EXPECT_FALSE (processor.controller.transferMode);
}

// However small the window draws the editor, an unanswered receive's title and
// message stand on the screen as large as the design has them, whole in their
// boxes, inside the panel that covers the dialog, and clear of each other and
// of the fields below; also after a rescale that leaves the laid-out size as it
// was (a window half as large again as the smallest, then the smallest).
TEST (TransferDialogText, AnUnansweredReceivesMessageKeepsItsDesignSizeOnTheScreenInEveryWindow)
{
    using Editor = VelmarAudioProcessorEditor;
    EditorRig rig;
    ShownOnScreen shown { *rig.editor };
    auto& content = rig.content();

    content.showTransferDialog (true, TransferDirection::receive);
    auto& dialog = *content.transferDialog;
    dialog.buttons[1]->notifyListeners();   // Programs
    auto& panel = *dialog.transferPanel;
    panel.startButton->notifyListeners();
    // Calling the panel's timer directly does what the reply time-out would, so the status reads
    // as unanswered without waiting.
    panel.timerCallback();   // the reply time-out
    ASSERT_TRUE (panel.statusLabel->getText().startsWith ("No answer"));

    struct Line { juce::Label& label; float designHeight; };
    const Line lines[] { { *panel.titleLabel, 18.0f }, { *panel.statusLabel, 16.0f } };
    const auto onScreen = [] (const Line& line)
    {
        // The pixel height is the font height times the component's scale; a 12 px font drawn at
        // 1.5 stands 18 px.
        return line.label.getFont().getHeight() * juce::Component::getApproximateScaleFactorForComponent (&line.label);
    };

    // One and a half times the smallest size, then the smallest, checks a rescale back; then the
    // default and the largest sizes.
    const juce::Point<int> windows[] { { Editor::minWidth * 3 / 2, Editor::minHeight * 3 / 2 }, { Editor::minWidth, Editor::minHeight },
                                       { MainComp::defaultWidth, MainComp::defaultHeight }, { Editor::maxWidth, Editor::maxHeight } };

    for (const auto window : windows)
    {
        const auto where = window.toString();
        rig.editor->setSize (window.x, window.y);
        // Layout follows the resize through posted messages, so the test waits until the status
        // line reaches its design height, allowing 0.01 for float rounding.
        ASSERT_TRUE (pumpMessagesUntil ([&] { return onScreen (lines[1]) >= lines[1].designHeight - 0.01f; }, 5000))
            << where << ": the message stands " << onScreen (lines[1]) << " px high on the screen";
        EXPECT_EQ (panel.getBounds(), dialog.getLocalBounds()) << where;

        for (const auto& line : lines)
        {
            const auto& label = line.label;
            // The text area is the label less its border; the text's width and the font's height
            // must fit inside it, or the text is cut.
            const auto textArea = label.getBorderSize().subtractedFrom (label.getLocalBounds());
            EXPECT_GE (onScreen (line), line.designHeight - 0.01f) << where << " " << label.getText();
            EXPECT_LE (label.getFont().getStringWidthFloat (label.getText()), (float) textArea.getWidth()) << where << " " << label.getText();
            EXPECT_LE (label.getFont().getHeight(), (float) textArea.getHeight()) << where;
            EXPECT_TRUE (panel.getLocalBounds().contains (label.getBounds())) << where;

            for (auto* field : { (juce::Component*) panel.fromLabel, (juce::Component*) panel.toLabel, (juce::Component*) panel.fromEditor,
                                 (juce::Component*) panel.toEditor, (juce::Component*) panel.barTrack, (juce::Component*) panel.cancelButton })
                EXPECT_FALSE (label.getBounds().intersects (field->getBounds())) << where << " " << label.getText();
        }

        EXPECT_FALSE (panel.titleLabel->getBounds().intersects (panel.statusLabel->getBounds())) << where;
    }
}
