/*
 * Tests the MIDI page's latency panel: the rate it shows and the per-rate delay its slider holds,
 * and how a drag stores that delay and delays a host note sent to the instrument. For a recognised
 * host, a mode menu replaces the slider, and choosing USER shows the slider again at zero. The
 * checks also cover which settings entries change and that a dismissed menu, or one answered after
 * the editor closes, changes nothing.
 */
#include <gtest/gtest.h>

#include "core/SettingsList.h"
#include "core/VelmarAudioProcessor.h"
#include "editor/MidiPageRig.h"
#include "support/FileState.h"

namespace
{
    class LatencyPanelTest : public ::testing::Test
    {
    protected:
        // Sets the rate with a 512-sample buffer, then prepares at it, before the panel opens.
        void prepareAt (double rate)
        {
            rig.processor->setRateAndBufferSizeDetails (rate, 512);
            rig.processor->prepareToPlay (rate, 512);
        }

        MIDI_Sync& openPanel() { return rig.openPage().latencyPanel; }

        // A click on the mode label, its report arriving, and the menu answered with that text.
        void chooseMode (MIDI_Sync& panel, const juce::String& text)
        {
            rig.menus.chooseText (text);
            MouseDriver (panel.modeLabel).click (5, 5);
            panel.modeLabel.dispatchPendingMessages();
            panel.dispatchPendingMessages();
        }

        // A drag on the track to a value, and the reports arriving.
        void dragSliderTo (MIDI_Sync& panel, int milliseconds)
        {
            // Maps milliseconds linearly onto the track over 0..1000 with integer division, so 250
            // lands a quarter of trackLength past trackStart.
            const int x = RateSlider::trackStart + milliseconds * RateSlider::trackLength / 1000;
            MouseDriver slider (panel.delaySlider);
            slider.press (x, 9);
            slider.drag (x, 9);
            slider.release (x, 9);
            panel.delaySlider.dispatchPendingMessages();
            panel.dispatchPendingMessages();
        }

        // rig must be declared before controller, which is taken from it.
        MidiPageRig rig;
        MidiCntrState& controller = rig.controller();
    };
}

TEST_F (LatencyPanelTest, AnOrdinaryHostSeesItsRateAndTheSliderAtThatRatesFigure)
{
    // The shown slider value is the stored figure held to 0..1000: 1500 shows as 1000 and -5 as 0,
    // and 22050 Hz is shown as 44100 Hz.
    struct Case { double rate; const char* text; int stored; float shown; };
    const Case cases[] = {
        { 48000.0, "48000 Hz", 120, 120.0f },
        { 22050.0, "44100 Hz", 30, 30.0f },     // unknown rates count as 44100
        { 96000.0, "96000 Hz", 1500, 1000.0f },
        { 192000.0, "192000 Hz", -5, 0.0f }
    };

    for (const auto& c : cases)
    {
        prepareAt (c.rate);
        controller.userLatencies.set (controller.sampleRateCode, c.stored);
        auto& panel = openPanel();

        EXPECT_EQ (panel.rateLabel.text, c.text);
        EXPECT_EQ (panel.delaySlider.value, c.shown) << c.text;
        EXPECT_TRUE (panel.delaySlider.isVisible());
        EXPECT_TRUE (panel.delayCaption.isVisible());
        EXPECT_FALSE (panel.modeLabel.isVisible());
        EXPECT_EQ (panel.latencySlot, controller.sampleRateCode.load());

        // Switches the page before the next case opens the panel again at a new rate.
        rig.pressTab (AppBar::midiTab);
    }
}

TEST_F (LatencyPanelTest, TheSliderAt250At48000HzDelaysAHostNote250MillisecondsAndIsKept)
{
    prepareAt (48000.0);
    controller.hostToMidiOut = true;
    auto& panel = openPanel();

    dragSliderTo (panel, 250);

    // At 48000 Hz the delay goes to entry 1 and settings entry 12, and is also written to the
    // saved settings file.
    EXPECT_EQ (controller.userLatencies[1], 250);
    EXPECT_EQ (controller.latencyMode, 0);
    EXPECT_EQ (controller.settings[12], "250");
    EXPECT_EQ (savedSettings()[12], "250");

    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer host;
    host.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 96);
    ASSERT_TRUE (rig.answeredAndCleared());
    const double now = (double) MillisecondClock::now();
    rig.processor->processBlock (audio, host);

    const auto received = rig.instrument.received();
    ASSERT_EQ (received.size(), 1u);
    // The note arrives 250 ms plus its 96-sample offset later: 96 * 1000 / 48000 = 2 ms, so now +
    // 252 ms.
    EXPECT_NEAR (received[0].millisecond, now + 250 + 96 * 1000.0 / 48000.0, 1.0e-6);
}

TEST_F (LatencyPanelTest, TheRecognisedHostInMediumHidesTheSliderAndUserStartsItAtZero)
{
    prepareAt (48000.0);
    controller.hostIsLogic = true;
    controller.latencyMode = LatencyMode::medium;
    // Medium mode uses slot 6, which shows the 300 put in bufferRangeEntry even though the slider
    // is hidden.
    controller.userLatencies.set (UserLatencyTable::bufferRangeEntry, 300);
    auto& panel = openPanel();

    EXPECT_TRUE (panel.modeLabel.isVisible());
    EXPECT_EQ (panel.modeLabel.text, "MEDIUM");
    EXPECT_FALSE (panel.delaySlider.isVisible());
    EXPECT_FALSE (panel.delayCaption.isVisible());
    EXPECT_EQ (panel.latencySlot, 6);
    EXPECT_EQ (panel.delaySlider.value, 300.0f);

    ASSERT_TRUE (rig.answeredAndCleared());
    chooseMode (panel, "USER");

    ASSERT_EQ (rig.menus.asked.size(), 1u);
    // One menu with four items is offered, and choosing USER shows the slider, zeroes its entry
    // and writes 400 to settings entry 17.
    EXPECT_EQ (rig.menus.asked[0].size(), 4u);
    EXPECT_TRUE (panel.delaySlider.isVisible());
    EXPECT_TRUE (panel.delayCaption.isVisible());
    EXPECT_EQ (panel.delaySlider.value, 0.0f) << "the slider shows the zeroed figure";
    EXPECT_EQ (panel.modeLabel.text, "USER");
    EXPECT_EQ (controller.latencyMode, LatencyMode::user);
    EXPECT_EQ (controller.userLatencies[UserLatencyTable::bufferRangeEntry], 0);
    EXPECT_EQ (controller.settings[17], "400");
    EXPECT_EQ (controller.settings[18], "0");
    EXPECT_EQ (savedSettings()[17], "400");
    // The mode change sends no bytes to the instrument.
    EXPECT_TRUE (rig.receivedBytes().empty()) << "a latency change asks nothing of the instrument: " << ::testing::PrintToString (rig.receivedBytes());

    // LARGE hides the slider again and writes 403 to entry 17.
    chooseMode (panel, "LARGE");
    EXPECT_FALSE (panel.delaySlider.isVisible());
    EXPECT_EQ (controller.settings[17], "403");
}

TEST_F (LatencyPanelTest, AnOrdinaryHostsChangeLeavesTheModeEntryAlone)
{
    prepareAt (44100.0);
    auto& panel = openPanel();
    dragSliderTo (panel, 500);

    EXPECT_EQ (controller.settings[11], "500");
    // A plain host's drag writes entry 11 and leaves entry 17 at 402.
    EXPECT_EQ (controller.settings[17], "402") << "only the recognised host reads the mode back";
}

TEST_F (LatencyPanelTest, ADismissedModeMenuChangesNothing)
{
    controller.hostIsLogic = true;
    controller.latencyMode = LatencyMode::small;
    auto& panel = openPanel();
    // The settings file is dated in the past so that any write would change its recorded state.
    const auto settings = datedInThePast (settingsListFile());

    // The answer matches no item, so the menu counts as dismissed.
    chooseMode (panel, "no such item");

    EXPECT_EQ (panel.modeLabel.text, "SMALL");
    EXPECT_EQ (controller.latencyMode, LatencyMode::small);
    EXPECT_TRUE (FileState::of (settingsListFile()) == settings);
}

TEST_F (LatencyPanelTest, AModeMenuAnswerThatClosesTheEditorChangesNothing)
{
    controller.hostIsLogic = true;
    controller.latencyMode = LatencyMode::small;
    auto& panel = openPanel();
    // The editor is destroyed while the menu is open, so the answer arrives with no editor, and
    // the mode must stay small.
    rig.menus.whileOpen = [this] { rig.editor.reset(); };

    rig.menus.chooseText ("USER");
    MouseDriver (panel.modeLabel).click (5, 5);
    panel.modeLabel.dispatchPendingMessages();

    EXPECT_EQ (rig.editor, nullptr);
    EXPECT_EQ (controller.latencyMode, LatencyMode::small);
}
