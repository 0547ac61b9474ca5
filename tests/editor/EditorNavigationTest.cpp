/*
 * Presses the bar's tabs and drives the program and setup selectors, the About box, the transfer
 * dialog and the keyboard's wheels and keys in an editor built by EditorRig. The results are read
 * from MidiCntrState, from MainComp, from the bytes the simulated instrument received, and from a
 * HostEar listener on the processor. The ear is added in SetUp and removed in TearDown, so it
 * records each host parameter change and gesture made in the test body. A selection shows up
 * either as rows queued for the host or as echo words left in paramEvents. Some tests call
 * timerCallback or dispatchPendingMessages themselves so that a step runs at a chosen moment.
 */
#include <gtest/gtest.h>

#include "editor/EditorCode.h"
#include "objects/RecTrn.h"
#include "parameters/ParamTypes.h"
#include "support/ByteList.h"
#include "support/EditorRig.h"
#include "support/HostEar.h"
#include "support/MessagePump.h"
#include "support/MouseDriver.h"

// Deprecated-declaration warnings are off from here to the matching end macro on the file's last
// line.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    class EditorNavigationTest : public ::testing::Test
    {
    protected:
        void SetUp() override { rig.processor->addListener (&ear); }
        void TearDown() override { rig.processor->removeListener (&ear); }

        // A press on a bar tab, and the bar's report arriving. Delivered
        // alone: a pumped loop may outlast the 2000 ms input mute under a
        // slow (sanitized) build and run its end before the test looks.
        void pressTab (int tabIndex)
        {
            content.appBar->tabs[tabIndex]->notifyListeners();
            content.appBar->dispatchPendingMessages();
        }

        float lastHostValueOf (int row) const
        {
            // Scans from newest to oldest and returns the last value sent for row; -1 means the
            // row never changed, and it lies outside the 0 to 1 range of host values.
            for (int i = ear.changes.size(); --i >= 0;)
                if (ear.changes[i].first == row)
                    return ear.changes[i].second;

            return -1.0f;
        }

        std::vector<std::pair<int, int>> queuedForHost()
        {
            // The two arrays are read in parallel under hostParamLock, giving row and value pairs
            // in queued order.
            const juce::ScopedLock lock (controller.hostParamLock);
            std::vector<std::pair<int, int>> queued;

            for (int i = 0; i < controller.hostParamRows.size(); ++i)
                queued.push_back ({ controller.hostParamRows[i], controller.hostParamValues[i] });

            return queued;
        }

        EditorRig rig;
        MidiCntrState& controller = rig.controller();
        MainComp& content = rig.content();
        HostEar ear;
    };

    bool isLit (MainComp& content, int tabIndex) { return content.appBar->tabs[tabIndex]->isOn(); }
}

TEST_F (EditorNavigationTest, ProgramMutesInputSetsTheModeRowThroughTheHostAndLightsProgramOnly)
{
    controller.currentChannel = 4;
    controller.paramValue.set (59, 120);
    controller.paramValue.set (ParamRowNumber::playingMode, 2);
    controller.playingMode = 2;

    pressTab (AppBar::programTab);

    EXPECT_TRUE (controller.inputMuted);
    // The 2000 ms interval is the input mute's timer.
    EXPECT_EQ (controller.getTimerInterval(), 2000);
    EXPECT_EQ (controller.playingMode, 1);
    EXPECT_EQ (content.selectedMode, 1);
    EXPECT_EQ (controller.paramValue[ParamRowNumber::playingMode], 1);
    EXPECT_TRUE (ear.gestures.contains (ParamRowNumber::playingMode));
    EXPECT_FLOAT_EQ (lastHostValueOf (ParamRowNumber::playingMode), 0.0f) << "mode 1 at the bottom of 1..2";
    EXPECT_TRUE (isLit (content, AppBar::programTab));
    EXPECT_FALSE (isLit (content, AppBar::multiTab));
}

TEST_F (EditorNavigationTest, MultiSwitchesTheModeThroughTheProcessorAndLightsMultiOnly)
{
    pressTab (AppBar::multiTab);

    EXPECT_TRUE (controller.inputMuted);
    EXPECT_EQ (controller.playingMode, 2);
    EXPECT_EQ (content.selectedMode, 2);
    EXPECT_EQ (controller.paramValue[ParamRowNumber::playingMode], 2);
    // Mode 2, the top of 1..2, goes to the host as 1.0.
    EXPECT_FLOAT_EQ (lastHostValueOf (ParamRowNumber::playingMode), 1.0f);
    EXPECT_FALSE (isLit (content, AppBar::programTab));
    EXPECT_TRUE (isLit (content, AppBar::multiTab));
}

TEST_F (EditorNavigationTest, TheEditorsOwnModeChangeIsNotTakenForAnOutsideOne)
{
    // Parked, the mixer shows whether the mode check took the echo for an outside change.
    content.showMixer (false);
    pressTab (AppBar::multiTab);

    // Drains on every turn until no echo is pending and the content's timer has stopped.
    ASSERT_TRUE (pumpMessagesUntil ([this]
    {
        rig.drain();
        return content.pendingEchoRow == 0 && ! content.isTimerRunning();
    }, 5000));

    // Whatever is still queued for the editor is taken, and a check it would start runs now.
    rig.drain();
    content.timerCallback();

    EXPECT_EQ (content.selectedMode, controller.paramValue[ParamRowNumber::playingMode]);
    // A mixer still parked shows that the check did not take the echo for an outside change.
    EXPECT_FALSE (content.mixerOpen);
}

TEST_F (EditorNavigationTest, AProgramChosenOnTheProgramPageGoesToTheEditBufferAndTheBankRows)
{
    content.prgSelChanged (KitEventWord::make (7, 0, PageObjectType::program, 2, 300));

    // 300 is split as 2 × 128 + 44, and the two values go out on rows 46 and 47.
    EXPECT_EQ (queuedForHost(), (std::vector<std::pair<int, int>> { { 46, 2 }, { 47, 44 } }));
    EXPECT_EQ (controller.channelProgram[2], 300);
}

TEST_F (EditorNavigationTest, AProgramOnlyShownIsTakenLocallyAndEchoed)
{
    rig.drain();
    // Code 14 only shows the program: channelProgram is set, nothing is queued for the host, and
    // one echo word is left.
    content.prgSelChanged (KitEventWord::make (14, 0, PageObjectType::program, 5, 12));

    EXPECT_EQ (controller.channelProgram[5], 12);
    EXPECT_TRUE (queuedForHost().empty());
    EXPECT_EQ (controller.paramEvents.takeAll(), juce::Array<juce::int64> { MidiCntrState::parameterEchoWord (5 * 16 + 11, 12) });
}

TEST_F (EditorNavigationTest, WordsOfOtherTypesOrCodesSelectNothing)
{
    // Neither a setup type with code 7 nor code 99 with a program type does anything.
    content.prgSelChanged (KitEventWord::make (7, 0, PageObjectType::setup, 2, 300));
    content.prgSelChanged (KitEventWord::make (99, 0, PageObjectType::program, 2, 300));

    EXPECT_TRUE (queuedForHost().empty());
    EXPECT_NE (controller.channelProgram[2], 300);
}

TEST_F (EditorNavigationTest, ASetupSentQueuesTheSetupRowsAndLoadsItIntoTheSetupInEdit)
{
    auto& objects = controller.objects;
    const auto loadedAlone = [&] (int slot)
    {
        ObjMultiClass multi;
        // Loads the slot into a fresh object, giving the bytes that slot alone yields.
        objects.setupBank->loadSetupIntoMulti (slot, multi);
        return bytesIn (multi.image);
    };

    content.stpSelChanged (KitEventWord::make (7, 0, PageObjectType::setup, 0, 2));
    EXPECT_EQ (queuedForHost(), (std::vector<std::pair<int, int>> { { 2312, 0 }, { 2313, 2 } }));
    EXPECT_EQ (bytesIn (objects.multi->image), loadedAlone (2));
    // Comparing with slot 1 shows that slot 2 itself was loaded.
    EXPECT_NE (bytesIn (objects.multi->image), loadedAlone (1));

    content.stpSelChanged (KitEventWord::make (7, 0, PageObjectType::setup, 0, 130));
    // The queue is not cleared between calls, so the second pair follows the first; 130 is split
    // as 1 × 128 + 2.
    EXPECT_EQ (queuedForHost(), (std::vector<std::pair<int, int>> { { 2312, 0 }, { 2313, 2 }, { 2312, 1 }, { 2313, 2 } }));
    EXPECT_EQ (bytesIn (objects.multi->image), loadedAlone (130));
}

TEST_F (EditorNavigationTest, ASetupOnlyShownIsEchoedAndNumberZeroLoadsNothing)
{
    rig.drain();
    const auto before = bytesIn (controller.objects.multi->image);

    content.stpSelChanged (KitEventWord::make (14, 0, PageObjectType::setup, 0, 0));

    EXPECT_TRUE (queuedForHost().empty());
    // Number 0 is only echoed, and the setup in edit stays the same.
    EXPECT_EQ (controller.paramEvents.takeAll(), juce::Array<juce::int64> { MidiCntrState::parameterEchoWord (2304, 0) });
    EXPECT_EQ (bytesIn (controller.objects.multi->image), before);
}

TEST_F (EditorNavigationTest, AboutOpensTheBoxUntimedAndASecondPressClosesIt)
{
    pressTab (AppBar::aboutTab);
    ASSERT_NE (content.aboutBox, nullptr);
    EXPECT_TRUE (content.aboutOpen);
    EXPECT_FALSE (content.aboutBox->timerRunning);
    EXPECT_EQ (content.aboutBox->getBounds(), content.getLocalBounds());
    EXPECT_TRUE (content.aboutBox->isCurrentlyModal());

    pressTab (AppBar::aboutTab);
    EXPECT_EQ (content.aboutBox, nullptr);
    EXPECT_FALSE (content.aboutOpen);
}

// The box lies over the whole editor, the bar too: a press on a tab, seen
// through it, closes the box and does what the tab does, at once. ABOUT's
// press only closes it.
TEST_F (EditorNavigationTest, APressOnATabThroughTheAboutBoxClosesItAndActsAsTheTab)
{
    struct Case
    {
        const char* tab;
        int index;
        std::function<bool (const MainComp&)> shown;
    };

    const Case cases[] {
        { "PROGRAM",  AppBar::programTab,  [] (const MainComp& c) { return c.programPageOpen; } },
        { "MULTI",    AppBar::multiTab,    [] (const MainComp& c) { return c.setupOpen; } },
        { "CONTROLS", AppBar::controlsTab, [] (const MainComp& c) { return c.controlsOpen; } },
        { "MIDI",     AppBar::midiTab,     [] (const MainComp& c) { return c.midiPageOpen; } },
        { "KEYS",     AppBar::keysTab,     [] (const MainComp& c) { return c.controller.keyboardShown; } },
    };

    // The box covers the bar, so the click lands at the tab's centre, mapped into the box's
    // coordinates, and the dispatch delivers the box's report.
    const auto pressThroughTheBox = [this] (int tabIndex)
    {
        pressTab (AppBar::aboutTab);
        ASSERT_NE (content.aboutBox, nullptr);
        auto& tab = *content.appBar->tabs[tabIndex];
        const auto centre = content.aboutBox->getLocalPoint (&tab, tab.getLocalBounds().getCentre());
        MouseDriver (*content.aboutBox).click (centre.x, centre.y);
        content.aboutBox->dispatchPendingMessages();
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.tab);
        // Each case starts from the full mixer page.
        content.showPanel (EditorCode::mixerPage, true, 0, 0, 0);
        ASSERT_TRUE (content.mixerOpen);

        pressThroughTheBox (c.index);
        EXPECT_TRUE (pumpMessagesUntil ([&] { return c.shown (content); }, 5000)) << "one press shows what the tab shows";
        EXPECT_EQ (content.aboutBox, nullptr);

        // The MIDI page is closed so that it does not stay over the next case.
        if (content.midiPageOpen)
            content.showMidiSetup (false);
    }

    content.showPanel (EditorCode::mixerPage, true, 0, 0, 0);
    pressThroughTheBox (AppBar::aboutTab);
    ASSERT_TRUE (pumpMessagesUntil ([this] { return content.aboutBox == nullptr; }, 5000));
    // Posted messages are taken as well, so anything queued after the close runs before the box is
    // checked again.
    ASSERT_TRUE (pumpMessagesPostedSoFar (5000));
    EXPECT_EQ (content.aboutBox, nullptr) << "ABOUT's press through the box closes it, and no more";
    EXPECT_TRUE (content.mixerOpen);
}

TEST_F (EditorNavigationTest, WhileTheTransferDialogIsOpenTheTabsDoNothing)
{
    content.showTransferDialog (true, 2012);

    pressTab (AppBar::aboutTab);
    pressTab (AppBar::multiTab);

    EXPECT_EQ (content.aboutBox, nullptr);
    // Mode 1 stays, so the MULTI press was ignored.
    EXPECT_EQ (controller.playingMode, 1);
}

TEST_F (EditorNavigationTest, OfTwoReportsBeforeTheAnswerOnlyTheLaterIsSeen)
{
    // Both reports are raised before any dispatch, and the test expects the ABOUT one to be acted
    // on while the mode stays at 1.
    content.appBar->tabs[AppBar::multiTab]->notifyListeners();
    content.appBar->tabs[AppBar::aboutTab]->notifyListeners();
    ASSERT_TRUE (pumpMessagesUntil ([this] { return content.aboutBox != nullptr; }, 5000));

    EXPECT_EQ (controller.playingMode, 1);
    EXPECT_NE (content.aboutBox, nullptr);
}

TEST_F (EditorNavigationTest, TheKeyboardsWheelsPlayOnTheCurrentChannel)
{
    using Messages = std::vector<std::vector<int>>;
    // Channel 3 gives status bytes 0xB2 and 0xE2, control change and pitch bend with low nibble 2.
    controller.currentChannel = 3;
    ASSERT_TRUE (rig.settleOpening());   // what the new instance sends on its own goes first
    rig.instrument.clearReceived();

    // Each wheel's report reaches the editor as soon as the gesture is made.
    MouseDriver modulation (*content.keyboard->modWheel);
    modulation.press (15, 60);
    modulation.drag (15, -40);       // up 100 from 0
    content.keyboard->modWheel->dispatchPendingMessages();
    // One control change: controller 1, value 100.
    EXPECT_EQ (rig.receivedBytes(), (Messages { { 0xB2, 0x01, 100 } }));

    rig.instrument.clearReceived();
    MouseDriver pitch (*content.keyboard->pitchWheel);
    pitch.press (15, 60);
    pitch.drag (15, 24);             // up 36 from the centre: 100
    content.keyboard->pitchWheel->dispatchPendingMessages();
    pitch.release (15, 24);          // springs back to 64
    content.keyboard->pitchWheel->dispatchPendingMessages();
    // Pitch bend with LSB 0 and MSB 100, then MSB 0x40 once the wheel springs back.
    EXPECT_EQ (rig.receivedBytes(), (Messages { { 0xE2, 0x00, 100 }, { 0xE2, 0x00, 0x40 } }));
}

TEST_F (EditorNavigationTest, AfterAnOctaveChooserClickTheKeysPlayInThatOctave)
{
    auto& keyboard = *content.keyboard;
    // A click at the chooser's left edge is expected to pick octave 0.
    MouseDriver (*keyboard.octaveChooser).click (0, 5);
    keyboard.octaveChooser->dispatchPendingMessages();   // its report reaching the editor
    ASSERT_EQ (controller.keyboardOctave, 0);

    controller.currentChannel = 1;
    ASSERT_TRUE (rig.settleOpening());   // what the new instance sends on its own goes first
    rig.instrument.clearReceived();
    MouseDriver (keyboard.pad->overlay).click (10, 120);

    // A note-on of note 0, velocity 100, on channel 1, then its note-off.
    EXPECT_EQ (rig.receivedBytes(), (std::vector<std::vector<int>> { { 0x90, 0, 100 }, { 0x80, 0, 0 } }));
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
