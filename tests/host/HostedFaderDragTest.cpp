#include <algorithm>
#include <mutex>
#include <vector>
#include <gtest/gtest.h>

#include "EditorOnScreen.h"
#include "HostedPlugin.h"
#include "ScreenCapture.h"
#include "ScreenClicks.h"
#include "../support/MessagePump.h"

// A mixer fader pressed, dragged and released on the plug-in's window on the
// screen, by the X server's own mouse, as the host hears it. The framework's
// LV2 hosting cannot show the editor under Xvfb, so this is the VST3.
namespace
{
    constexpr int levelRowOfChannel1 = 10;
    constexpr int playingModeRow = 2305;
    constexpr int waitMs = 30000;

    // Near the top of channel 1's fader, in the editor's pixels: the page
    // begins at (16, 64), the strips 11 px further in and 62 px down, the
    // fader 18 px into its strip and 384 px down, 34 px wide. The keyboard
    // covers it from 534 down.
    const juce::Point<int> levelFaderTop (16 + 11 + 18 + 17, 64 + 62 + 384 + 8);
    const juce::Point<int> multiTab (16 + 143 + 48, 12 + 16);

    // What the host heard of one row, in order: each gesture's begin and end and each value.
    class RowLog final : public juce::AudioProcessorListener
    {
    public:
        enum class Event { begin, value, end };

        explicit RowLog (int rowToLog) : row (rowToLog) {}

        std::vector<Event> events() const { const std::lock_guard<std::mutex> guard (lock); return logged; }

        int countOf (Event kind) const
        {
            const auto all = events();
            return (int) std::count (all.begin(), all.end(), kind);
        }

        bool isOpen() const { return countOf (Event::begin) > countOf (Event::end); }

    private:
        void add (int index, Event kind) { if (index == row) { const std::lock_guard<std::mutex> guard (lock); logged.push_back (kind); } }

        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { add (index, Event::value); }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { add (index, Event::begin); }
        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { add (index, Event::end); }

        const int row;
        mutable std::mutex lock;
        std::vector<Event> logged;
    };

    class HostedFaderDragTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            instance = loadVst3();
            ASSERT_NE (instance, nullptr) << "the VST3 bundle did not load";

            for (auto* log : { &level, &playingMode, &bankOfChannel16 })
                instance->addListener (log);

            // The first opening of an instance shows the About box over the mixer.
            delete instance->createEditorIfNeeded();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        }

        void TearDown() override
        {
            releaseScreenButton();
            editor.reset();

            if (instance != nullptr)
                for (auto* log : { &level, &playingMode, &bankOfChannel16 })
                    instance->removeListener (log);

            instance.reset();
        }

        void openEditorOnScreen()
        {
            editor.reset (instance->createEditorIfNeeded());
            ASSERT_NE (editor, nullptr);
            putOnScreen (*editor);
        }

        juce::Point<int> onScreen (juce::Point<int> inEditor) const { return editor->getScreenPosition() + inEditor; }

        // Presses the fader near its top and drags it down, waiting after each
        // step until the host has heard the new value of its row.
        bool pressAndDragTheFader()
        {
            if (! pressScreenAt (onScreen (levelFaderTop)))
                return false;

            for (int step = 1; step <= 4; ++step)
            {
                const int heard = level.countOf (RowLog::Event::value);

                if (! movePointerTo (onScreen (levelFaderTop.translated (0, 4 * step)))
                    || ! pumpMessagesUntil ([&] { return level.countOf (RowLog::Event::value) > heard; }, waitMs))
                    return false;
            }

            return true;
        }

        // Chooses a host program and waits until the host has heard the rows
        // it changed: its mode row, and the last channel's bank row, told
        // last. True when they came without a gesture: no control was touched.
        bool chooseAProgramAndHearItsRows (int program)
        {
            const auto before = [] (const RowLog& log) { return std::make_pair (log.countOf (RowLog::Event::value), log.countOf (RowLog::Event::begin)); };
            const auto modeBefore = before (playingMode), bankBefore = before (bankOfChannel16);
            instance->setCurrentProgram (program);

            return pumpMessagesUntil ([&]
            {
                return playingMode.countOf (RowLog::Event::value) > modeBefore.first
                    && bankOfChannel16.countOf (RowLog::Event::value) > bankBefore.first;
            }, waitMs)
                && playingMode.countOf (RowLog::Event::begin) == modeBefore.second
                && bankOfChannel16.countOf (RowLog::Event::begin) == bankBefore.second;
        }

        // Outlives the editor, whose window on the screen raises X errors until it is gone.
        const ScopedLenientXErrors lenientWhileShown;
        HostedInstance instance;
        std::unique_ptr<juce::AudioProcessorEditor> editor;
        RowLog level { levelRowOfChannel1 }, playingMode { playingModeRow }, bankOfChannel16 { 15 * 16 + 14 };
    };
}

// A DAW recording touch automation holds the fader's lane from the gesture's
// begin to its end: one gesture, begun before the first value and ended at the
// release, however long the user pauses before letting go. A host program
// chosen meanwhile holds none of its rows.
TEST_F (HostedFaderDragTest, ADragIsOneGestureFromBeforeItsFirstValueToTheRelease)
{
    openEditorOnScreen();

    ASSERT_TRUE (pressAndDragTheFader()) << "no XTEST on this display, or the press missed the fader";
    ASSERT_TRUE (chooseAProgramAndHearItsRows (3)) << "a program chosen during the drag was heard without a gesture";
    EXPECT_TRUE (level.isOpen()) << "the fader's gesture outlived the program's change";

    ASSERT_TRUE (releaseScreenButton());
    ASSERT_TRUE (pumpMessagesUntil ([&] { return ! level.isOpen(); }, waitMs)) << "the release ended the gesture";

    const auto events = level.events();
    ASSERT_FALSE (events.empty());
    EXPECT_EQ (events.front(), RowLog::Event::begin) << "begun before the first value";
    EXPECT_EQ (events.back(), RowLog::Event::end) << "ended after the last value";
    EXPECT_EQ (level.countOf (RowLog::Event::begin), 1);
    EXPECT_EQ (level.countOf (RowLog::Event::end), 1);
}

// The host closes the window with the fader still held: the gesture ends then,
// not at a release that no window will see, and the next click in a reopened
// window counts. (With the window closed the plug-in begins no gesture: the
// framework's own thread serves its messages then, not the host's.)
TEST_F (HostedFaderDragTest, ClosingTheWindowMidDragEndsTheGestureAndTheNextClickCounts)
{
    openEditorOnScreen();
    ASSERT_TRUE (pressAndDragTheFader()) << "no XTEST on this display, or the press missed the fader";

    editor.reset();
    EXPECT_TRUE (pumpMessagesUntil ([&] { return ! level.isOpen(); }, waitMs)) << "the gesture ended with the window";
    ASSERT_TRUE (releaseScreenButton());

    openEditorOnScreen();
    EXPECT_TRUE (chooseAProgramAndHearItsRows (5)) << "a program chosen with the window open again was heard without a gesture";

    const int modeGestures = playingMode.countOf (RowLog::Event::begin);
    ASSERT_TRUE (clickScreenAt (onScreen (multiTab)));
    EXPECT_TRUE (pumpMessagesUntil ([&] { return playingMode.countOf (RowLog::Event::begin) > modeGestures; }, waitMs))
        << "the first click in the reopened window pressed MULTI";
}
