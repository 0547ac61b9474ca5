/*
 * Tests for the kontrols page on a simulated instrument. It has 27 controls (sliders, knobs and
 * switches), a miniature for each of 16 channels, channel buttons and a hover label. The controls
 * are bound to the selected channel's controller rows. A mouse move sends a controller message to
 * the instrument and updates the table and the selected channel's miniature. setControllerValue
 * updates controls and miniatures from echoes. The tests also check channel selection, refreshAll,
 * the layout relative to the centred panel, and painting from the kept panel picture.
 */
#include <gtest/gtest.h>

#include "performance/kontrols.h"
#include "support/MouseDriver.h"
#include "support/ProcessorRig.h"

namespace
{
    using Messages = std::vector<std::vector<int>>;

    // Indexes into the page's 27 controls: 9 sliders from 0, 9 knobs from 9 and 9 switches from
    // 18.
    constexpr int firstSlider = 0, firstKnob = 9, firstSwitch = 18;

    // The controllers page of an instance on the simulated instrument, laid
    // out as the editor lays it out in its content area.
    class ControlsPageTest : public ::testing::Test
    {
    protected:
        ControlsPageTest()
        {
            // The arguments are the page bounds, as the layout test shows. Received messages are
            // cleared after the setup so each test sees only its own.
            page.layout (16, 64, 996, 646);
            page.selectChannel (0);
            rig.instrument.clearReceived();
        }

        Messages sent()
        {
            // Clears after reading, so each call returns only the messages since the last call.
            auto bytes = rig.receivedBytes();
            rig.instrument.clearReceived();
            return bytes;
        }

        // Channel index 4, controller 71 gives 256 + 512 + 71 = 839.
        static int rowOf (int channel, int controller) { return 256 + channel * 128 + controller; }

        ProcessorRig rig;
        MidiCntrState& controller = rig.controller();
        kontrols page { rig.processor.get() };
    };
}

TEST_F (ControlsPageTest, BrakeSwitchesBetweenTheEndsOfItsRangeAndAnyOtherValueSendsOff)
{
    auto& brake = *page.switches[0];
    MouseDriver mouse (brake);
    ASSERT_EQ (brake.id, rowOf (0, 80));

    // Each click toggles between 0 and 127.
    mouse.click (20, 15);
    EXPECT_EQ (sent(), (Messages { { 0xB0, 80, 127 } }));
    EXPECT_EQ (brake.value, 127) << "shown before any echo";

    mouse.click (20, 15);
    EXPECT_EQ (sent(), (Messages { { 0xB0, 80, 0 } }));

    // The echo of a value stored elsewhere (the instrument's own switch).
    controller.paramValue.set (rowOf (0, 80), 64);
    page.setControllerValue (rowOf (0, 80), 64);
    EXPECT_EQ (brake.value, 64);
    // 64 is neither end, so the click turns the switch off.
    mouse.click (20, 15);
    EXPECT_EQ (sent(), (Messages { { 0xB0, 80, 0 } }));
}

TEST_F (ControlsPageTest, ASliderDragSendsEachNewValueOnceAndShowsItAtOnce)
{
    auto& slider = *page.sliders[2];   // 8', controller 22
    MouseDriver mouse (slider);
    const int before = slider.value;

    mouse.press (20, 100);
    Messages expected;

    // Repeated y values move nothing, so a value is expected only when it differs from the last
    // one sent.
    for (int y : { 100, 90, 90, 80, 60, 60, 40 })
    {
        mouse.drag (20, y);

        if (slider.value != before && (expected.empty() || expected.back()[2] != slider.value))
            expected.push_back ({ 0xB0, 22, slider.value });

        // The drag's value is shown at once, without waiting for an echo.
        EXPECT_EQ (slider.value, slider.pendingValue) << y;
    }

    mouse.release (20, 40);
    EXPECT_GE (expected.size(), 3u);
    EXPECT_EQ (sent(), expected);
    EXPECT_EQ (page.strips[0]->values[2], slider.value) << "the selected channel's miniature follows";
    EXPECT_EQ (controller.paramValue[rowOf (0, 22)], slider.value);
}

TEST_F (ControlsPageTest, AWheelStepShowsAndSendsLikeADrag)
{
    auto& knob = *page.knobs[0];   // FILTER 1, controller 71
    // Sets the value without sending, so only the wheel step reaches the instrument.
    knob.setValueAndText (40, "40");
    MouseDriver (knob).wheel (1.0f);

    EXPECT_EQ (knob.value, 41);
    EXPECT_EQ (sent(), (Messages { { 0xB0, 71, 41 } }));
}

TEST_F (ControlsPageTest, EchoesOfAnotherChannelMoveOnlyItsMiniatureAndKnobsWaitForTheChannel)
{
    const int sliderBefore = page.sliders[0]->value;

    // Channel index 4 is not selected, so only its miniature moves; the slider shows channel index
    // 0.
    page.setControllerValue (rowOf (4, 12), 100);
    EXPECT_EQ (page.strips[4]->values[0], 100);
    EXPECT_EQ (page.sliders[0]->value, sliderBefore);

    for (int other = 0; other < 16; ++other)
        if (other != 4)
            EXPECT_EQ (page.strips[other]->values[0], 0) << other;

    const int knobBefore = page.knobs[0]->value;
    // The table must hold 77, because selecting the channel below reloads the controls from the
    // table.
    controller.paramValue.set (rowOf (4, 71), 77);
    page.setControllerValue (rowOf (4, 71), 77);
    EXPECT_EQ (page.knobs[0]->value, knobBefore);

    // Controller 71 feeds no drawbar, so the miniatures' values 1 to 8 stay at 0.
    for (auto* strip : page.strips)
        for (int i = 1; i < 9; ++i)
            EXPECT_EQ (strip->values[i], 0);

    page.selectChannel (4);
    EXPECT_EQ (page.knobs[0]->value, 77);
    EXPECT_EQ (page.knobs[0]->valueText, "77");
    EXPECT_EQ (page.knobs[0]->id, rowOf (4, 71));
    EXPECT_EQ (page.knobs[0]->channel, 4);
    EXPECT_EQ (page.knobs[0]->group, 17);
}

TEST_F (ControlsPageTest, ChannelButtonsSelectTheirChannelAndLightAlone)
{
    MouseDriver (*page.channelButtons[5]).click (10, 10);

    EXPECT_EQ (page.selectedChannel, 5);

    for (int n = 0; n < 16; ++n)
        EXPECT_EQ (page.channelButtons[n]->isOn(), n == 5) << n;

    for (int k = 0; k < 27; ++k)
    {
        // Each id is rowOf (5, controller), which is 5 × 128 added to channel index 0's row.
        EXPECT_EQ (page.control (k).id, 5 * 128 + controller.panelControlRows[k]) << k;
        EXPECT_EQ (page.control (k).channel, 5) << k;
    }
}

TEST_F (ControlsPageTest, AClickOnAMiniatureReselectsEvenTheSelectedChannel)
{
    // The table and the slider disagree, so the reload is visible in the slider's value.
    controller.paramValue.set (rowOf (0, 13), 33);
    page.sliders[1]->setValueAndText (90, "90");

    // Each miniature's report reaches the page as soon as it is clicked.
    MouseDriver (*page.strips[0]).click (50, 40);
    // Delivers the miniature's queued message now instead of from the message loop.
    page.strips[0]->dispatchPendingMessages();
    EXPECT_EQ (page.sliders[1]->value, 33) << "reloaded from the table";

    MouseDriver (*page.strips[9]).click (50, 40);
    page.strips[9]->dispatchPendingMessages();
    EXPECT_EQ (page.selectedChannel, 9);
    EXPECT_TRUE (page.channelButtons[9]->isOn());
    EXPECT_FALSE (page.channelButtons[0]->isOn());
}

TEST_F (ControlsPageTest, RefreshAllShowsEveryChannelsDrawbarsAndTheSelectedChannelsControls)
{
    // A different value for every channel and control, all kept below 128.
    for (int channel = 0; channel < 16; ++channel)
        for (int k = 0; k < 27; ++k)
            controller.paramValue.set (channel * 128 + controller.panelControlRows[k], (channel * 7 + k) % 128);

    page.refreshAll();

    for (int channel = 0; channel < 16; ++channel)
        for (int k = 0; k < 9; ++k)
            EXPECT_EQ (page.strips[channel]->values[k], (channel * 7 + k) % 128) << channel << " " << k;

    // Channel index 0 is selected, so control k shows (0 × 7 + k) % 128, which is k.
    for (int k = 0; k < 27; ++k)
        EXPECT_EQ (page.control (k).value, k) << k;
}

TEST_F (ControlsPageTest, PointingAtAControlNamesItsController)
{
    MouseDriver mouse (*page.knobs[0]);
    mouse.enter();
    // The label shows the name of the control's controller and is cleared when the pointer leaves.
    EXPECT_EQ (page.hoverLabel->text, "MIDI 71");
    mouse.exit();
    EXPECT_EQ (page.hoverLabel->text, "");

    MouseDriver (*page.switches[8]).enter();
    EXPECT_EQ (page.hoverLabel->text, "MIDI 90");
}

TEST_F (ControlsPageTest, TheLayoutCentresThePanelAndEverythingFollowsIt)
{
    page.layout (16, 64, 900, 830);   // tall enough for the miniatures' four rows at their own size
    // The 950-wide panel is centred in 900: (900 - 950) / 2 = -25. Every child below is placed
    // from panelX and panelY.
    EXPECT_EQ (page.panelX, -25);
    EXPECT_EQ (page.panelY, 20);
    EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (16, 64, 900, 830));

    EXPECT_EQ (page.sliders[0]->getBounds(), juce::Rectangle<int> (45, 146, 40, 178));
    EXPECT_EQ (page.knobs[8]->getBounds(), juce::Rectangle<int> (-25 + 56 + 66 * 8, 66, 66, 60));
    EXPECT_EQ (page.switches[1]->getBounds(), juce::Rectangle<int> (-25 + 68 + 66, 350, 40, 30));
    EXPECT_EQ (page.channelButtons[7]->getBounds(), juce::Rectangle<int> (-25 + 700 + 56 * 3, 20 + 60 + 36, 50, 36));
    EXPECT_EQ (page.hoverLabel->getBounds(), juce::Rectangle<int> (-25 + 754, 220, 160, 24));

    const int rowTops[] { 430, 526, 622, 714 };

    for (int n = 0; n < 16; ++n)
    {
        // Four miniatures per row, 239 apart. They are drawn at half scale, with no transform.
        EXPECT_EQ (page.strips[n]->getBounds(), juce::Rectangle<int> (-25 + 239 * (n % 4), 20 + rowTops[n / 4], 230, 80)) << n;
        EXPECT_FLOAT_EQ (page.strips[n]->scale, 0.5f);
        EXPECT_TRUE (page.strips[n]->getTransform().isIdentity()) << n;
    }
}

TEST_F (ControlsPageTest, ThePanelIsDrawnOnceAndPaintedFromTheKeptPicture)
{
    // The panel is drawn once into a 950 × 420 picture.
    const auto picture = page.renderPanel();
    ASSERT_EQ (picture.getBounds(), juce::Rectangle<int> (0, 0, 950, 420));
    EXPECT_EQ (picture.getPixelAt (300, 25), juce::Colour (0xffa8a8a8)) << "the title bar";

    juce::Image painted (juce::Image::ARGB, page.getWidth(), page.getHeight(), true);
    {
        juce::Graphics g (painted);
        page.paint (g);
    }

    // paint copies the picture at the panel's offset, so each pixel matches the picture's.
    for (auto [x, y] : { std::pair { 300, 25 }, { 100, 200 }, { 700, 300 }, { 10, 10 } })
        EXPECT_EQ (painted.getPixelAt (page.panelX + x, page.panelY + y), picture.getPixelAt (x, y)) << x << " " << y;

    // With the default layout the panel starts at x 23, so (5, 5) lies outside it and shows the
    // page's own colour.
    EXPECT_EQ (painted.getPixelAt (5, 5), juce::Colour (0xff191919)) << "the page around the panel";
}
