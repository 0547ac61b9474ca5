#include <gtest/gtest.h>

#include "core/VelmarAudioProcessor.h"
#include "editor/MainComp.h"
#include "objects/ObjectTypeCode.h"
#include "objects/ProgBar.h"
#include "objects/RecTrn.h"
#include "support/MessagePump.h"
#include "support/ScopedTempHome.h"
#include "support/ShownOnScreen.h"

class TransferDialogTest : public ::testing::Test
{
protected:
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
    content.transferDialog->buttons[1]->notifyListeners();
    content.transferDialog->transferPanel->startButton->notifyListeners();
    ASSERT_TRUE (processor.controller.transferMode);

    content.showTransferDialog (false, 0);

    EXPECT_EQ (content.transferDialog, nullptr);
    EXPECT_FALSE (processor.controller.transferMode);
    EXPECT_FALSE (processor.controller.objects.fifo->checkMode);
}

TEST_F (TransferDialogTest, ANewContentStartsOutOfTransferMode)
{
    processor.controller.transferMode = true;
    MainComp reopened (processor);
    EXPECT_FALSE (processor.controller.transferMode);
}
