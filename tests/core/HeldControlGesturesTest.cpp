#include <gtest/gtest.h>

#include <functional>

#include "core/HostGestures.h"
#include "core/VelmarAudioProcessorEditor.h"
#include "editor/EditorCode.h"
#include "editor/MainComp.h"
#include "kit/KitEvents.h"
#include "kit/StsCont.h"
#include "parameters/ParamTypes.h"
#include "performance/ChMixerComp.h"
#include "performance/Mixer_Channel.h"
#include "performance/PianoPad.h"
#include "support/HostEar.h"
#include "support/MessagePump.h"
#include "support/PeerMouse.h"
#include "support/ProcessorRig.h"
#include "support/ShownOnScreen.h"

// The gestures of the rows that a press in the editor changes, with a real
// press: the editor is on the screen, and the mouse goes through its window
// as the window system's events do, so the framework itself counts the button
// as held.
namespace
{
    const int levelRow = ParamRowNumber::strip (0, ParamRowNumber::level);
    const int knobRow = ParamRowNumber::controller (0, 74);

    int countOf (const juce::Array<int>& rows, int row)
    {
        int count = 0;
        for (auto r : rows)
            count += r == row ? 1 : 0;
        return count;
    }

    class HeldControlGesturesTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            processor().addListener (&ear);
            openEditor();
        }

        void TearDown() override
        {
            mouse().release ({ 1, 1 });
            closeEditor();
            processor().removeListener (&ear);
        }

        VelmarAudioProcessor& processor() { return *rig.processor; }

        // As a host opens the window: the processor knows it as its editor,
        // and the window is on the screen. Not the instance's first window, so
        // no About box lies over the mixer.
        void openEditor()
        {
            rig.controller().splashShown = true;
            editor.reset (processor().createEditorIfNeeded());
            editor->setTopLeftPosition (0, 0);
            editor->setVisible (true);
            editor->addToDesktop (0);
            windowMouse = std::make_unique<PeerMouse> (*editor);
        }

        // As a host's wrapper closes the window: the processor lets go of its
        // editor, which is then deleted while still on the screen.
        void closeEditor()
        {
            if (editor == nullptr)
                return;

            processor().editorBeingDeleted (editor.get());
            editor.reset();
        }

        PeerMouse& mouse() { return *windowMouse; }
        MainComp& content() { return *dynamic_cast<VelmarAudioProcessorEditor&> (*editor).mainComp; }
        juce::Component& levelFader() { return *content().mixerPage->strips[0]->controls[ParamRowNumber::level]; }

        // A point of a component in the window's pixels.
        juce::Point<int> at (juce::Component& component, juce::Point<int> point)
        {
            return editor->getLocalPoint (&component, point);
        }

        // Presses the fader of channel 1 and drags it over a few values; false
        // when the press did not land on the fader.
        bool dragLevelFader()
        {
            auto& fader = levelFader();
            mouse().press (at (fader, { fader.getWidth() / 2, 20 }));

            if (pressedComponent() != &fader)
                return false;

            for (int y = 24; y <= 40; y += 4)
                mouse().drag (at (fader, { fader.getWidth() / 2, y }));

            return true;
        }

        static juce::Component* pressedComponent()
        {
            const auto source = juce::Desktop::getInstance().getMainMouseSource();
            return source.isDragging() ? source.getComponentUnderMouse() : nullptr;
        }

        // Waits until the host has heard of every queued change.
        bool hostQueueTaken()
        {
            auto& controller = rig.controller();
            return pumpMessagesUntil ([&controller]
            {
                const juce::ScopedLock lock (controller.hostParamLock);
                return controller.hostParamRows.isEmpty();
            }, 5000) && pumpMessagesPostedSoFar (5000);
        }

        void turnKnobOnTheInstrument()
        {
            for (int v = 30; v < 40; ++v)
                rig.controller().handleControllerChange (0, 74, v);
        }

        void letEveryRowSettle()
        {
            rig.clock.advance (HostGestures::settleMs);
            processor().gestures.endSettled();
        }

        bool isOpenForTheHost (int row) const { return countOf (ear.gestures, row) > countOf (ear.ends, row); }

        juce::Array<int> openRows() const
        {
            juce::Array<int> open;
            for (auto row : ear.gestures)
                if (isOpenForTheHost (row))
                    open.addIfNotAlreadyThere (row);
            return open;
        }

        int valuesHeardFor (int row) const
        {
            int count = 0;
            for (auto& change : ear.changes)
                count += change.first == row ? 1 : 0;
            return count;
        }

        ProcessorRig rig;
        HostEar ear;
        std::unique_ptr<juce::AudioProcessorEditor> editor;
        std::unique_ptr<PeerMouse> windowMouse;
    };

    juce::String describe (const juce::Array<int>& rows)
    {
        juce::StringArray texts;
        for (auto row : rows)
            texts.add (juce::String (row));
        return texts.joinIntoString (", ");
    }
}

// A fader held in the editor keeps its row's gesture while the user pauses;
// what changes meanwhile elsewhere (a knob on the instrument) settles as
// usual, a host's program holds no row, and the release ends the fader's gesture.
TEST_F (HeldControlGesturesTest, AHeldFaderKeepsOnlyItsOwnRowUntilTheRelease)
{
    ASSERT_TRUE (dragLevelFader());
    ASSERT_GT (valuesHeardFor (levelRow), 0) << "the drag moved the fader";
    ASSERT_EQ (countOf (ear.gestures, levelRow), 1);

    turnKnobOnTheInstrument();
    processor().setCurrentProgram (3);
    ASSERT_TRUE (hostQueueTaken());
    ASSERT_TRUE (isOpenForTheHost (knobRow));
    EXPECT_EQ (openRows(), (juce::Array<int> { levelRow, knobRow })) << "open: " << describe (openRows());

    letEveryRowSettle();
    EXPECT_EQ (openRows(), juce::Array<int> { levelRow }) << "open: " << describe (openRows());

    auto& fader = levelFader();
    mouse().release (at (fader, { fader.getWidth() / 2, 40 }));
    EXPECT_TRUE (openRows().isEmpty()) << "open after the release: " << describe (openRows());
    EXPECT_EQ (countOf (ear.gestures, levelRow), 1);
    EXPECT_EQ (countOf (ear.ends, levelRow), 1);
}

// Rows wait for a release only when the pressed control itself changed them:
// a Pan knob that changes while the fader of another channel is held (turned
// by its wheel, a second finger) settles like any other change.
TEST_F (HeldControlGesturesTest, ARowAnotherControlChangesWhileAFaderIsHeldSettles)
{
    ASSERT_TRUE (dragLevelFader());

    const int panOfChannel2 = ParamRowNumber::strip (1, ParamRowNumber::pan);
    auto& mixer = *content().mixerPage;
    auto* panKnob = mixer.strips[1]->controls[ParamRowNumber::pan];
    constexpr int wheelStep = 7;
    mixer.stsContChanged (panKnob, KitEventWord::make (wheelStep, ParamRowNumber::pan, 0, 1, 20));
    ASSERT_TRUE (isOpenForTheHost (panOfChannel2));

    letEveryRowSettle();
    EXPECT_EQ (openRows(), juce::Array<int> { levelRow }) << "open: " << describe (openRows());
}

// The window closes mid-drag: the framework is told the press is over without
// the closing window, half destroyed by then, hearing of the pointer.
TEST_F (HeldControlGesturesTest, ClosingTheWindowMidDragSendsTheClosingWindowNoMouseEvent)
{
    struct MouseEventCount final : juce::MouseListener
    {
        void mouseEnter (const juce::MouseEvent&) override { ++count; }
        void mouseExit (const juce::MouseEvent&) override  { ++count; }
        void mouseMove (const juce::MouseEvent&) override  { ++count; }
        void mouseUp (const juce::MouseEvent&) override    { ++count; }
        int count = 0;
    } heardByTheWindow;

    ASSERT_TRUE (dragLevelFader());
    editor->addMouseListener (&heardByTheWindow, false);

    closeEditor();
    EXPECT_EQ (heardByTheWindow.count, 0);
    EXPECT_EQ (juce::Desktop::getInstance().getNumDraggingMouseSources(), 0) << "the press is over";
}

// A button held on the editor's keyboard, or on a window that is not the
// editor's, changes no row: the rows that change meanwhile settle.
TEST_F (HeldControlGesturesTest, APressThatChangesNoRowHoldsNoGesture)
{
    juce::Component elsewhere;
    elsewhere.setBounds (1100, 900, 100, 100);
    const ShownOnScreen elsewhereShown (elsewhere);
    PeerMouse elsewhereMouse (elsewhere);

    content().showPanel (EditorCode::keyboardPanel, true, 0, 0, 0);
    auto& keys = content().keyboard->pad->overlay;
    ASSERT_TRUE (keys.isShowing());

    const struct
    {
        const char* name;
        juce::Component* pressed;
        std::function<void()> press, release;
    } presses[] =
    {
        { "a key of the editor's keyboard", &keys,
          [&] { mouse().press (at (keys, { 10, 120 })); }, [&] { mouse().release (at (keys, { 10, 120 })); } },
        { "a window outside the editor", &elsewhere,
          [&] { elsewhereMouse.press ({ 50, 50 }); }, [&] { elsewhereMouse.release ({ 50, 50 }); } },
    };

    for (auto& press : presses)
    {
        press.press();
        ASSERT_EQ (pressedComponent(), press.pressed) << press.name;

        turnKnobOnTheInstrument();
        ASSERT_TRUE (hostQueueTaken()) << press.name;
        ASSERT_TRUE (isOpenForTheHost (knobRow)) << press.name;

        letEveryRowSettle();
        EXPECT_TRUE (openRows().isEmpty()) << press.name << " held: " << describe (openRows());

        press.release();
    }
}

// The host closes the window (or the user, from the keyboard) while a fader
// is still held: the fader's gesture ends at once, what changes afterwards
// settles as usual, and the first press in a reopened window is a press.
TEST_F (HeldControlGesturesTest, ClosingTheWindowMidDragEndsTheHeldRowAtOnceAndLosesNoLaterPress)
{
    ASSERT_TRUE (dragLevelFader());
    ASSERT_TRUE (isOpenForTheHost (levelRow));

    closeEditor();
    EXPECT_FALSE (isOpenForTheHost (levelRow)) << "ended with the window";

    turnKnobOnTheInstrument();
    ASSERT_TRUE (hostQueueTaken());
    ASSERT_FALSE (openRows().isEmpty());
    letEveryRowSettle();
    EXPECT_TRUE (openRows().isEmpty()) << "held after the instrument's knob: " << describe (openRows());

    openEditor();
    const int valuesBefore = valuesHeardFor (levelRow);
    EXPECT_TRUE (dragLevelFader()) << "the reopened window's first press reached the fader";
    EXPECT_GT (valuesHeardFor (levelRow), valuesBefore) << "the reopened window's first press moved the fader";
    EXPECT_TRUE (isOpenForTheHost (levelRow));
}

// A host may take the window off the screen before it deletes it: the press
// has then no window left to end it, and the held row still ends with the
// fader.
TEST_F (HeldControlGesturesTest, AWindowTakenOffTheScreenBeforeItClosesStillEndsTheHeldRow)
{
    ASSERT_TRUE (dragLevelFader());
    ASSERT_TRUE (isOpenForTheHost (levelRow));

    editor->removeFromDesktop();
    closeEditor();
    EXPECT_FALSE (isOpenForTheHost (levelRow));

    // The framework still waits for that press's release: a window of the
    // test's own ends it, so that no later test inherits the held button.
    juce::Component cleaner;
    cleaner.setBounds (0, 0, 10, 10);
    const ShownOnScreen cleanerShown (cleaner);
    PeerMouse (cleaner).release ({ 1, 1 });
    EXPECT_EQ (juce::Desktop::getInstance().getNumDraggingMouseSources(), 0);
}
