/*
 * Tests the controller's two editor queues, one for GUI words and one for parameter echoes.
 * Posting appends a word to its queue. A post on the test's own thread calls the registered
 * listeners at once. A post from another thread only sets a mark, and wakeEditorIfMarked later
 * turns that mark into one round of listener calls. The editor empties both queues with
 * takeEditorWords or with each queue's takeAll. With no reader, a queue keeps only its newest
 * editorQueueCapacity words.
 */
#include <thread>
#include <gtest/gtest.h>

#include "core/MidiCntrState.h"
#include "support/ScopedTempHome.h"

namespace
{
    // Appends its tag to the shared array on every wake, so the array's order shows the order the
    // listeners were called in.
    struct CountingListener : stateListener
    {
        void stateChanged() override { calls.add (tag); }
        juce::Array<int>& calls;
        int tag;
        CountingListener (juce::Array<int>& c, int t) : calls (c), tag (t) {}
    };

    class EditorEventQueuesTest : public ::testing::Test
    {
    protected:
        // Declared before the controller, so it is constructed first and destroyed last.
        ScopedTempHome home;
        MidiCntrState controller;
    };
}

TEST_F (EditorEventQueuesTest, ParameterEchoesCarryCodeRowAndTheLow16BitsOfTheValue)
{
    controller.postParameterChanged (2305, 2);
    controller.postParameterChanged (10, -96);

    const auto words = controller.paramEvents.takeAll();
    ASSERT_EQ (words.size(), 2);
    // For code 2305 and value 2 the word holds 1 from bit 48 up, the code in bits 32 to 47, and
    // the value in the low 16 bits.
    EXPECT_EQ (words[0], (juce::int64 (1) << 48) | (juce::int64 (2305) << 32) | 2);
    EXPECT_EQ ((words[1] >> 48) & 0xFFFF, 1);
    EXPECT_EQ ((words[1] >> 32) & 0xFFFF, 10);
    // -96 is kept as its low 16 bits, 0xFFA0, so it only reads back as -96 after a cast to a
    // signed 16-bit value.
    EXPECT_EQ ((juce::int16) (words[1] & 0xFFFF), -96);
    EXPECT_EQ (controller.paramEvents.size(), 0);
}

TEST_F (EditorEventQueuesTest, ListenersAreWokenLastRegisteredFirst)
{
    juce::Array<int> calls;
    CountingListener first (calls, 1), second (calls, 2);
    controller.listeners.add (&first);
    controller.listeners.add (&second);

    // Packs 0x90, 3, 60 and 100 into the single word 0x90033C64, which the queue hands back
    // unchanged.
    controller.postGuiEvent (0x90 << 24 | 3 << 16 | 60 << 8 | 100);

    EXPECT_EQ (calls, juce::Array<int> ({ 2, 1 }));
    EXPECT_EQ (controller.guiEvents.takeAll(), juce::Array<int> ({ 0x90033C64 }));
    controller.listeners.clear();
}

TEST_F (EditorEventQueuesTest, OffTheMessageThreadAWordOnlyMarksTheWakeForTheMessageThread)
{
    juce::Array<int> calls;
    CountingListener listener (calls, 1);
    controller.listeners.add (&listener);

    std::thread ([this]
    {
        controller.postGuiEvent (5);
        controller.postParameterChanged (10, 1);
    }).join();

    EXPECT_TRUE (calls.isEmpty()) << "a listener was called on the posting thread";

    // The first call clears the mark that both posts set, so the second call finds nothing to
    // wake.
    controller.wakeEditorIfMarked();
    controller.wakeEditorIfMarked();
    EXPECT_EQ (calls, juce::Array<int> ({ 1 })) << "both words make one wake";
    controller.listeners.clear();
}

TEST_F (EditorEventQueuesTest, TheEditorTakesBothQueuesWholeOldestFirstAfterWhatItHolds)
{
    controller.postGuiEvent (1);
    controller.postParameterChanged (3, 4);
    controller.postGuiEvent (2);

    // Starts with a word already held, to show that taken words are appended after it and do not
    // replace it.
    juce::Array<int> guiWords { 9 };
    juce::Array<juce::int64> parameterEchoes;
    controller.takeEditorWords (guiWords, parameterEchoes);

    EXPECT_EQ (guiWords, juce::Array<int> ({ 9, 1, 2 }));
    EXPECT_EQ (parameterEchoes, juce::Array<juce::int64> ({ MidiCntrState::parameterEchoWord (3, 4) }));
    EXPECT_EQ (controller.guiEvents.size(), 0);
    EXPECT_EQ (controller.paramEvents.size(), 0);
}

TEST_F (EditorEventQueuesTest, WithNoEditorTheOldestWordsGiveWayPastTheCapacity)
{
    const int capacity = MidiCntrState::editorQueueCapacity;

    // Posts ten more than the capacity, so words 0 to 9 are dropped and 10 through capacity + 9
    // remain.
    for (int i = 0; i < capacity + 10; ++i)
        controller.postGuiEvent (i);

    const auto words = controller.guiEvents.takeAll();
    ASSERT_EQ (words.size(), capacity);
    EXPECT_EQ (words.getFirst(), 10);
    EXPECT_EQ (words.getLast(), capacity + 9);

    // Once drained, the queue accepts new words as usual.
    controller.postGuiEvent (7);
    EXPECT_EQ (controller.guiEvents.takeAll(), juce::Array<int> ({ 7 }));
}
