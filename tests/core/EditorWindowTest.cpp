#include <gtest/gtest.h>

#include "core/VelmarAudioProcessor.h"
#include "core/VelmarAudioProcessorEditor.h"
#include "editor/MainComp.h"
#include "support/ScopedTempHome.h"

class EditorWindowTest : public ::testing::Test
{
protected:
    ScopedTempHome home;
    VelmarAudioProcessor processor;
};

TEST_F (EditorWindowTest, FirstWindowOpensAtTheDefaultSizeAndRegistersItsContent)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    auto& window = dynamic_cast<VelmarAudioProcessorEditor&> (*editor);

    EXPECT_EQ (window.getWidth(), 1028);
    EXPECT_EQ (window.getHeight(), 730);
    EXPECT_EQ (window.mainComp->getBounds(), juce::Rectangle<int> (0, 0, 1028, 730));
    EXPECT_EQ (window.resizer->getBounds(), juce::Rectangle<int> (1012, 714, 16, 16));
    EXPECT_TRUE (processor.controller.listeners.contains (window.mainComp));

    editor.reset();
    EXPECT_TRUE (processor.controller.listeners.isEmpty());
}

TEST_F (EditorWindowTest, AReopenedWindowTakesTheLastSize)
{
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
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

    for (auto [asked, kept] : { std::pair { juce::Rectangle<int> (0, 0, 100, 50), juce::Rectangle<int> (0, 0, 452, 150) },
                                std::pair { juce::Rectangle<int> (0, 0, 5000, 5000), juce::Rectangle<int> (0, 0, 1233, 1092) } })
    {
        window.constrainer.setBoundsForComponent (&window, asked, false, false, true, true);
        EXPECT_EQ (window.getBounds(), kept);
    }
}
