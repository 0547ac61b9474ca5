// The CONTROLS page with a registration pulled on channel 1, its switches and
// knobs set, and other channels' drawbars and wheels on the miniatures.

#include "SheetRegistry.h"
#include "SnapshotSheet.h"
#include "core/VelmarAudioProcessor.h"
#include "performance/kontrols.h"

namespace
{
    // Drawbar registrations in the organist's notation, 0..8 per drawbar.
    constexpr const char* registrations[16] { "888000000", "008800000", "888888888", "800000008", "876543210",
                                              "000000000", "868000006", "888800000", "004600000", "838000000",
                                              "888000888", "123456788", "008806000", "660000000", "807000500",
                                              "000008888" };

    // Sets the processor's parameters for the picture, draws the page three times and then puts
    // back every value it changed.
    void drawControlsPage (SnapshotSheet& sheet)
    {
        auto& controller = sheet.processor.controller;
        auto& values = controller.paramValue;
        juce::Array<std::pair<int, int>> saved;

        // Each call remembers the row's old value before overwriting it, so the loop at the end
        // can restore it.
        const auto set = [&] (int channel, int k, int value)
        {
            // Each channel owns a block of 128 rows, so panel row 5 on channel 2 is row 2 * 128 +
            // 5 = 261.
            const int row = channel * 128 + controller.panelControlRows[k];
            saved.add ({ row, values[row] });
            values.set (row, value);
        };

        for (int channel = 0; channel < 16; ++channel)
            for (int k = 0; k < 9; ++k)
                set (channel, k, (registrations[channel][k] - '0') * 127 / 8);

        for (auto [k, value] : { std::pair { 9, 90 }, { 10, 30 }, { 11, 64 }, { 12, 100 }, { 13, 127 }, { 16, 45 } })
            set (0, k, value);

        for (int k : { 18, 20, 23 })   // BRAKE, CHOR/VIB and LOUD/SOFT switched on
            set (0, k, 127);

        // The parameters are already set at this point, so the page is built and refreshed over
        // them.
        kontrols page (&sheet.processor);
        page.layout (0, 0, 996, 646);
        page.selectChannel (0);
        page.refreshAll();
        // These wheel values go straight onto the miniature strips, after the refresh; strips[2]
        // is channel 3.
        page.strips[2]->setValue (ChannelCntrClass::pitchWheelIndex, 120);
        page.strips[2]->setValue (ChannelCntrClass::modWheelIndex, 80);
        page.strips[5]->setValue (ChannelCntrClass::pitchWheelIndex, 0);
        page.hoverLabel->text = controller.getParameterName (controller.panelControlRows[9]);

        sheet.section ("Controls page");
        sheet.add ("996 x 646: channel 1 at 888000000, BRAKE, CHOR/VIB and LOUD/SOFT on; channel 3 bent up with modulation; the miniatures' grid shrunk to fit the page", page);
        sheet.add ("miniatures of channels 1 to 4, close up", 960, 82, [&page] (juce::Graphics& g)
        {
            g.drawImageAt (page.createComponentSnapshot ({ page.panelX, page.panelY + 430, 960, 82 }), 0, 0);
        }, 2);

        // The same page laid out 96 px narrower than before.
        page.layout (0, 0, 900, 646);
        sheet.add ("900 wide: the panel shifts left and is clipped", page);

        for (auto [row, value] : saved)
            values.set (row, value);
    }
}

// Makes the sheet available under the name "controls-page".
static const SheetRegistration registration ("controls-page", drawControlsPage);
