/*
 * Drives the editor's mixer, controls and setup (MULTI) pages through an EditorRig that pairs an
 * editor with a simulated instrument, and checks where each page sits, what it shows and what
 * reaches the instrument. The fixture fills the setup bank and drains the rig before any test
 * runs, so the messages that loading posts are already handled. Keys are pressed by real clicks on
 * the setup page's keypad. The helpers then pump the message loop until the setup list's queued
 * words and the host parameter rows are consumed, giving up after five seconds. Parked pages are
 * recognised by their off-screen bounds and by the area kept in savedBounds.
 */
#include <gtest/gtest.h>

#include "arrangements/Lib_Manager_Comp.h"
#include "arrangements/Lib_Manager_Win.h"
#include "editor/EditorCode.h"
#include "pages/SetupBankFixture.h"
#include "pages/StpSelClass.h"
#include "parameters/ParamTypes.h"
#include "performance/MixerRows.h"
#include "performance/kontrols.h"
#include "support/EditorRig.h"
#include "support/MessagePump.h"
#include "support/MouseDriver.h"

namespace
{
    using Messages = std::vector<std::vector<int>>;

    // The editor of an instance on the simulated instrument, with setups 1,
    // 130, 4100 and 4101 in its setup bank.
    class EditorPerformancePagesTest : public ::testing::Test
    {
    protected:
        EditorPerformancePagesTest()
        {
            // The members are initialised before this body runs, so the rig's controller already
            // exists here; drain handles whatever the load posted before any test starts.
            loadTestSetups (controller.objects.setupBank->bankStore);
            rig.drain();
        }

        // A press on the MULTI tab, and the bar's report arriving.
        void openMulti()
        {
            // notifyListeners only queues the tab's report; dispatchPendingMessages delivers it at
            // once, so the page is open when this returns.
            content.appBar->tabs[AppBar::multiTab]->notifyListeners();
            content.appBar->dispatchPendingMessages();
        }

        // Opens the page with no tab press, passing zero where the program page is given its
        // object type, channel and program.
        void openControls() { content.showPanel (EditorCode::controlsPage, true, 0, 0, 0); }

        StsBut& key (const juce::String& caption)
        {
            // Linear search of the keypad by caption; a caption that no key has throws, so a
            // mistyped caption fails the test instead of clicking nothing.
            for (auto* b : content.setupPage->keypadButtons)
                if (b->caption == caption)
                    return *b;

            throw std::runtime_error ("no key " + caption.toStdString());
        }

        void type (std::initializer_list<const char*> captions)
        {
            // Each key gets a real click at (10, 10) inside its bounds, and then the loop is
            // pumped until the setup list's queue is empty.
            for (auto* caption : captions)
                MouseDriver (key (caption)).click (10, 10);

            // ASSERT_TRUE inside a void helper returns from this helper only, so a timeout is
            // recorded as a failure while the calling test goes on.
            ASSERT_TRUE (pumpMessagesUntil ([this] { return listWordsTaken(); }, 5000));
        }

        // The setup list's words have reached the editor through the page.
        bool listWordsTaken() const
        {
            // A setup page not yet built has nothing queued, so it counts as taken.
            return content.setupPage == nullptr || content.setupPage->setupList->events.isEmpty();
        }

        // The processor has taken the rows the editor queued for the host.
        bool hostRowsTaken() const
        {
            // hostParamRows is shared with the processor, so it is read under hostParamLock.
            const juce::ScopedLock lock (controller.hostParamLock);
            return controller.hostParamRows.isEmpty();
        }

        // Until what the page reported has gone through the editor and the processor.
        bool awaitPageReports()
        {
            // Both queues must be empty on the same pass; false after 5000 ms of pumping.
            return pumpMessagesUntil ([this] { return listWordsTaken() && hostRowsTaken(); }, 5000);
        }

        // The setup selections the instrument received: F0 07 46 01 id 11 bank number F7.
        Messages setupSelections()
        {
            Messages found;

            // Only 9-byte SysEx with 0x11 at index 5 count; the device id at index 4 is not
            // checked, and every other message is skipped.
            for (auto& message : rig.receivedBytes())
                if (message.size() == 9 && message[0] == 0xF0 && message[5] == 0x11)
                    found.push_back (message);

            return found;
        }

        bool keyPlayerTakesItsClicks()
        {
            auto& player = *content.footer->keyPlayer;
            // The key player's centre is mapped into content coordinates and hit-tested there; a
            // page lying over the footer would be found instead and make this false.
            const auto centre = content.getLocalPoint (&player, player.getLocalBounds().getCentre());
            return content.getComponentAt (centre) == &player;
        }

        EditorRig rig;
        MidiCntrState& controller = rig.controller();
        MainComp& content = rig.content();
        // The area for the 1028 x 730 window: 16 in from each side, 64 from the top and 20 from
        // the bottom (1028 - 32 = 996, 730 - 84 = 646); the 1100 x 800 checks below keep the same
        // margins.
        const juce::Rectangle<int> pageArea { 16, 64, 996, 646 };
    };
}

//==============================================================================
TEST_F (EditorPerformancePagesTest, EveryPageOpensAboveTheFooterWhoseKeyPlayerStillTakesClicks)
{
    // Shown so that the hit tests below run on a visible hierarchy; the size checks pin the window
    // that pageArea is worked out from.
    content.setVisible (true);
    ASSERT_EQ (content.getBounds().getWidth(), 1028);
    ASSERT_EQ (content.getHeight(), 730);

    content.showPanel (EditorCode::mixerPage, true, 0, 0, 0);
    EXPECT_EQ (content.mixerPage->getBounds(), pageArea);
    EXPECT_TRUE (keyPlayerTakesItsClicks());

    // Opening controls closes the mixer, and each page opened in turn must still leave the key
    // player on top at its centre.
    openControls();
    EXPECT_EQ (content.controlsPage->getBounds(), pageArea);
    EXPECT_TRUE (content.controlsPage->isVisible());
    EXPECT_FALSE (content.mixerOpen);
    EXPECT_TRUE (keyPlayerTakesItsClicks());

    openMulti();
    EXPECT_EQ (content.setupPage->getBounds(), pageArea);
    EXPECT_TRUE (content.setupPage->isVisible());
    EXPECT_FALSE (content.controlsOpen);
    // A parked page is moved to a 50 x 50 box far off-screen, while savedBounds keeps the area it
    // returns to.
    EXPECT_EQ (content.controlsPage->getBounds(), juce::Rectangle<int> (-2000, -2000, 50, 50));
    EXPECT_EQ (content.controlsPage->savedBounds, pageArea);
    EXPECT_TRUE (keyPlayerTakesItsClicks());

    // Going back to the mixer parks the setup page too, clearing its shown flag as well as its
    // visibility.
    content.showPanel (EditorCode::mixerPage, true, 0, 0, 0);
    EXPECT_FALSE (content.setupPage->isVisible());
    EXPECT_FALSE (content.setupPage->shown);
    EXPECT_EQ (content.setupPage->getBounds(), juce::Rectangle<int> (-3800, -3000, 50, 50));
    EXPECT_EQ (content.setupPage->savedBounds, pageArea);
}

TEST_F (EditorPerformancePagesTest, ControlsAlwaysOpenOnTheFirstChannel)
{
    openControls();
    auto& page = *content.controlsPage;
    // Channel index 4 is picked with a click, so the reopening has a selection to reset.
    MouseDriver (*page.channelButtons[4]).click (10, 10);
    ASSERT_EQ (page.selectedChannel, 4);

    // After leaving for the mixer and coming back, the selection must be back on index 0 with only
    // its button lit.
    content.showPanel (EditorCode::mixerPage, true, 0, 0, 0);
    openControls();

    EXPECT_EQ (page.selectedChannel, 0);
    EXPECT_TRUE (page.channelButtons[0]->isOn());
    EXPECT_FALSE (page.channelButtons[4]->isOn());
    EXPECT_EQ (controller.currentPage, EditorCode::controlsPage);
    EXPECT_EQ (controller.previousPage, EditorCode::mixerPage);
}

TEST_F (EditorPerformancePagesTest, TheControlsPageFollowsEchoesAndWheelsOnlyWhileOpen)
{
    // 256 + 4 * 128 + 12 = 780 is row 12 in the block of channel index 4, which is why strips[4]
    // takes it; the brake is row 256 + 80.
    const int brake = 256 + 80, drawbarOfChannel5 = 256 + 4 * 128 + 12;
    openControls();
    auto& page = *content.controlsPage;

    // postParameterChanged posts the echoes; drain delivers them to the open page.
    controller.postParameterChanged (brake, 127);
    controller.postParameterChanged (drawbarOfChannel5, 96);
    rig.drain();
    EXPECT_EQ (page.switches[0]->value, 127);
    EXPECT_EQ (page.strips[4]->values[0], 96);

    // The instrument's own modulation and pitch bend on channel 3, and the editor's wheels on channel 2.
    rig.instrument.send (juce::MidiMessage::controllerEvent (3, 1, 70));
    // 100 << 7 = 12800 on the 14-bit wheel, which the strip shows as 12800 / 128 = 100.
    rig.instrument.send (juce::MidiMessage::pitchWheel (3, 100 << 7));
    // JUCE channel 3 is the third channel, strips[2]; the drain inside the predicate delivers the
    // instrument's messages on every pumping pass.
    ASSERT_TRUE (pumpMessagesUntil ([&] { rig.drain(); return page.strips[2]->values[11] == 100; }, 5000));
    EXPECT_EQ (page.strips[2]->values[12], 70);

    // currentChannel counts from 1 here, as the strips[1] check shows, so the editor's wheels play
    // on the second channel.
    controller.currentChannel = 2;
    content.keyboard->modWheel->setValue (90.0f);
    // The change message is delivered synchronously, so the strip is checked with no pumping.
    content.keyboard->modWheel->sendSynchronousChangeMessage();
    EXPECT_EQ (page.strips[1]->values[12], 90);

    // Once the page is parked, an echo of 0 must leave the switch at its earlier 127.
    content.showPanel (EditorCode::mixerPage, true, 0, 0, 0);
    controller.postParameterChanged (brake, 0);
    rig.drain();
    EXPECT_EQ (page.switches[0]->value, 127) << "a parked page hears nothing";
}

//==============================================================================
TEST_F (EditorPerformancePagesTest, TheSetupPageParksTheMixerForGoodAndRecordsNoPage)
{
    content.showPanel (EditorCode::mixerPage, true, 0, 0, 0);
    EXPECT_EQ (controller.currentPage, EditorCode::mixerPage);
    // Kept to show that opening MULTI adds nothing to the page history.
    const int before = controller.previousPage;

    // The setup page parks the mixer but leaves currentPage on the mixer.
    openMulti();
    EXPECT_FALSE (content.mixerOpen);
    EXPECT_FALSE (content.mixerPage->isVisible());
    EXPECT_EQ (controller.currentPage, EditorCode::mixerPage);
    EXPECT_EQ (controller.previousPage, before);

    // The resize re-lays out the content; the setup page takes the new area, 1100 - 32 = 1068 by
    // 800 - 84 = 716.
    content.setSize (1100, 800);
    EXPECT_FALSE (content.mixerPage->isVisible()) << "a relayout does not bring the mixer back";
    EXPECT_EQ (content.setupPage->getBounds(), juce::Rectangle<int> (16, 64, 1068, 716)) << "the open page follows";
}

TEST_F (EditorPerformancePagesTest, ClosingTheMixerStillShowsEveryChannelsProgram)
{
    content.showPanel (EditorCode::mixerPage, true, 0, 0, 0);

    // Written straight into paramValue while the mixer is open; the expected texts come from
    // MixerRows::programNumberText, so only the value each slot shows is checked, not the text's
    // format.
    for (int channel = 0; channel < 16; ++channel)
        controller.paramValue.set (ParamRowNumber::strip (channel, ParamRowNumber::program), 100 + channel);

    // Opening MULTI parks the mixer, yet its name row must still carry each channel's program.
    openMulti();

    for (int channel = 0; channel < 16; ++channel)
        EXPECT_EQ (content.mixerPage->nameRow->slots[channel]->numberText, MixerRows::programNumberText (100 + channel))
            << channel;
}

TEST_F (EditorPerformancePagesTest, EnterSelectsSendsAndShowsTheSetupOnce)
{
    openMulti();
    content.showPanel (EditorCode::mixerPage, true, 0, 0, 0);
    openMulti();   // a second opening: the editor still listens once
    ASSERT_TRUE (awaitPageReports());
    ASSERT_TRUE (rig.settleOpening());   // what the instance and the openings sent goes first
    // From here on, the log holds only what the keypad entries send.
    rig.instrument.clearReceived();

    type ({ "9", "9", "9", "9", "Enter" });
    ASSERT_TRUE (awaitPageReports());
    EXPECT_TRUE (setupSelections().empty()) << "9999 is no setup";

    // Clear starts the entry afresh after the 9999.
    type ({ "Clear", "1", "3", "0", "Enter" });
    EXPECT_EQ (content.setupPage->lcd->number, 130);
    EXPECT_EQ (controller.objects.currentSetup, 130);
    // Setup 130 has four zones in the bank, and the third zone's cover must sit where
    // ZonesArray::coverBounds puts it.
    EXPECT_EQ (content.setupPage->zones->zoneCount, 4);
    EXPECT_EQ (content.setupPage->zones->covers[2]->getBounds(), ZonesArray::coverBounds (2));

    ASSERT_TRUE (awaitPageReports());   // the processor takes the rows queued for the host
    EXPECT_EQ (controller.paramValue[2312], 1);
    EXPECT_EQ (controller.paramValue[2313], 2);
    // Exactly one selection reaches the instrument, its two bytes before F7 matching the values in
    // rows 2312 and 2313.
    EXPECT_EQ (setupSelections(), (Messages { { 0xF0, 0x07, 0x46, 0x01, 0x00, 0x11, 0x01, 0x02, 0xF7 } }));
}

TEST_F (EditorPerformancePagesTest, MultiShowsTheCurrentSetupWithoutSendingIt)
{
    // The current setup row is set directly, so the editor learns 4100 with no selection made; the
    // two rows are recorded to show that opening MULTI leaves them alone.
    controller.paramValue.set (ParamRowNumber::rfuMulti, 4100);
    const int bankRow = controller.paramValue[2312], numberRow = controller.paramValue[2313];
    rig.instrument.clearReceived();

    openMulti();
    ASSERT_TRUE (awaitPageReports());

    auto& page = *content.setupPage;
    // The page shows 4100 in its list and display, with two zones, yet sends no selection and
    // leaves both rows as they were.
    EXPECT_EQ (page.setupList->selectedId, 4100);
    EXPECT_EQ (page.lcd->number, 4100);
    EXPECT_EQ (page.zones->zoneCount, 2);
    EXPECT_TRUE (setupSelections().empty());
    EXPECT_EQ (controller.paramValue[2312], bankRow);
    EXPECT_EQ (controller.paramValue[2313], numberRow);
}

TEST_F (EditorPerformancePagesTest, ClosingTheEditorWithAPageOpenLeavesNothingBehind)
{
    // One fewer than the listeners counted with the editor open: after each editor closes, exactly
    // one listener must be gone, however many pages were opened.
    const int listenersWithoutEditor = [this] { const juce::ScopedLock lock (controller.midiLock); return controller.listeners.size() - 1; }();

    openMulti();
    type ({ "1", "3", "0", "Enter" });
    ASSERT_TRUE (content.setupOpen);
    // The editor is destroyed with the setup page open and a setup typed, and the pump then
    // delivers what was queued before that.
    rig.editor.reset();
    ASSERT_TRUE (pumpMessagesPostedSoFar (5000)) << "what the closing left queued is delivered";

    // content was bound to the first editor's component, so the second editor made from the same
    // processor is reached through rig.content().
    rig.editor.reset (rig.processor->createEditor());
    rig.drain();
    rig.content().showPanel (EditorCode::controlsPage, true, 0, 0, 0);
    MouseDriver (*rig.content().controlsPage->strips[3]).click (20, 20);
    ASSERT_TRUE (rig.content().controlsOpen);
    rig.editor.reset();
    ASSERT_TRUE (pumpMessagesPostedSoFar (5000)) << "what the closing left queued is delivered";

    // listeners is read under midiLock, as at the start.
    const juce::ScopedLock lock (controller.midiLock);
    EXPECT_EQ (controller.listeners.size(), listenersWithoutEditor);
}

// The keyboard panel's "Note Velocity" box shows what the computer keys step,
// from the editor's footer or from the library manager's window, and what it
// was set to is what those keys step from.
TEST_F (EditorPerformancePagesTest, TheKeyboardPanelsVelocityBoxFollowsTheComputerKeys)
{
    auto& box = *content.keyboard->velocityIndicator;
    ASSERT_EQ (box.value, 100);

    // 'u' on the footer's key player steps down by 5: 100 to 95.
    content.footer->keyPlayer->keyPressed (juce::KeyPress ('u'));
    EXPECT_EQ (box.value, 95);

    content.openLibraryManager();
    ASSERT_NE (content.libraryManager, nullptr);
    // Two 'I' presses on the library manager's own key player step up by 5 each, 95 to 105, and a
    // later 'u' on the footer steps from 105, showing that both players share one value.
    content.libraryManager->content->keyPlayer.keyPressed (juce::KeyPress ('I'));
    content.libraryManager->content->keyPlayer.keyPressed (juce::KeyPress ('I'));
    EXPECT_EQ (box.value, 105);

    content.footer->keyPlayer->keyPressed (juce::KeyPress ('u'));
    EXPECT_EQ (box.value, 100) << "one velocity, whichever keys stepped it";
    // Closed so that no window outlives the test.
    content.closeLibraryManager();
}
