/*
 * Drives the mixer page of an open editor on the simulated instrument, covering opening, parking
 * off screen and return, the one-row strip over the program page, meters, row echoes, name and FX
 * slots, and host-set program numbers. Words reach the editor in two ways. Some are posted to
 * MidiCntrState and taken with rig.drain. Others come from MouseDriver gestures on a component and
 * are awaited by pumping messages until the mixer's queues are empty. Expected bounds are fixed
 * numbers for the default window and for 1100 x 800.
 */
#include <gtest/gtest.h>

#include <thread>

#include "editor/EditorCode.h"
#include "parameters/ParamTypes.h"
#include "performance/MixerRows.h"
#include "performance/NameSlot.h"
#include "support/EditorRig.h"
#include "support/MessagePump.h"
#include "support/MouseDriver.h"

namespace
{
    using Rect = juce::Rectangle<int>;
    using Messages = std::vector<std::vector<int>>;

    // MIDI note-on status value, passed to guiStateWord with the channel as a separate argument.
    constexpr int noteOn = 0x90;
    // Byte expected right after the device id in the SysEx message that a name slot press sends in
    // program mode.
    constexpr int nameSlotMessage = 0x40;

    // The mixer inside an open editor window on the simulated instrument.
    class EditorMixerTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // A fatal failure in SetUp keeps the test body from running, and the clear that
            // follows leaves receivedBytes holding only what the test itself causes.
            ASSERT_TRUE (rig.settleOpening());   // what the new instance sends on its own goes first
            rig.instrument.clearReceived();
        }

        static int row (int channel, int control) { return ParamRowNumber::strip (channel, control); }

        // Control indexes are the same ParamRowNumber values the tests pass to row, e.g. level or
        // pan.
        StsCont& control (int channel, int index) { return *mixer.strips[channel]->controls[index]; }

        // Waits until the mixer's report has reached the editor: the name slots'
        // words taken into the mixer's queue, and that queue emptied by the editor.
        void awaitMixerReport()
        {
            // Ends when every name slot's queue and then the mixer's own queue are empty, within
            // 5000 ms.
            ASSERT_TRUE (pumpMessagesUntil ([this]
            {
                for (auto* slot : mixer.nameRow->slots)
                    if (! slot->eventQueue.isEmpty())
                        return false;

                return mixer.eventQueue.isEmpty();
            }, 5000));
        }

        EditorRig rig;
        MidiCntrState& controller = rig.controller();
        MainComp& content = rig.content();
        // Bound at construction, after rig and content, in declaration order.
        ChMixerComp& mixer = *content.mixerPage;
    };
}

TEST_F (EditorMixerTest, TheWindowOpensOnTheMixerOverThePageArea)
{
    EXPECT_TRUE (content.mixerOpen);
    EXPECT_TRUE (mixer.isVisible());
    EXPECT_TRUE (mixer.isShown);
    // The default window's page area: x 16, y 64, 996 x 646.
    EXPECT_EQ (mixer.getBounds(), Rect (16, 64, 996, 646));
    EXPECT_EQ (mixer.margin, 11);
    EXPECT_EQ (controller.currentPage, EditorCode::mixerPage);

    rig.editor->setSize (1100, 800);
    // At 1100 x 800 the mixer grows by 72 in width and 70 in height, as much as the window grew.
    EXPECT_EQ (mixer.getBounds(), Rect (16, 64, 1068, 716));
    EXPECT_EQ (content.footer->getBounds(), Rect (16, 776, 1068, 20));
}

TEST_F (EditorMixerTest, TheFooterAndTheKeyboardLieOverTheMixer)
{
    // Derived from screen positions, so the key player's place in content coordinates comes out
    // right even though it sits inside the footer.
    const auto keyPlayerTop = content.footer->keyPlayer->getScreenBounds().getTopLeft() - content.getScreenPosition();
    EXPECT_EQ (content.getComponentAt (keyPlayerTop.translated (20, 0)), content.footer->keyPlayer.get())
        << "the page area reaches into the footer";

    content.showPanel (EditorCode::keyboardPanel, true, 0, 0, 0);
    // (500, 600) lies inside the mixer's default bounds, which run from x 16 to 1012 and from y 64
    // to 710, so a hit on the keyboard or one of its children shows that the keyboard lies over
    // the mixer.
    const auto* hit = content.getComponentAt (500, 600);
    ASSERT_NE (hit, nullptr);
    EXPECT_TRUE (hit == content.keyboard.get() || content.keyboard->isParentOf (hit));
}

TEST_F (EditorMixerTest, TheMixerParksOffScreenAndComesBackWhereItWas)
{
    content.showMixer (false);
    EXPECT_FALSE (content.mixerOpen);
    EXPECT_FALSE (mixer.isVisible());
    EXPECT_FALSE (mixer.isShown);
    // Parking moves the mixer far left at 50 x 50, hidden, and savedBounds keeps its place.
    EXPECT_EQ (mixer.getBounds(), Rect (-4000, 50, 50, 50));
    EXPECT_EQ (mixer.savedBounds, Rect (16, 64, 996, 646));

    content.showMixer (false);
    EXPECT_EQ (mixer.savedBounds, Rect (16, 64, 996, 646)) << "a second close keeps the place to return to";

    // A marker page value that reopening must move into previousPage.
    controller.currentPage = 111;
    content.openPanel (EditorCode::mixerPage);
    EXPECT_TRUE (content.mixerOpen);
    EXPECT_TRUE (mixer.isVisible());
    EXPECT_EQ (mixer.getBounds(), Rect (16, 64, 996, 646));
    EXPECT_EQ (controller.currentPage, EditorCode::mixerPage);
    EXPECT_EQ (controller.previousPage, 111);
}

TEST_F (EditorMixerTest, ATypeNoPageShowsLeavesTheMixerOpen)
{
    // An object type for which no page opens.
    content.showPanel (0, true, 999, 2, 1);
    EXPECT_TRUE (content.mixerOpen);
    EXPECT_EQ (mixer.getBounds(), Rect (16, 64, 996, 646));
}

TEST_F (EditorMixerTest, TheMixerTabOpensAParkedMixerOverThePageArea)
{
    content.showMixer (false);
    content.appBar->tabs[AppBar::mixerTab]->notifyListeners();
    content.appBar->dispatchPendingMessages();

    EXPECT_TRUE (content.mixerOpen);
    EXPECT_EQ (mixer.getBounds(), Rect (16, 64, 996, 646));
}

TEST_F (EditorMixerTest, AsTheStripAboveTheProgramPageTheMixerStaysOneRowHighOverAResize)
{
    // The mixer shrinks to one 62-high row at the top of the page area.
    content.showMixerStrip();
    EXPECT_EQ (mixer.getBounds(), Rect (16, 64, 996, 62));
    EXPECT_EQ (controller.currentPage, EditorCode::mixerPage);

    // As wide as the program page of the default window, whose controls it stands over.
    rig.editor->setSize (1100, 800);
    // Keeps the 996 width across the resize instead of growing to 1068.
    EXPECT_EQ (mixer.getBounds(), Rect (16, 64, 996, 62));

    content.showPanel (EditorCode::mixerPage, true, 0, 0, 0);
    // Reopening as a full page sizes the mixer for the current 1100 x 800 window.
    EXPECT_EQ (mixer.getBounds(), Rect (16, 64, 1068, 716));
}

TEST_F (EditorMixerTest, NoteOnsRaiseTheirStripsMeterAndALowerOneLeavesIt)
{
    // Note 60 sits in the high byte and velocity 90 in the low byte; the meter takes the velocity.
    controller.postGuiEvent (MidiCntrState::guiStateWord (noteOn, 2, 60 << 8 | 90));
    rig.drain();
    EXPECT_EQ (mixer.strips[2]->meter->level, 90);
    EXPECT_EQ (mixer.strips[1]->meter->level, 0);

    controller.postGuiEvent (MidiCntrState::guiStateWord (noteOn, 2, 62 << 8 | 40));
    rig.drain();
    // A later velocity of 40 leaves the higher level of 90 in place.
    EXPECT_EQ (mixer.strips[2]->meter->level, 90);

    content.showMixer (false);
    controller.postGuiEvent (MidiCntrState::guiStateWord (noteOn, 5, 60 << 8 | 70));
    rig.drain();
    EXPECT_EQ (mixer.strips[5]->meter->level, 0) << "a parked mixer's meters stay down";
}

TEST_F (EditorMixerTest, StripRowEchoesGoThroughTheMixersRowRule)
{
    {
        // The raw word is pushed straight into the controller's queue under its lock, and the
        // checks below expect it to show as level -96 on strip 2, with text built from
        // paramFormat[42].
        const juce::ScopedLock lock (controller.editorQueueLock);
        controller.paramEvents.push ((juce::int64) (KitEventWord::make (1, 42, 0, 0, 0) | 0xFFA0));
    }
    controller.postParameterChanged (row (7, ParamRowNumber::pan), -20);
    controller.postParameterChanged (row (7, ParamRowNumber::programNumber), 9);
    rig.drain();

    EXPECT_EQ (control (2, ParamRowNumber::level).value, -96);
    EXPECT_EQ (control (2, ParamRowNumber::level).valueText,
               controller.objects.parameterValueText (controller.paramFormat[42], -96));
    EXPECT_EQ (control (7, ParamRowNumber::pan).value, -20);
    for (auto* c : mixer.strips[7]->controls)
        EXPECT_NE (c->valueText, "9") << "row 15 of a strip is never shown";

    content.showMixer (false);
    // Read after parking, so the comparison below shows that the echo of pan + 30 was not applied.
    const int parkedPan = control (7, ParamRowNumber::pan).value;
    controller.postParameterChanged (row (7, ParamRowNumber::pan), parkedPan + 30);
    rig.drain();
    EXPECT_EQ (control (7, ParamRowNumber::pan).value, parkedPan) << "a parked mixer is refreshed when it opens";
}

TEST_F (EditorMixerTest, AnEchoOfAnotherPlayingModeOpensTheMixerAtTheCheck)
{
    // The editor has mode 1 selected. An echo of mode 2 opens the parked mixer at the check, and
    // an echo of mode 1 leaves it parked.
    for (auto [echoedMode, opens] : { std::pair { 2, true }, std::pair { 1, false } })
    {
        content.showMixer (false);
        ASSERT_EQ (content.selectedMode, 1);
        // The stored row and the posted echo both carry the mode.
        controller.paramValue.set (ParamRowNumber::playingMode, echoedMode);
        controller.postParameterChanged (ParamRowNumber::playingMode, echoedMode);
        rig.drain();
        EXPECT_FALSE (content.mixerOpen) << "not before the check";

        // Called directly, so the check runs at this point instead of waiting for the timer.
        content.timerCallback();
        EXPECT_EQ (content.mixerOpen, opens) << echoedMode;
    }
}

TEST_F (EditorMixerTest, ProgramsAreShownOnTheMixerWhenAnArrangementWasSentEvenWhileItIsParked)
{
    content.showMixer (false);
    controller.paramValue.set (row (4, ParamRowNumber::program), 37);
    controller.postGuiEvent (MidiCntrState::guiStateWord (11, 0, 0));
    rig.drain();

    // The program number is shown as four digits, e.g. 37 as "0037".
    EXPECT_EQ (mixer.nameRow->slots[4]->numberText, "0037");
}

TEST_F (EditorMixerTest, AProgramPageWordOfAnotherControlIsShownOnTheMixer)
{
    const int levelBefore = controller.paramValue[row (2, ParamRowNumber::level)];
    content.prgSelChanged (KitEventWord::make (14, ParamRowNumber::level, 15, 2, -30));
    EXPECT_EQ (control (2, ParamRowNumber::level).value, -30);
    // The word code 14 changes only what the strip shows, not the stored row.
    EXPECT_EQ (controller.paramValue[row (2, ParamRowNumber::level)], levelBefore) << "shown, not set";

    content.showMixer (false);
    const int parkedLevel = control (2, ParamRowNumber::level).value;
    content.prgSelChanged (KitEventWord::make (14, ParamRowNumber::level, 15, 2, parkedLevel - 10));
    EXPECT_EQ (control (2, ParamRowNumber::level).value, parkedLevel);
}

TEST_F (EditorMixerTest, TheNameSlotOfAStripMakesItsChannelCurrentAndTellsTheInstrumentInProgramMode)
{
    // Read from the ports so the expected SysEx carries whatever id the controller uses.
    const int deviceId = controller.ports->sysexDeviceId;

    for (auto [mode, expected] : { std::pair { 1, Messages { { 0xF0, 0x07, 0x46, 0x01, deviceId, nameSlotMessage, 0x03, 0xF7 } } },
                                   std::pair { 2, Messages {} } })
    {
        controller.playingMode = mode;
        controller.paramValue.set (59, 0);
        // Slot 3 is clicked from channel 1, and the expected channel 4 shows that slots count from
        // 0 and channels from 1.
        controller.currentChannel = 1;

        MouseDriver (*mixer.nameRow->slots[3]).click (20, 20);
        awaitMixerReport();

        EXPECT_EQ (controller.currentChannel, 4) << mode;
        EXPECT_EQ (rig.receivedBytes(), expected) << mode;
        EXPECT_TRUE (content.programPageOpen) << mode;
        EXPECT_EQ (content.mixerOpen, mode == 1) << "the strip of name slots stays above the page in PROGRAM mode";

        // The full mixer page is reopened and the instrument's record cleared, so the next mode
        // starts alike.
        content.showPanel (EditorCode::mixerPage, true, 0, 0, 0);
        rig.instrument.clearReceived();
    }
}

TEST_F (EditorMixerTest, AWheelStepOnAnFxSlotMakesItsChannelCurrentAndOpensNothing)
{
    controller.currentChannel = 1;
    controller.currentPage = EditorCode::mixerPage;
    controller.previousPage = -1;

    // One wheel step up on control 3 of strip 5 makes channel 6 current.
    MouseDriver (control (5, 3)).wheel (1.0f, 20, 20);
    awaitMixerReport();

    EXPECT_EQ (controller.currentChannel, 6);
    EXPECT_TRUE (content.mixerOpen);
    EXPECT_EQ (controller.previousPage, -1) << "no page was opened";
}

// A plain click on any of a strip's three FX slots, wherever on the slot, is
// no choice: the current channel stays, no page opens, nothing is sent.
TEST_F (EditorMixerTest, AClickOnAnFxSlotChangesNothing)
{
    controller.currentChannel = 1;
    controller.currentPage = EditorCode::mixerPage;
    controller.previousPage = -1;

    for (const int slot : { 0, 3, 6 })
    {
        auto& fxSlot = control (5, slot);

        // Clicks near the top, at the middle and near the bottom of each slot, 2 px in from the
        // edges.
        for (const int y : { 2, fxSlot.getHeight() / 2, fxSlot.getHeight() - 2 })
        {
            MouseDriver (fxSlot).click (fxSlot.getWidth() / 2, y);
            // Runs what the click posted before waiting for the mixer's queues.
            pumpMessagesPostedSoFar (5000);
            awaitMixerReport();

            EXPECT_EQ (controller.currentChannel, 1) << "slot " << slot << " at y " << y;
            EXPECT_EQ (controller.previousPage, -1) << "slot " << slot << " at y " << y;
        }
    }

    EXPECT_TRUE (content.mixerOpen);
    EXPECT_EQ (rig.receivedBytes(), Messages {});
}

// The host sets the Program No. rows of channels 2 to 8 on its audio thread,
// after an arrangement, while the window's wake check takes what the editor
// was told, maybe before the message thread has taken the programs. Every
// strip ends up with the program its channel holds: its number, and that
// program's own name, chains and levels, never those of the one before.
TEST_F (EditorMixerTest, EveryStripShowsTheProgramItsChannelHoldsAfterTheHostSetsProgramNumbers)
{
    constexpr int rock = 2, programNumberSet = 20, waitMs = 10000;
    auto& processor = *rig.processor;

    // The settling steps run before the host thread starts, so the later wait only sees the
    // program-number writes.
    processor.setCurrentProgram (rock);
    ASSERT_TRUE (pumpMessagesPostedSoFar (waitMs));
    controller.wakeEditorIfMarked();
    rig.drain();

    controller.programChangeAutomation = true;
    const auto programSetOn = [this] (int channel)
    {
        // Expected program: 128 times the channel's bank row plus 20, e.g. bank 1 gives 148.
        return 128 * controller.paramValue[row (channel, ParamRowNumber::programBank)] + programNumberSet;
    };

    // Writes the Program No. rows of channels 2 to 8 as 20/127 from another thread, and join waits
    // until every write is done.
    std::thread ([&]
    {
        for (int channel = 1; channel < 8; ++channel)
            processor.setParameter (row (channel, ParamRowNumber::programNumber), programNumberSet / 127.0f);
    }).join();

    controller.wakeEditorIfMarked();
    rig.drain();

    // Waits until each of those channels holds its expected program, then takes what is still
    // posted so that the editor sees the final state.
    ASSERT_TRUE (pumpMessagesUntil ([&]
    {
        for (int channel = 1; channel < 8; ++channel)
            if (controller.channelProgram[channel] != programSetOn (channel))
                return false;

        return true;
    }, waitMs));
    ASSERT_TRUE (pumpMessagesPostedSoFar (waitMs));
    controller.wakeEditorIfMarked();
    rig.drain();

    for (int channel = 0; channel < ChMixerComp::channelCount; ++channel)
    {
        SCOPED_TRACE ("channel " + std::to_string (channel + 1));

        juce::MemoryBlock image;
        {
            auto& buffer = *controller.objects.editBuffers[channel];
            const juce::ScopedLock guard (buffer.editLock);
            image.replaceAll (buffer.image.getData(), buffer.image.getSize());
        }

        // A row-mode slot fitted with the program's own name gives the two lines the real slot
        // should show.
        NameSlot expected (NameSlot::rowMode, channel);
        expected.fitText (MixerRows::programName (image));
        const auto& slot = *mixer.nameRow->slots[channel];

        EXPECT_EQ (slot.numberText, MixerRows::programNumberText (controller.channelProgram[channel]));
        EXPECT_EQ (slot.nameLine1, expected.nameLine1);
        EXPECT_EQ (slot.nameLine2, expected.nameLine2);

        // Every active control except the program one must equal its channel's stored row.
        for (int index = 0; index < mixer.activeControlCount; ++index)
            if (index != ParamRowNumber::program)
                EXPECT_EQ (control (channel, index).value, controller.paramValue[row (channel, index)]) << "control " << index;
    }
}
