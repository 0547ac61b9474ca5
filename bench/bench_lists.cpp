// The program list as the selector shows it: filling the grid with the factory
// programs and painting it scrolled to the end, and one wheel step with its
// paint, each beside the bare work of the same frame: the same IDs copied from
// an array and the same rows' texts drawn from prepared strings.
#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "BenchmarkMain.h"
#include "kit/SelectorGrid.h"
#include "support/MouseDriver.h"

#include "kit/StsGrid.h"
#include "objects/ObjectTypeCode.h"
#include "objects/ZT5Class.h"

namespace
{
    // Selected after each fill, so the frame painted is the one whose rows
    // BM_IdsCopiedAndTextsDrawn prepares from rowCount - visibleRows.
    constexpr int lastProgram = 2047;
    // A program well inside the list, so a wheel step up or down from it stays within the rows;
    // BM_RowTextsDrawn prepares its rows from the topRow this selection leaves.
    constexpr int midListProgram = 570;

    // store() points into objects, so each benchmark declares this first, and it outlives the
    // SelectorGrid built over that store.
    struct FactoryPrograms
    {
        FactoryPrograms() { objects.loadFactoryBank (ObjectTypeCode::program); }
        const BankStore* store() const { return &objects.programBank->bankStore; }
        ZT5Class objects;
    };

    // What one frame of the list shows, prepared beforehand.
    struct PreparedRows
    {
        PreparedRows (const StsGrid& grid, int firstRow)
        {
            // Stops at the list's end: with rowCount 100, 12 visible rows and firstRow 95, only 5
            // rows are prepared.
            const int shown = juce::jmin (grid.visibleRows(), grid.rowCount - firstRow);

            for (int i = 0; i < shown; ++i)
            {
                // rows maps a row to a program id; formatId takes the row, while slotName and
                // programCategory take the id.
                const int id = grid.rows[firstRow + i];
                ids.add (grid.formatId (firstRow + i));
                names.add (grid.store->slotName (id));
                categories.add (grid.store->programCategory (id));
            }
        }

        // Each call makes a new Graphics and fills the canvas black, so every iteration draws a
        // whole frame: rows 34 px apart, text baselines 17 px down, the category right-aligned in
        // a 234 px box.
        void draw (juce::Image& canvas) const
        {
            juce::Graphics g (canvas);
            g.fillAll (juce::Colours::black);
            g.setColour (juce::Colours::white);

            for (int i = 0; i < ids.size(); ++i)
            {
                const int y = i * 34;
                g.setFont (juce::Font ("Arial", 14.0f, juce::Font::plain));
                g.drawSingleLineText (ids[i], 7, y + 17);
                g.setFont (juce::Font ("Arial", 15.0f, juce::Font::plain));
                g.drawSingleLineText (names[i], 56, y + 17);
                g.setFont (juce::Font ("Arial", 11.0f, juce::Font::plain));
                g.drawText (categories[i], 0, y + 11, 234, 20, juce::Justification::bottomRight, true);
            }
        }

        juce::StringArray ids, names, categories;
    };

    void BM_GridFillAndPaintAtEnd (benchmark::State& state)
    {
        FactoryPrograms programs;
        SelectorGrid selector (programs.store());

        for (auto _ : state)
        {
            selector.grid.fill (gridBlock, gridLowerBlock);
            selector.grid.selectId (lastProgram, false);
            // Cleared each iteration so the events that fill and selectId queue do not pile up
            // across iterations.
            selector.grid.events.clearQuick();
            selector.paint();
        }
    }

    void BM_IdsCopiedAndTextsDrawn (benchmark::State& state)
    {
        FactoryPrograms programs;
        SelectorGrid selector (programs.store());
        selector.grid.fill (gridBlock, gridLowerBlock);
        // Copied once, outside the timing, so the loop times only the Array copy that matches the
        // fill.
        const std::vector<int> ids (selector.grid.rows.begin(), selector.grid.rows.end());
        const PreparedRows rows (selector.grid, selector.grid.rowCount - selector.grid.visibleRows());
        juce::Array<int> copied;

        for (auto _ : state)
        {
            copied.clearQuick();
            copied.addArray (ids.data(), (int) ids.size());
            rows.draw (selector.canvas);
        }
    }

    // Steps between the middle of the list and the row after it, painting each.
    void BM_GridWheelStepAndPaint (benchmark::State& state)
    {
        FactoryPrograms programs;
        SelectorGrid selector (programs.store());
        selector.grid.fill (gridBlock, gridLowerBlock);
        selector.grid.selectId (midListProgram, false);
        selector.grid.events.clearQuick();
        MouseDriver mouse (selector.grid);
        // Flipped after every step, so the list moves one step and back and stays near
        // midListProgram however many iterations run.
        float delta = -1.0f;

        for (auto _ : state)
        {
            mouse.wheel (delta, 100, 100);
            selector.paint();
            delta = -delta;
        }
    }

    void BM_RowTextsDrawn (benchmark::State& state)
    {
        FactoryPrograms programs;
        SelectorGrid selector (programs.store());
        selector.grid.fill (gridBlock, gridLowerBlock);
        selector.grid.selectId (midListProgram, false);
        const PreparedRows rows (selector.grid, selector.grid.topRow);

        for (auto _ : state)
            rows.draw (selector.canvas);
    }
}

BENCHMARK (BM_GridFillAndPaintAtEnd)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_IdsCopiedAndTextsDrawn)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_GridWheelStepAndPaint)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_RowTextsDrawn)->Unit (benchmark::kMicrosecond);

int main (int argc, char** argv)
{
    // Each pair sets the grid's frame against its bare work: fill-and-paint against copy-and-draw,
    // wheel step against drawing prepared rows.
    return runBenchmarks (argc, argv, { { "BM_GridFillAndPaintAtEnd", "BM_IdsCopiedAndTextsDrawn" },
                                        { "BM_GridWheelStepAndPaint", "BM_RowTextsDrawn" } });
}
