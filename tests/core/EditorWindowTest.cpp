/*
 * Checks the editor window that processor.createEditor builds: its default size, the size it
 * remembers, and the limits on its resize grip. It also checks how the window connects its content
 * to the controller. Each opening registers the content as a controller listener and sends the
 * instrument the same six-byte request. While the instrument stays silent, each opening also
 * queues an offline word, and closing the window removes the registration. The last two tests show
 * that words queued before a window exists do not wake its content. They also show that words
 * posted from another thread reach the content through the window's timer, not through a message
 * from that thread.
 */
#include <thread>
#include <gtest/gtest.h>

#include "core/VelmarAudioProcessorEditor.h"
#include "editor/MainComp.h"
#include "support/MessagePump.h"
#include "support/ProcessorRig.h"

namespace
{
    // The GUI word queued for each opening that the silent instrument never answers.
    constexpr int deviceOffline = 0x04000000;

    class EditorWindowTest : public ::testing::Test
    {
    protected:
        ProcessorRig rig;
        VelmarAudioProcessor& processor = *rig.processor;
    };
}

TEST_F (EditorWindowTest, FirstWindowOpensAtTheDefaultSizeAndRegistersItsContent)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    auto& window = dynamic_cast<VelmarAudioProcessorEditor&> (*editor);

    EXPECT_EQ (window.getWidth(), 1028);
    EXPECT_EQ (window.getHeight(), 730);
    EXPECT_EQ (window.mainComp->getBounds(), juce::Rectangle<int> (0, 0, 1028, 730));
    // The grip is 16 by 16 in the bottom-right corner: 1028 - 16 = 1012 and 730 - 16 = 714.
    EXPECT_EQ (window.resizer->getBounds(), juce::Rectangle<int> (1012, 714, 16, 16));
    EXPECT_TRUE (processor.controller.listeners.contains (window.mainComp));

    // Destroying the window must take the content off the listener list, or the controller would
    // still point at a deleted component.
    editor.reset();
    EXPECT_TRUE (processor.controller.listeners.isEmpty());
}

TEST_F (EditorWindowTest, AReopenedWindowTakesTheLastSize)
{
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        // Resized inside its own scope so this window is destroyed before the next one opens.
        editor->setSize (900, 600);
    }

    std::unique_ptr<juce::AudioProcessorEditor> reopened (processor.createEditor());
    EXPECT_EQ (reopened->getWidth(), 900);
    EXPECT_EQ (reopened->getHeight(), 600);
}

TEST_F (EditorWindowTest, TheGripStopsAtTheSizeLimits)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    auto& window = dynamic_cast<VelmarAudioProcessorEditor&> (*editor);

    for (auto [asked, kept] : { std::pair { juce::Rectangle<int> (0, 0, 100, 50), juce::Rectangle<int> (0, 0, VelmarAudioProcessorEditor::minWidth, VelmarAudioProcessorEditor::minHeight) },
                                std::pair { juce::Rectangle<int> (0, 0, 5000, 5000), juce::Rectangle<int> (0, 0, 1233, 1092) } })
    {
        // Resizes through the window's constrainer, as the grip does: 100 by 50 is raised to the
        // minimum, and 5000 by 5000 is cut to 1233 by 1092.
        window.constrainer.setBoundsForComponent (&window, asked, false, false, true, true);
        EXPECT_EQ (window.getBounds(), kept);
    }
}

TEST_F (EditorWindowTest, EachOpeningAsksForTheInstrumentAndShowsItOffLineUntilItAnswers)
{
    rig.instrument.setSilent (true);

    for (int opening = 1; opening <= 2; ++opening)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        // The rig's record builds up, so after opening n it holds n copies of the same request.
        EXPECT_EQ (rig.receivedBytes(), std::vector<std::vector<int>> ((size_t) opening, { 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 }));
    }

    // One offline word per opening, and both remain because nothing drained the queue.
    EXPECT_EQ (processor.controller.guiEvents.takeAll(), juce::Array<int> ({ deviceOffline, deviceOffline }));
}

TEST_F (EditorWindowTest, WordsQueuedWhileClosedWakeOnlyTheNextWindowFromItsRegistrationOn)
{
    rig.instrument.setSilent (true);
    auto& controller = processor.controller;
    controller.postGuiEvent (0x90003C64);

    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());

    // What would wake the content now runs: the window's wake check, and an update it set going.
    controller.wakeEditorIfMarked();
    dynamic_cast<VelmarAudioProcessorEditor&> (*editor).mainComp->handleUpdateNowIfNeeded();
    // Two words: the one posted before opening and the opening's offline word, and the content
    // took neither.
    EXPECT_EQ (controller.guiEvents.size(), 2) << "no word queued before the registration woke the new content";

    controller.postGuiEvent (0x90003C65);
    EXPECT_TRUE (pumpMessagesUntil ([&] { return controller.guiEvents.size() == 0; }, 5000))
        << "a word queued after the registration makes the content take the whole queue";
}

TEST_F (EditorWindowTest, TheAudioThreadPostsNoMessageAndTheWindowWakesItsContentForItsWords)
{
    rig.instrument.setSilent (true);
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    auto& content = *dynamic_cast<VelmarAudioProcessorEditor&> (*editor).mainComp;
    auto& controller = processor.controller;
    // Drains the opening's offline word so the count below sees only the note.
    controller.guiEvents.takeAll();

    // Prepared first, then a block is processed on a thread other than the message thread.
    processor.prepareToPlay (48000.0, 256);
    std::thread ([this]
    {
        juce::AudioBuffer<float> audio (2, 256);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (3, 60, (juce::uint8) 100), 0);
        processor.processBlock (audio, midi);
    }).join();

    EXPECT_FALSE (content.isUpdatePending()) << "the audio thread posted the content's update";
    EXPECT_EQ (controller.guiEvents.size(), 1);
    // Pumping messages lets the window's timer run, and it wakes the content, which empties the
    // queue.
    EXPECT_TRUE (pumpMessagesUntil ([&] { return controller.guiEvents.size() == 0; }, 5000))
        << "the window's timer woke the content for the note";
}
