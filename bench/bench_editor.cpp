// The editor window: opening it with its first full paint at 1028 x 730, a
// full repaint, and the drain of full editor queues (echoes of every strip row
// of the 16 channels, note-ons) with the painting that follows, each beside
// drawing one 1028 x 730 image in the same run.
#include <benchmark/benchmark.h>

#include "BenchmarkMain.h"

#include "core/VelmarAudioProcessor.h"
#include "core/VelmarAudioProcessorEditor.h"
#include "editor/MainComp.h"
#include "parameters/ParamTypes.h"
#include "support/SimulatedMidiSystem.h"

namespace
{
    // Both the editor paints and the reference image use this size, so the pairs in main compare
    // the same pixel area.
    constexpr int width = 1028, height = 730;

    // A plug-in instance on a machine without MIDI devices, past its first
    // window (so no About box covers what is measured).
    struct Instance
    {
        Instance() { processor.controller.splashShown = true; }

        SimulatedMidiSystem noDevices;
        // Members are built in declaration order and destroyed in reverse. The simulated device
        // system is therefore in place before the processor is built and outlives it.
        MidiDeviceSystem::Replacement useNoDevices { noDevices };
        VelmarAudioProcessor processor;
    };

    void paintWhole (juce::Component& window, juce::Image& canvas)
    {
        juce::Graphics g (canvas);
        window.paintEntireComponent (g, false);
    }

    void BM_DrawOneWindowSizedImage (benchmark::State& state)
    {
        juce::Image source (juce::Image::ARGB, width, height, true);
        // The reference draws one opaque, full-size image, a floor for what any full paint of the
        // window costs.
        source.clear (source.getBounds(), juce::Colour (0xFF191919));
        juce::Image canvas (juce::Image::ARGB, width, height, true);

        for (auto _ : state)
        {
            juce::Graphics g (canvas);
            g.drawImageAt (source, 0, 0);
            // Reading back one pixel keeps the draw from being optimised away.
            benchmark::DoNotOptimize (canvas.getPixelAt (width / 2, height / 2));
        }
    }

    void BM_EditorOpensWithItsFirstPaint (benchmark::State& state)
    {
        Instance instance;
        juce::Image canvas (juce::Image::ARGB, width, height, true);

        for (auto _ : state)
        {
            // The editor is created and destroyed on every iteration, so its construction, first
            // paint and destruction are all timed.
            std::unique_ptr<juce::AudioProcessorEditor> editor (instance.processor.createEditor());
            paintWhole (*editor, canvas);
        }
    }

    void BM_EditorFullRepaint (benchmark::State& state)
    {
        Instance instance;
        // One editor is built outside the loop, so only the repaint is timed.
        std::unique_ptr<juce::AudioProcessorEditor> editor (instance.processor.createEditor());
        juce::Image canvas (juce::Image::ARGB, width, height, true);

        for (auto _ : state)
            paintWhole (*editor, canvas);
    }

    void BM_EditorDrainsFullQueuesAndRepaints (benchmark::State& state)
    {
        Instance instance;
        auto& controller = instance.processor.controller;
        std::unique_ptr<juce::AudioProcessorEditor> editor (instance.processor.createEditor());
        // The reference dynamic_cast throws if the editor is not a VelmarAudioProcessorEditor.
        // mainComp is what drains the queues.
        auto& content = *dynamic_cast<VelmarAudioProcessorEditor&> (*editor).mainComp;
        juce::Image canvas (juce::Image::ARGB, width, height, true);

        for (auto _ : state)
        {
            // Filling the queues is left out of the time; only the drain and the paint that
            // follows are measured.
            state.PauseTiming();
            {
                // The pushes are made under editorQueueLock, the lock that guards these queues.
                const juce::ScopedLock lock (controller.editorQueueLock);

                // Pushing editorQueueCapacity entries into each queue leaves both full.
                for (int i = 0; i < MidiCntrState::editorQueueCapacity; ++i)
                {
                    const int row = i % ParamRowNumber::firstControllerRow;   // every strip row of the 16 channels
                    controller.paramEvents.push (MidiCntrState::parameterEchoWord (row, controller.paramValue[row]));
                    // Each word has status 0x90 and a channel cycling 0 to 15. Note 60 sits in the
                    // high byte and a value of 1 to 127 in the low byte, so the value is never 0:
                    // i = 0 gives 1, i = 126 gives 127.
                    controller.guiEvents.push (MidiCntrState::guiStateWord (0x90, i % 16, 60 << 8 | (i % 127 + 1)));
                }
            }
            // triggerAsyncUpdate only marks an update as pending. handleUpdateNowIfNeeded then
            // runs it at once inside the timed part, with no message loop involved.
            content.triggerAsyncUpdate();
            state.ResumeTiming();

            content.handleUpdateNowIfNeeded();
            paintWhole (*editor, canvas);
        }
    }
}

BENCHMARK (BM_DrawOneWindowSizedImage)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_EditorOpensWithItsFirstPaint)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_EditorFullRepaint)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_EditorDrainsFullQueuesAndRepaints)->Unit (benchmark::kMicrosecond);

int main (int argc, char** argv)
{
    // The window-sized image draw serves as the reference in all three pairs.
    return runBenchmarks (argc, argv, { { "BM_EditorOpensWithItsFirstPaint", "BM_DrawOneWindowSizedImage" },
                                        { "BM_EditorFullRepaint", "BM_DrawOneWindowSizedImage" },
                                        { "BM_EditorDrainsFullQueuesAndRepaints", "BM_DrawOneWindowSizedImage" } });
}
