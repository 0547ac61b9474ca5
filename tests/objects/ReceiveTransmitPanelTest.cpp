/*
 * Drives the receive/transmit dialog RecTrn against a simulated instrument. The tests cover its
 * four buttons, the modal progress panel a type button opens, and how that panel closes after
 * cancel, after OK, after a finished range or when the dialog is deleted. Buttons are pressed
 * through notifyListeners and timers are fired by calling timerCallback directly, so each step of
 * a close can be checked. The controller's transferMode and the mailbox's checkMode are the shared
 * state that every close path must reset.
 */
#include <gtest/gtest.h>

#include "objects/ObjectTypeCode.h"
#include "objects/RecTrn.h"
#include "support/ChangeCounter.h"
#include "support/MessagePump.h"
#include "support/PaintedAlone.h"
#include "support/SettledTraffic.h"
#include "support/ShownOnScreen.h"
#include "support/TransferRig.h"

namespace
{
    class ReceiveTransmitPanelTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // The dialog is sized before any panel opens, since the panel is expected to cover
            // exactly these 1028 × 730 pixels.
            dialog->setBounds (0, 64, 1028, 730);
            // Receive is the default under test; the transmit test switches mode before pressing a
            // button.
            dialog->mode = TransferDirection::receive;
        }

        StsBut& button (int id)
        {
            for (auto* b : dialog->buttons)
                if (b->id == id)
                    return *b;

            // Throwing fails the test at the lookup instead of dereferencing a missing button.
            throw std::runtime_error ("no such button");
        }

        // CLOSE is expected to be the first of the dialog's buttons.
        StsBut& closeButton() { return *dialog->buttons.getFirst(); }

        // Member order matters: rig must exist before controller and mailbox refer into it, the
        // dialog needs the controller, and shown, declared last, is destroyed before the dialog.
        ControllerRig rig;
        MidiCntrState& controller = *rig.controller;
        FIFO_Class& mailbox = *controller.objects.fifo;
        std::unique_ptr<RecTrn> dialog = std::make_unique<RecTrn> (&controller);
        ShownOnScreen shown { *dialog };   // the transfer panel is modal
    };
}

TEST_F (ReceiveTransmitPanelTest, ButtonsStandWhereTheUserExpectsThem)
{
    struct Place { const char* caption; int id; juce::Rectangle<int> bounds; };
    int index = 0;

    // The buttons are checked by their position in buttons, and caption, id, current bounds and
    // layoutBounds must all agree.
    for (const auto& p : { Place { "CLOSE", 1111, { 400, 110, 100, 20 } }, Place { "Programs", 138, { 100, 30, 140, 20 } },
                           Place { "Multi", 155, { 100, 70, 140, 20 } }, Place { "FX Chains", 156, { 100, 110, 140, 20 } } })
    {
        auto* b = dialog->buttons[index++];
        EXPECT_EQ (b->caption, p.caption);
        EXPECT_EQ (b->id, p.id);
        EXPECT_EQ (b->getBounds(), p.bounds);
        EXPECT_EQ (b->layoutBounds, p.bounds);
        EXPECT_TRUE (b->isVisible());
    }
}

TEST_F (ReceiveTransmitPanelTest, ATypeButtonOpensTheProgressPanelInTransferMode)
{
    button (ObjectTypeCode::program).notifyListeners();

    ASSERT_NE (dialog->transferPanel, nullptr);
    auto& panel = *dialog->transferPanel;
    EXPECT_EQ (panel.titleLabel->getText(), "Receive Programs");
    // The program range offered by default is 4096 to 8191.
    EXPECT_EQ (panel.fromEditor->getText(), "4096");
    EXPECT_EQ (panel.toEditor->getText(), "8191");
    // The panel covers the whole dialog in its own coordinates; while it is open, CLOSE is hidden
    // and the controller is in transfer mode.
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 0, 1028, 730));
    EXPECT_TRUE (panel.isCurrentlyModal());
    EXPECT_FALSE (closeButton().isVisible());
    EXPECT_TRUE (controller.transferMode);
}

// The progress panel's own paint is one translucent shade over the dialog,
// the same in every pixel: the bar, the fields and the buttons draw themselves
// where they stand, and nothing else is drawn anywhere (no dark bar at its top left).
TEST_F (ReceiveTransmitPanelTest, TheProgressPanelDrawsNothingButItsShadeOfTheDialog)
{
    button (ObjectTypeCode::program).notifyListeners();
    const auto painted = paintedAlone (*dialog->transferPanel);
    // The bottom-right pixel is taken as the shade; every other pixel must match it exactly, and
    // its alpha must lie strictly between 0 and 255 so the dialog shows through.
    const auto shade = painted.getPixelAt (painted.getWidth() - 1, painted.getHeight() - 1);
    EXPECT_GT (shade.getAlpha(), 0) << "the dialog is shaded";
    EXPECT_LT (shade.getAlpha(), 255) << "and seen through the shade";

    int stray = 0;

    for (int y = 0; y < painted.getHeight(); ++y)
        for (int x = 0; x < painted.getWidth(); ++x)
            stray += painted.getPixelAt (x, y) == shade ? 0 : 1;

    EXPECT_EQ (stray, 0);
}

TEST_F (ReceiveTransmitPanelTest, TransmitModeTitlesThePanelForTransmitting)
{
    dialog->mode = TransferDirection::transmit;
    button (ObjectTypeCode::fxChain).notifyListeners();
    EXPECT_EQ (dialog->transferPanel->titleLabel->getText(), "Transmit FX Chains");
}

TEST_F (ReceiveTransmitPanelTest, CancelClosesThePanel200msLaterAndAFreshOneOpensNextTime)
{
    button (ObjectTypeCode::setup).notifyListeners();
    auto* first = dialog->transferPanel;
    first->startButton->notifyListeners();
    // Starting a transfer puts the mailbox into check mode, which closing must later undo.
    ASSERT_TRUE (mailbox.checkMode);

    // Cancel only arms the dialog's 200 ms timer; the panel itself stays until that timer fires.
    first->cancelButton->notifyListeners();
    EXPECT_EQ (dialog->transferPanel, first) << "the panel stays until the timer";
    EXPECT_TRUE (dialog->isTimerRunning());
    EXPECT_EQ (dialog->getTimerInterval(), 200);

    // Firing the timer by hand deletes the panel and clears transferMode and checkMode, after
    // which CLOSE shows again.
    dialog->timerCallback();
    EXPECT_EQ (dialog->transferPanel, nullptr);
    EXPECT_FALSE (controller.transferMode);
    EXPECT_FALSE (mailbox.checkMode);
    EXPECT_TRUE (closeButton().isVisible());

    // A second press must build a new panel, with its title set afresh.
    button (ObjectTypeCode::program).notifyListeners();
    ASSERT_NE (dialog->transferPanel, nullptr);
    EXPECT_EQ (dialog->transferPanel->titleLabel->getText(), "Receive Programs");
}

TEST_F (ReceiveTransmitPanelTest, ACompletedRangeClosesThePanelByItself)
{
    // The instrument holds five 200-byte programs, 4096 to 4100, to answer with.
    for (int id = 4096; id <= 4100; ++id)
        rig.instrument.holdObject (ObjectTypeCode::program, id, "P", objectBytes (200, id));

    button (ObjectTypeCode::program).notifyListeners();
    auto& panel = *dialog->transferPanel;
    panel.fromEditor->setText ("4096", false);
    panel.toEditor->setText ("4100", false);
    // Traffic received so far is dropped, so objectRequests sees only the requests the transfer
    // makes.
    rig.instrument.clearReceived();
    panel.startButton->notifyListeners();

    // The panel closes on its own once the range is done; 5000 bounds the wait.
    ASSERT_TRUE (pumpMessagesUntil ([this] { return dialog->transferPanel == nullptr; }, 5000));

    const auto requests = objectRequests (rig);
    ASSERT_FALSE (requests.empty());
    // The final request is one chunk of the last program, from 0 for its full 200 bytes, and the
    // mailbox ends in transferEnded.
    EXPECT_EQ (requests.back(), chunkRequest (ObjectTypeCode::program, 4100, 0, 200));
    EXPECT_FALSE (controller.transferMode);
    EXPECT_EQ (mailbox.getStatus(), MailboxStatus::transferEnded);
}

// No instrument answers: once the loop gives up, its message says nothing was
// received and stays up with OK, however long the plug-in's clock runs on and
// whatever timer fires meanwhile; nothing is asked for any more, so the
// controller is out of transfer mode. OK takes the message away.
TEST_F (ReceiveTransmitPanelTest, AnUnansweredReceiveKeepsItsMessageAndOkUpUntilOkIsPressed)
{
    rig.instrument.setObjectAnswers (SimulatedInstrument::ObjectAnswers::none);
    button (ObjectTypeCode::program).notifyListeners();
    auto* panel = dialog->transferPanel;
    panel->startButton->notifyListeners();
    panel->timerCallback();   // the reply time-out

    const auto message = panel->statusLabel->getText();
    EXPECT_TRUE (message.startsWith ("No answer")) << message;
    EXPECT_TRUE (message.contains ("nothing received")) << message;
    EXPECT_FALSE (controller.transferMode);

    // Ten simulated minutes pass, one per step, each firing both the dialog's and the panel's
    // timer; after every step the panel, its message, the OK button, its modality and the hidden
    // CLOSE must be unchanged, and the dialog's close timer must still be off.
    constexpr juce::uint32 minute = 60 * 1000;

    for (int minutes = 1; minutes <= 10; ++minutes)
    {
        rig.clock.advance (minute);
        dialog->timerCallback();
        panel->timerCallback();

        ASSERT_EQ (dialog->transferPanel, panel) << minutes << " min after the time-out";
        EXPECT_EQ (panel->statusLabel->getText(), message) << minutes;
        EXPECT_EQ (panel->cancelButton->caption, "OK") << minutes;
        EXPECT_TRUE (panel->cancelButton->isVisible()) << minutes;
        EXPECT_TRUE (panel->isCurrentlyModal()) << minutes;
        EXPECT_FALSE (dialog->isTimerRunning()) << minutes << ": nothing but OK takes it away";
        EXPECT_FALSE (closeButton().isVisible()) << minutes;
    }

    panel->cancelButton->notifyListeners();   // OK
    ASSERT_EQ (dialog->transferPanel, panel) << "gone 200 ms after OK, as after CANCEL";
    // OK uses the same close path as cancel: closeDelayMs is armed, and the panel goes only when
    // the dialog's timer fires.
    EXPECT_EQ (dialog->getTimerInterval(), RecTrn::closeDelayMs);

    dialog->timerCallback();
    EXPECT_EQ (dialog->transferPanel, nullptr);
    EXPECT_FALSE (controller.transferMode);
    EXPECT_TRUE (closeButton().isVisible());

    // CANCEL pressed before the loop gives up closes the panel as before.
    button (ObjectTypeCode::program).notifyListeners();
    dialog->transferPanel->startButton->notifyListeners();
    dialog->transferPanel->cancelButton->notifyListeners();
    EXPECT_EQ (dialog->getTimerInterval(), RecTrn::closeDelayMs);
    // Before the loop gives up, the button keeps its CANCEL caption.
    EXPECT_EQ (dialog->transferPanel->cancelButton->caption, "CANCEL");
    dialog->timerCallback();
    EXPECT_EQ (dialog->transferPanel, nullptr);
}

TEST_F (ReceiveTransmitPanelTest, DeletingTheDialogMidTransferLeavesTransferModeAndIgnoresLateReplies)
{
    rig.instrument.holdObject (ObjectTypeCode::program, 4096, "Late", objectBytes (200, 1));
    // Replies come late by 100, so the info reply arrives only after the dialog is gone.
    rig.instrument.setLateBy (100);
    // Slot 4096 is copied first, so the test can show that no late reply changed it.
    const auto before = bytesIn (controller.objects.storeForType (ObjectTypeCode::program)->copySlot (4096));

    button (ObjectTypeCode::program).notifyListeners();
    dialog->transferPanel->startButton->notifyListeners();
    // Deleting the dialog must by itself leave transfer mode and check mode, with no cancel or
    // timer involved.
    dialog.reset();

    EXPECT_FALSE (controller.transferMode);
    EXPECT_FALSE (mailbox.checkMode);

    // An idle panel (a write dialog's, say) listens when the late info reply comes.
    ProgBar listening (&controller, 300, 50);
    // All pending traffic is delivered and dispatched; afterwards the stored slot must equal its
    // earlier copy, and only the info request may have been sent.
    ASSERT_TRUE (settleTraffic (rig.instrument, *controller.ports));
    mailbox.dispatchPendingMessages();

    EXPECT_EQ (bytesIn (controller.objects.storeForType (ObjectTypeCode::program)->copySlot (4096)), before);
    EXPECT_EQ (objectRequests (rig).size(), 1u) << "nothing asked after the info request";
}

TEST_F (ReceiveTransmitPanelTest, CloseReportsItsCodeToTheOpener)
{
    // ChangeCounter counts the change messages the dialog sends to whoever opened it.
    ChangeCounter opener (*dialog);
    closeButton().notifyListeners();

    EXPECT_EQ (opener.arrived(), 1);
    // The result code is the CLOSE button's id, 1111.
    EXPECT_EQ (dialog->resultCode, 1111);
}
