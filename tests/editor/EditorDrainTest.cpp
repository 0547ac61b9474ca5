/*
 * Tests how the editor takes the words the controller queues for it. A post through postGuiEvent
 * or postParameterChanged waits in controller.guiEvents, guarded by editorQueueLock, and marks an
 * update pending on the content. A single update then takes the whole queue in order. The tests
 * drive this through rig.drain, handleUpdateNowIfNeeded or the message pump, and read the results
 * from the footer's status text, the app bar's tabs, the keyboard's wheels and the content's echo
 * timer. One test posts from a second thread to check that a burst is taken whole and that the
 * last word wins.
 */
#include <atomic>
#include <thread>
#include <gtest/gtest.h>

#include "parameters/ParamTypes.h"
#include "support/EditorRig.h"
#include "support/MessagePump.h"
#include "support/SettledTraffic.h"

namespace
{
    // controller and content are references into rig, so rig must stay declared first for them to
    // bind to a constructed rig.
    class EditorDrainTest : public ::testing::Test
    {
    protected:
        EditorRig rig;
        MidiCntrState& controller = rig.controller();
        MainComp& content = rig.content();
    };
}

// Uses its own processor rig with a silent instrument and a new editor, so no earlier editor has
// taken the unanswered request's traffic.
TEST (EditorDrain, ANewWindowShowsTheInstrumentOffLineEvenWhenItNeverAnswers)
{
    ProcessorRig silent;
    silent.instrument.setSilent (true);
    std::unique_ptr<juce::AudioProcessorEditor> editor (silent.processor->createEditor());
    // A dynamic_cast to a reference throws std::bad_cast if createEditor returned another type,
    // which fails the test instead of crashing it.
    auto& content = *dynamic_cast<VelmarAudioProcessorEditor&> (*editor).mainComp;

    // The request has gone unanswered, and whatever was queued for the editor is taken,
    // as the window's wake check and the content's update take it.
    ASSERT_TRUE (settleTraffic (silent.instrument, *silent.controller().ports));
    // Called by hand in the order the window and the content would call them, so the result does
    // not depend on a timer firing.
    silent.controller().wakeEditorIfMarked();
    content.handleUpdateNowIfNeeded();

    EXPECT_EQ (content.footer->statusText, "OFF-LINE");
}

TEST_F (EditorDrainTest, TheFooterShowsOffLineUntilTheInstrumentAnswersWithItsName)
{
    rig.instrument.setSilent (true);
    // With the instrument silent, the identity request goes unanswered, and the footer must show
    // OFF-LINE.
    controller.sendIdentityRequest();
    ASSERT_TRUE (pumpMessagesUntil ([this] { return content.footer->statusText == "OFF-LINE"; }, 5000));

    rig.instrument.setSilent (false);
    // Once the instrument speaks again and replies, the footer must show the controller's
    // non-empty deviceName followed by ": ON-LINE".
    rig.instrument.send (SimulatedInstrument::identityReply ({}));

    ASSERT_TRUE (pumpMessagesUntil ([this] { return content.footer->statusText.endsWith (": ON-LINE"); }, 5000));
    EXPECT_EQ (content.footer->statusText, controller.deviceName.get() + ": ON-LINE");
    EXPECT_TRUE (controller.deviceName.get().isNotEmpty());
}

TEST_F (EditorDrainTest, ABurstFromAnotherThreadIsTakenWholeByOneUpdateInOrder)
{
    // The thread posts 50 words alternating between online and offline, then a final online. Those
    // 51 posts end on online however they interleave with updates.
    constexpr int online = 0x03000000, offline = 0x04000000;
    rig.drain();

    std::atomic<bool> posted { false };
    std::thread poster ([this, &posted]
    {
        for (int i = 0; i < 50; ++i)
            controller.postGuiEvent (i % 2 == 0 ? online : offline);

        controller.postGuiEvent (online);
        posted = true;
    });

    const auto allTaken = [this, &posted]
    {
        // Read under editorQueueLock, so the queue's size is never read while the poster is adding
        // to it.
        const juce::ScopedLock lock (controller.editorQueueLock);
        return posted && controller.guiEvents.size() == 0 && ! content.isUpdatePending();
    };

    const bool taken = pumpMessagesUntil (allTaken, 5000);
    // Joined before the assertion, so a failed wait never destroys a joinable std::thread, which
    // would call std::terminate.
    poster.join();
    ASSERT_TRUE (taken);

    // Whatever the thread's timing, the last word is the one the footer shows.
    EXPECT_EQ (content.footer->statusText, controller.deviceName.get() + ": ON-LINE");
}

// Two posts come before any update. One call must take both, and the second post must not leave
// another update pending.
TEST_F (EditorDrainTest, WordsPostedBeforeAnUpdateAreHandledByThatOneUpdate)
{
    rig.drain();
    controller.postGuiEvent (0x04000000);
    controller.postGuiEvent (0x03000000);
    ASSERT_TRUE (content.isUpdatePending());

    content.handleUpdateNowIfNeeded();

    EXPECT_FALSE (content.isUpdatePending()) << "the second post asked for no second update";
    EXPECT_EQ (controller.guiEvents.size(), 0);
    EXPECT_EQ (content.footer->statusText, controller.deviceName.get() + ": ON-LINE");
}

// Two identical playingMode echoes must set pendingEchoRow and a single 25 ms timer. Calling the
// timer callback by hand must clear the row and stop the timer.
TEST_F (EditorDrainTest, AnEchoOfThePlayingModeStartsOneMixerCheckAfterTwentyFiveMilliseconds)
{
    controller.postParameterChanged (ParamRowNumber::playingMode, 2);
    controller.postParameterChanged (ParamRowNumber::playingMode, 2);
    rig.drain();

    EXPECT_EQ (content.pendingEchoRow, ParamRowNumber::playingMode);
    EXPECT_TRUE (content.isTimerRunning());
    EXPECT_EQ (content.getTimerInterval(), 25);

    content.timerCallback();
    EXPECT_EQ (content.pendingEchoRow, 0);
    EXPECT_FALSE (content.isTimerRunning());
}

TEST_F (EditorDrainTest, AnArrangementSentLightsTheTabOfTheModeRow)
{
    // The mode row is set before the word is posted, so the update reads 2 and lights the multi
    // tab rather than the program tab. Setting 7 afterwards must leave the lit tab as it was.
    controller.paramValue.set (ParamRowNumber::playingMode, 2);
    controller.postGuiEvent (0x0B000000);
    rig.drain();

    auto& tabs = content.appBar->tabs;
    EXPECT_FALSE (tabs[AppBar::programTab]->isOn());
    EXPECT_TRUE (tabs[AppBar::multiTab]->isOn());

    controller.paramValue.set (ParamRowNumber::playingMode, 7);
    controller.postGuiEvent (0x0B000000);
    rig.drain();
    EXPECT_TRUE (tabs[AppBar::multiTab]->isOn()) << "a mode the tabs do not know leaves them";
}

TEST_F (EditorDrainTest, TheKeyboardsWheelsFollowOnlyTheCurrentChannel)
{
    // Each word holds the status byte at the top, then the channel counted from 0 (4 is channel
    // 5), then the controller number and value, or the 14-bit bend. The bends 0x3FFF and 0x2000
    // shifted down by seven bits give the expected wheel values 127 and 64.
    constexpr int modulationOnChannel5 = 0xB0 << 24 | 4 << 16 | 1 << 8 | 100;
    constexpr int centreBendOnChannel5 = 0xE0 << 24 | 4 << 16 | 0x2000;
    constexpr int topBendOnChannel5 = 0xE0 << 24 | 4 << 16 | 0x3FFF;
    constexpr int volumeOnChannel5 = 0xB0 << 24 | 4 << 16 | 7 << 8 | 90;

    // The current channel is 1, not the words' channel 5, so neither wheel may move: modulation
    // stays 0 and the bend stays at its centre of 64.
    controller.currentChannel = 1;
    controller.postGuiEvent (modulationOnChannel5);
    controller.postGuiEvent (topBendOnChannel5);
    rig.drain();
    EXPECT_EQ (content.keyboard->modWheel->value, 0.0f);
    EXPECT_EQ (content.keyboard->pitchWheel->value, 64.0f);

    // On channel 5, modulation and bend must move the wheels, while controller 7 moves neither.
    controller.currentChannel = 5;
    controller.postGuiEvent (modulationOnChannel5);
    controller.postGuiEvent (volumeOnChannel5);
    controller.postGuiEvent (topBendOnChannel5);
    rig.drain();
    EXPECT_EQ (content.keyboard->modWheel->value, 100.0f) << "controller 7 moves no wheel";
    EXPECT_EQ (content.keyboard->pitchWheel->value, 127.0f);

    controller.postGuiEvent (centreBendOnChannel5);
    rig.drain();
    EXPECT_EQ (content.keyboard->pitchWheel->value, 64.0f);
}
