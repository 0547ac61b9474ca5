// The mixer's 16 strips of 14 status controls repainting after a value change,
// each over the background it grabbed from its strip's picture, beside copying
// those backgrounds alone.
#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "BenchmarkMain.h"
#include "core/VelmarAudioProcessor.h"
#include "kit/StsCont.h"

namespace
{
    // One control's place in its strip, handed to StsCont::setup field by field: caption, bounds
    // x, y, w, h, the value range min..max, and the style.
    struct ControlPlace
    {
        const char* caption;
        int x, y, w, h, min, max, style;
    };

    // The controls of one mixer strip, 58 px wide.
    const ControlPlace stripControls[] = {
        { "Insert", 2, 2, 54, 26, 1, 2048, StsCont::namePlate },  { "", 12, 40, 34, 11, 0, 1, StsCont::toggleTab },
        { "", 36, 64, 14, 8, 0, 1, StsCont::lampBelow },          { "Aux 1", 2, 82, 54, 26, 1, 2048, StsCont::namePlate },
        { "", 2, 110, 54, 60, 0, 100, StsCont::knob },            { "", 12, 170, 34, 11, 0, 1, StsCont::toggleTab },
        { "Aux 2", 2, 190, 54, 26, 1, 2048, StsCont::namePlate }, { "", 2, 218, 54, 60, 0, 120, StsCont::knob },
        { "", 12, 278, 34, 11, 0, 1, StsCont::toggleTab },        { "Pan", 2, 294, 54, 76, -64, 64, StsCont::knob },
        { "", 18, 384, 34, 180, -96, 24, StsCont::fader },        { "", -100, -100, 10, 10, 0, 2560, StsCont::listBar },
        { "", -100, 348, 30, 14, 0, 1, StsCont::lampRight },      { "", -100, 368, 30, 14, 0, 1, StsCont::lampRight },
    };

    // Strips are 58 px wide at a 61 px pitch, so the panel is 976 x 582 and strip 5 spans x 305 to
    // 362.
    constexpr int stripCount = 16, stripWidth = 58, stripHeight = 582, stripPitch = 61;

    // The mixer page's controls over a panel picture, and the window image they repaint into.
    struct Mixer
    {
        Mixer()
        {
            juce::Image panel (juce::Image::ARGB, stripPitch * stripCount, stripHeight, true);
            {
                juce::Graphics g (panel);
                processor.controller.feelAndLook.paintPanel (g, panel.getWidth(), panel.getHeight(), juce::Colour (0x80000000));
            }

            for (int strip = 0; strip < stripCount; ++strip)
            {
                // A clipped image shares the panel's pixels; the copy gives each strip's controls
                // a picture of their own.
                const auto stripPicture = panel.getClippedImage ({ stripPitch * strip, 0, stripWidth, stripHeight }).createCopy();

                for (const auto& place : stripControls)
                {
                    auto* control = controls.add (new StsCont (&processor));
                    // Compared by address, so in each strip only the tenth entry, the Pan knob,
                    // takes the knob strip.
                    control->knobStrip = &place == &stripControls[9];
                    control->setup (0, place.caption, place.x, place.y, place.w, place.h, place.min, place.max, place.style);
                    control->valueLabels = { "PRG", "PRE", "POST" };
                    control->grabBackground (stripPicture);
                    // Added once per control, so origins[i] stays matched to controls[i]; all 14
                    // controls of a strip share its origin, for strip 3 (183, 62).
                    origins.add ({ stripPitch * strip, 62 });
                }
            }
        }

        // What the window's repaint of one control does: its area alone, clipped to its strip.
        template <typename Paint>
        void repaintEach (Paint&& paint)
        {
            // One Graphics serves all 224 controls; the saved state below undoes each control's
            // origin and clip before the next.
            juce::Graphics g (window);

            for (int i = 0; i < controls.size(); ++i)
            {
                auto* control = controls.getUnchecked (i);
                const auto area = control->getBounds().getIntersection ({ 0, 0, stripWidth, stripHeight });

                // Bounds wholly outside the 58 x 582 strip area leave nothing to paint.
                if (area.isEmpty())
                    continue;

                const juce::Graphics::ScopedSaveState state (g);
                // A control at (2, 110) in strip 1 draws with its origin at (63, 172) and, after
                // the next line, a clip of (0, 0, 54, 60) in its own coordinates.
                g.setOrigin (origins[i] + control->getPosition());
                g.reduceClipRegion (area - control->getPosition());
                paint (*control, g);
            }
        }

        VelmarAudioProcessor processor;
        juce::OwnedArray<StsCont> controls;
        juce::Array<juce::Point<int>> origins;
        juce::Image window { juce::Image::ARGB, 1028, 730, true };
    };

    void BM_StatusControlsRepaintAfterAValueChange (benchmark::State& state)
    {
        Mixer mixer;
        const juce::String texts[] = { "12", "34" };
        int turn = 0;

        for (auto _ : state)
        {
            // Flipping turn makes every iteration a change: value min + 1 with "34", then min with
            // "12".
            turn ^= 1;
            mixer.repaintEach ([&] (StsCont& control, juce::Graphics& g)
            {
                control.setValueAndText (control.minValue + turn, texts[turn]);
                control.paint (g);
            });
        }

        // Reports the number of controls painted per iteration, 224.
        state.counters["controls"] = (double) mixer.controls.size();
    }

    void BM_StatusControlBackgroundsCopiedAlone (benchmark::State& state)
    {
        Mixer mixer;

        // Same origin and clip per control as above, drawing only the grabbed background, the
        // share a repaint spends copying it.
        for (auto _ : state)
            mixer.repaintEach ([] (StsCont& control, juce::Graphics& g) { g.drawImageAt (control.background, 0, 0); });
    }
}

BENCHMARK (BM_StatusControlsRepaintAfterAValueChange)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_StatusControlBackgroundsCopiedAlone)->Unit (benchmark::kMicrosecond);

int main (int argc, char** argv)
{
    // The repaint is reported as a multiple of the background copy's CPU time.
    return runBenchmarks (argc, argv, { { "BM_StatusControlsRepaintAfterAValueChange", "BM_StatusControlBackgroundsCopiedAlone" } });
}
