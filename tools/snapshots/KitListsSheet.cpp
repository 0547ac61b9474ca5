// The kit's lists and small controls: list grids over the factory banks, the
// instrument-screen display in each kind, the data knob, the wheels, key
// zones, meters, the rate slider, the cheeks and the rename panel.

#include "SheetRegistry.h"
#include "SnapshotSheet.h"
#include "core/VelmarAudioProcessor.h"
#include "kit/BigKnob.h"
#include "kit/LCD_Comp.h"
#include "kit/RateSlider.h"
#include "kit/RenameCnt.h"
#include "kit/SelectorGrid.h"
#include "kit/Vu_Meter.h"
#include "kit/WheelCnt.h"
#include "kit/WoodSide.h"
#include "kit/ZoneKeyClass.h"

namespace
{
    constexpr int reverbList = 0;   // the first effect category, "Reverb"

    ZT5Class& objectsOf (SnapshotSheet& sheet)
    {
        return sheet.processor.controller.objects;
    }

    // Builds a grid over a bank's store and lets the caller fill it and select a row, then adds
    // it. The selector and its grid are destroyed when this returns.
    void addGrid (SnapshotSheet& sheet, const juce::String& label, const BankStore& store,
                  const std::function<void (StsGrid&)>& choose)
    {
        SelectorGrid selector (&store);
        choose (selector.grid);
        sheet.add (label, selector.grid);
    }

    void addGrids (SnapshotSheet& sheet)
    {
        sheet.section ("List grid: factory programs, setups and an FX chain category");
        auto& objects = objectsOf (sheet);
        const auto& programs = objects.programBank->bankStore;

        addGrid (sheet, "programs, 0005 selected", programs, [] (StsGrid& grid)
        {
            // The program grids are filled alike and differ only in the selected id: 5, 570 and
            // 2047.
            grid.fill (gridBlock, gridLowerBlock);
            grid.selectId (5, false);
        });
        addGrid (sheet, "programs, mid-list", programs, [] (StsGrid& grid)
        {
            grid.fill (gridBlock, gridLowerBlock);
            grid.selectId (570, false);
        });
        addGrid (sheet, "programs, at the end", programs, [] (StsGrid& grid)
        {
            grid.fill (gridBlock, gridLowerBlock);
            grid.selectId (2047, false);
        });
        addGrid (sheet, "setups", objects.setupBank->bankStore, [] (StsGrid& grid)
        {
            grid.fill (gridBlock, gridLowerBlock);
            grid.selectId (1, false);
        });

        auto& chains = *objects.fxChains;
        // The index is built before categoryLists is read, so the list at reverbList holds that
        // category's chains.
        chains.buildCategoryIndex();
        const auto& reverbs = chains.categoryLists[reverbList];
        addGrid (sheet, "FX chains: Reverb", chains.bankStore, [&reverbs] (StsGrid& grid)
        {
            grid.setRows (reverbs);
            // Selects the third chain of the list, so the list must hold at least three.
            grid.selectId (reverbs[2], false);
        });
    }

    // Builds a display of the given kind and size, fills it through the callback and adds it. The
    // small kind is passed 0 x 0.
    void addDisplay (SnapshotSheet& sheet, const juce::String& label, int kind, int w, int h,
                     const std::function<void (LCD_Comp&)>& fill)
    {
        LCD_Comp display (kind, w, h);
        fill (display);
        sheet.add (label, display);
    }

    void addDisplays (SnapshotSheet& sheet)
    {
        sheet.section ("LCD display: small, program (by category), setup, FX chain; with a number entry");
        const auto& programs = objectsOf (sheet).programBank->bankStore;
        // Slot names are trimmed at the end before they are shown.
        const auto nameOf = [&programs] (int slot) { return programs.slotName (slot).trimEnd(); };

        addDisplay (sheet, "small", LcdScreen::small, 0, 0, [&] (LCD_Comp& d)
        {
            // After the slot, category and sub-type come the program's name and three more
            // strings.
            d.setContents (12, 1, 2, nameOf (12), "PIANO", "Bank A", "Program");
        });
        addDisplay (sheet, "small, typing 204", LcdScreen::small, 0, 0, [&] (LCD_Comp& d)
        {
            d.setContents (12, 1, 2, nameOf (12), "PIANO", "Bank A", "Program");
            // The entry fields are set directly to show a number being typed. The second typing
            // case below sets only the text, not entryNumber.
            d.entryActive = true;
            d.entryText = "204";
            d.entryNumber = 204;
        });

        struct Program { int slot, category, subType; };
        // Six programs spread over slots and categories. The last has slot 0 and the negative
        // category -3.
        const Program shown[] = { { 1, 1, 2 }, { 150, 4, 1 }, { 400, 7, 3 }, { 600, 11, 2 }, { 2047, 14, 1 }, { 0, -3, 0 } };

        for (auto& p : shown)
        {
            addDisplay (sheet, "program " + lcdCategoryLine (p.category, p.subType), LcdScreen::program, 280, 150, [&] (LCD_Comp& d)
            {
                d.setContents (p.slot, p.category, p.subType, nameOf (p.slot), {}, "Channel 1", "Layers 2");
            });
        }

        addDisplay (sheet, "program, typing 77", LcdScreen::program, 280, 150, [&] (LCD_Comp& d)
        {
            d.setContents (1, 1, 1, nameOf (1), {}, "Channel 1", {});
            d.entryActive = true;
            d.entryText = "77";
        });
        // The setup and FX chain displays pass category and sub-type 0 and names of their own, not
        // names from a bank.
        addDisplay (sheet, "setup", LcdScreen::setup, 280, 150, [] (LCD_Comp& d)
        {
            d.setContents (3, 0, 0, "Split Bass Piano", {}, "Setup", {});
        });
        addDisplay (sheet, "FX chain", LcdScreen::fxChain, 212, 103, [] (LCD_Comp& d)
        {
            d.setContents (8, 0, 0, "Long Hall", {}, {}, {});
        });
    }

    void addKnobsAndWheels (SnapshotSheet& sheet)
    {
        sheet.section ("Data knob (frames 0..35 in steps of 9) and wheels (pitch, modulation)");

        // The frames run 0, 9, 18, 27 and 35 over the range 0..35. The last step is 8, so that it
        // stays within the range.
        for (const int frame : { 0, 9, 18, 27, 35 })
        {
            BigKnob knob;
            knob.value = frame;
            sheet.add ("knob " + juce::String (frame), knob);
        }

        for (const bool pitch : { true, false })
            for (const int value : { 0, 64, 127 })
            {
                // Each wheel is sized to its own draw size: pitch first, then modulation, each at
                // 0, 64 and 127.
                WheelCnt wheel (value, pitch);
                wheel.setSize (wheel.drawWidth, wheel.drawHeight);
                sheet.add (juce::String (pitch ? "pitch " : "mod ") + juce::String (value), wheel, 2);
            }
    }

    void addZonesMetersSliders (SnapshotSheet& sheet)
    {
        sheet.section ("Key zones, meters and rate slider");

        struct Zone { int low, high; bool locked; };
        // The zones cover the whole 0..127 range, each end of it, a single key at 60..60, and one
        // locked zone at 48..72.
        const Zone zones[] = { { 0, 127, false }, { 0, 11, false }, { 36, 47, false }, { 60, 60, false },
                               { 100, 120, false }, { 116, 127, false }, { 48, 72, true } };

        for (auto& z : zones)
        {
            ZoneKeyClass strip;
            strip.lowKey = z.low;
            strip.highKey = z.high;
            strip.locked = z.locked;
            sheet.add (juce::String (z.low) + ".." + juce::String (z.high) + (z.locked ? ", locked" : ""), strip, 2);
        }

        for (const int level : { 0, 64, 127 })
        {
            Vu_Meter meter;
            // Meters are 5 x 109 and drawn at levels 0, 64 and 127.
            meter.setSize (5, 109);
            meter.level = level;
            sheet.add ("meter " + juce::String (level), meter, 2);
        }

        struct Slider { float value; bool left, right; const char* label; };
        // Values 0, 500 and 1000 are shown first. Then 125 is shown with the left side held and
        // 875 with the right side held.
        const Slider sliders[] = { { 0.0f, false, false, "0" }, { 500.0f, false, false, "500" }, { 1000.0f, false, false, "1000" },
                                   { 125.0f, true, false, "left held" }, { 875.0f, false, true, "right held" } };

        for (auto& s : sliders)
        {
            RateSlider slider;
            slider.value = s.value;
            slider.leftPressed = s.left;
            slider.rightPressed = s.right;
            sheet.add (juce::String ("slider ") + s.label, slider, 2);
        }
    }

    void addCheeksAndRename (SnapshotSheet& sheet)
    {
        sheet.section ("Side cheeks and rename panel");

        for (const int side : { 0, 1 })
        {
            // Side 0 is labelled left and side 1 right; each cheek is 16 x 300.
            WoodSide cheek (side);
            cheek.setSize (16, 300);
            sheet.add (side == 0 ? "left" : "right", cheek);
        }

        RenamePanel panel ("Warm Grand Piano With Strings");
        // The panel's box is added rather than the panel itself.
        sheet.add ("rename", *panel.box, 2);
    }

    void drawKitLists (SnapshotSheet& sheet)
    {
        // Sections appear in the order of these calls.
        addGrids (sheet);
        addDisplays (sheet);
        addKnobsAndWheels (sheet);
        addZonesMetersSliders (sheet);
        addCheeksAndRename (sheet);
    }
}

static const SheetRegistration registration ("kit-lists", drawKitLists);
