/*
 * Exercises the keyboard panel that KeyboardPanelRig builds. MouseDriver events on the pad's
 * overlay play notes on the controller's current channel, and played() drains the bytes. The top
 * strip's handle slides the whole panel, held between a highest top and a floor that depend on the
 * window height and the scale. Other tests build the octave chooser or velocity indicator alone
 * and check how positions map to values. The last test scrambles the sub-parts and checks that
 * restoreHomeLayout puts them back without moving the panel.
 */
#include <gtest/gtest.h>

#include "performance/KeyboardPanelRig.h"
#include "support/ChangeCounter.h"

using KeyboardPanelTest = KeyboardPanelRig;

// Channel 3 gives statuses 0x92 and 0x82. The lower-row click at x 10 hits white key C (36), and
// the upper-row click at x 20 hits the black key C# (37).
TEST_F (KeyboardPanelTest, AClickPlaysTheKeyOnTheCurrentChannel)
{
    controller.currentChannel = 3;
    keys.click (10, 120);
    keys.click (20, 40);

    EXPECT_EQ (played(), (Messages { { 0x92, 36, 100 }, { 0x82, 36, 0 }, { 0x92, 37, 100 }, { 0x82, 37, 0 } }));
}

TEST_F (KeyboardPanelTest, AGlideReleasesEachKeyBeforeItPlaysTheNext)
{
    controller.currentChannel = 1;

    keys.press (5, 40);                       // C, upper row
    EXPECT_EQ (played(), (Messages { { 0x90, 36, 100 } }));
    keys.drag (8, 40);                        // still C
    keys.drag (20, 40);                       // C#: C is released ...
    EXPECT_EQ (played(), (Messages { { 0x80, 36, 0 } }));
    keys.drag (21, 40);                       // ... and C# pressed at the next event
    EXPECT_EQ (played(), (Messages { { 0x90, 37, 100 } }));
    // As before, C# is released at x 35 and D (38) is pressed at x 36, so the final release brings
    // three messages.
    keys.drag (35, 40);
    keys.drag (36, 40);
    keys.release (36, 40);

    EXPECT_EQ (played(), (Messages { { 0x80, 37, 0 }, { 0x90, 38, 100 }, { 0x80, 38, 0 } }));
}

TEST_F (KeyboardPanelTest, KeysBeyondNote127NeitherSoundNorShowPressed)
{
    // With keyboardOctave 6 key index 0 is note 72, so index n plays 72 + n, and white keys are 25
    // pixels wide.
    controller.keyboardOctave = 6;
    pad.setVisibleArea (20, 1300, 156);     // 50 white keys shown

    // The keys are pressed one after another without release. Only key 55 stays within 127.
    keys.press (32 * 25 + 5, 120);                 // key 55 (G): note 127
    keys.press (33 * 25 + 5, 120);                 // key 57 (A): note 129
    keys.press (820, 40);                          // key 56 (G#): note 128
    EXPECT_EQ (played(), (Messages { { 0x90, 127, 100 } }));

    for (int index : { 56, 57 })
    {
        EXPECT_FALSE (pad.keys[index]->down) << index;
        // A key that does not go down starts no repaint timer.
        EXPECT_FALSE (pad.keys[index]->isTimerRunning()) << index << " has nothing to repaint";
    }
}

TEST_F (KeyboardPanelTest, TheHandleSlidesThePanelBetweenTheBarAndItsFloorOnTheFooter)
{
    juce::Component window;
    window.setSize (1028, 730);
    window.addAndMakeVisible (panel);
    MouseDriver handle (panel);
    // The floor is the panel's bottom as the rig first places it.
    const int home = KeyBrd::defaultTop, floor = KeyBrd::defaultTop + KeyBrd::defaultHeight;

    handle.press (300, 10);
    handle.drag (300, 10 - 300);
    EXPECT_EQ (panel.getY(), home - 300);
    // The drag tries to go far above the bar; the top stops at highestHandleTop.
    handle.drag (300, 10 - home - 500);       // would put it far above the bar
    EXPECT_EQ (panel.getY(), KeyBrd::highestHandleTop);

    handle.press (300, 10);
    // The offset floor - 50 - 64 lands on floor - 50, so this drag starts from a top of 64, where
    // the previous clamp left the panel. A top 50 above the floor is kept.
    handle.drag (300, 10 + floor - 50 - 64);  // 50 above the floor stays
    EXPECT_EQ (panel.getY(), floor - 50);
    handle.press (300, 10);
    // One pixel further down passes the snap distance: the panel drops so that only the strip of
    // topStripHeight shows above the floor.
    handle.drag (300, 11);                    // lower drops down to the handle
    EXPECT_EQ (panel.getY(), floor - KeyBrd::topStripHeight);
    EXPECT_EQ (panel.panelY, (float) (floor - KeyBrd::topStripHeight));
    // Sliding changes only the top; the x, width and height stay 16, 996 and 172.
    EXPECT_EQ (panel.getBounds().withY (0), juce::Rectangle<int> (16, 0, 996, 172));
    EXPECT_TRUE (panel.hitTest (300, 5)) << "the handle stays in reach";
    EXPECT_FALSE (panel.hitTest (300, KeyBrd::topStripHeight + 1)) << "below the floor, behind the footer";

    // A press at y 30 is below the strip, so dragging does not move the panel.
    handle.press (300, 30);                   // below the strip: no drag
    handle.drag (300, -200);
    EXPECT_EQ (panel.getY(), floor - KeyBrd::topStripHeight);

    handle.press (300, 10);                   // the handle left in view slides it back up
    handle.drag (300, 10 - 300);
    EXPECT_EQ (panel.getY(), floor - KeyBrd::topStripHeight - 300);
}

TEST_F (KeyboardPanelTest, TheHandleStaysAboveItsFloorInsideAWindowOfAnySizeAndScale)
{
    // The floor is the bottom the editor docked the panel at, above the footer.
    struct Case { int windowHeight, floor; float scale; int wantedTop, top; };
    // At scale 1 tops up to 50 above the bottom stay, and lower ones snap to bottom - 20, for
    // example 1046 gives 1075. At 1.5 the snap grows to 75 and the strip to 30, so 1020 stays and
    // 1021 gives 1065. The bottom is the lesser of the floor and the window height, as the 600/706
    // case shows: 700 gives 580.
    const Case cases[] =
    {
        { 1095, 1095, 1.0f, 1000, 1000 },    // a taller window: low tops are still free
        { 1095, 1095, 1.0f, 1046, 1075 },
        { 1095, 1095, 1.5f, 1020, 1020 },
        { 1095, 1095, 1.5f, 1021, 1065 },    // the snap and the handle grow with the scale
        { 1095, 1071, 1.0f, 1060, 1051 },    // the handle stops on the footer
        { 730,  706,  1.0f, 729,  686 },
        { 600,  600,  1.0f, 550,  550 },
        { 600,  600,  1.0f, 551,  580 },
        { 600,  706,  1.0f, 700,  580 },     // never below a short window's bottom
    };

    for (const auto& c : cases)
    {
        juce::Component window;
        window.setSize (1028, c.windowHeight);
        window.addAndMakeVisible (panel);
        // setPanelBounds takes the top, so the floor's case is placed by its height above it.
        panel.setPanelBounds (c.floor - KeyBrd::defaultHeight, KeyBrd::defaultWidth, KeyBrd::defaultHeight);
        panel.scale = c.scale;
        // Each case starts from top 300, so a drag offset of wantedTop - 300 aims the top at
        // wantedTop before any limit applies.
        panel.setTopLeftPosition (16, 300);

        MouseDriver handle (panel);
        handle.press (300, 10);
        handle.drag (300, 10 + c.wantedTop - 300);
        handle.release (300, 10 + c.wantedTop - 300);

        EXPECT_EQ (panel.getY(), c.top) << c.windowHeight << " floor " << c.floor << " x" << c.scale << " to " << c.wantedTop;
        EXPECT_LT (panel.getY(), c.windowHeight) << "the handle is left in the window";
    }
}

TEST_F (KeyboardPanelTest, TheTopStripShowsTheSlideCursorExceptOnItsScrew)
{
    const std::tuple<int, int, juce::MouseCursor::StandardCursorType> cases[] =
    {
        { 300, 5, juce::MouseCursor::UpDownResizeCursor },
        { 300, 19, juce::MouseCursor::UpDownResizeCursor },
        { 14, 12, juce::MouseCursor::NormalCursor },
        { 300, 20, juce::MouseCursor::NormalCursor },
    };

    for (auto [x, y, cursor] : cases)
    {
        // The move event is sent directly, so no window or real pointer is needed.
        panel.mouseMove (MouseDriver::eventOn (panel, { (float) x, (float) y }, {}, {}));
        EXPECT_TRUE (panel.getMouseCursor() == cursor) << x << ", " << y;
    }
}

TEST (OctaveChooser, AClickPicksTheOctaveUnderIt)
{
    OctaveKeyClass chooser (3);
    chooser.scale = 0.7f;
    chooser.setSize (188, 11);
    ChangeCounter changes (chooser);
    MouseDriver mouse (chooser);

    // At scale 0.7 the 188-pixel chooser maps x to octaves 0 to 6, and baseNote is octave * 12.
    const std::pair<int, int> cases[] = { { 0, 0 }, { 35, 1 }, { 70, 3 }, { 85, 4 }, { 188, 6 } };
    for (auto [x, octave] : cases)
    {
        // Reset to -1 so each expected octave must come from the click.
        chooser.octave = -1;
        mouse.press (x, 5);
        EXPECT_EQ (chooser.octave, octave) << x;
        EXPECT_EQ (chooser.baseNote, octave * 12) << x;
        EXPECT_EQ (changes.arrived(), 1) << x;
    }

    // Drags outside the chooser's width leave octave 6 in place and report nothing, even at -1,
    // left of octave 0.
    for (int x : { 189, -1 })
    {
        mouse.drag (x, 5);
        EXPECT_EQ (chooser.octave, 6) << x;
        EXPECT_EQ (changes.arrived(), 0) << x;
    }

    // A drag inside reports a change even when the octave stays the same.
    mouse.drag (188, 5);
    EXPECT_EQ (changes.arrived(), 1) << "reports also when the octave stays";
}

TEST (OctaveChooser, ShadesAllButFiveOctavesFromTheChosenOne)
{
    OctaveKeyClass chooser (3);
    chooser.scale = 0.7f;
    // A white picture, so any shading shows as a red channel below 0xff.
    chooser.picture = juce::Image (juce::Image::ARGB, OctaveKeyClass::pictureWidth, OctaveKeyClass::pictureHeight, true);
    chooser.picture.clear (chooser.picture.getBounds(), juce::Colours::white);

    juce::Image drawn (juce::Image::ARGB, 188, 12, true);
    {
        juce::Graphics g (drawn);
        chooser.paint (g);
    }

    const auto bright = [&] (int x) { return drawn.getPixelAt (x, 6).getRed() == 0xff; };
    // Around octave 3, columns 52 to 141 stay bright and the columns outside are shaded.
    EXPECT_FALSE (bright (51));
    EXPECT_TRUE (bright (52));
    EXPECT_TRUE (bright (141));
    EXPECT_FALSE (bright (142));
    EXPECT_FALSE (bright (187));
}

TEST (OctaveChooser, StartsAtTheOctaveTheKeysPlay)
{
    // A constructor octave of 5 gives base 60. Octave 9 gives 72 and -2 gives 0, so out-of-range
    // octaves end at the chooser's ends.
    for (auto [octave, base] : { std::pair { 5, 60 }, std::pair { 0, 0 }, std::pair { 9, 72 }, std::pair { -2, 0 } })
    {
        OctaveKeyClass chooser (octave);
        EXPECT_EQ (chooser.baseNote, base) << octave;
        EXPECT_EQ (chooser.octave, base / 12) << octave;
    }
}

TEST (VelocityIndicator, ADragSetsTheFixedVelocityByHeight)
{
    ProcessorRig rig;
    auto& controller = rig.controller();
    VelIndClass indicator (controller);
    indicator.setBounds (indicator.homeBounds());
    EXPECT_EQ (indicator.value, 100);

    MouseDriver mouse (indicator);
    // The press at x 10 is on the slider and starts the drag.
    mouse.press (10, 60);
    // Lower y means higher velocity: y 16 gives 111 and y 127 gives 0. Positions beyond the slider
    // clamp to 0 and 127.
    const std::pair<int, int> cases[] = { { 16, 111 }, { 119, 8 }, { 123, 4 }, { 127, 0 }, { 300, 0 }, { -20, 127 } };
    for (auto [y, velocity] : cases)
    {
        mouse.drag (10, y);
        EXPECT_EQ (indicator.value, velocity) << y;
        EXPECT_EQ (controller.fixedVelocity, velocity) << y;
    }

    // The value stays at 127 from the last drag above.
    mouse.press (40, 60);
    mouse.drag (40, 16);
    EXPECT_EQ (controller.fixedVelocity, 127) << "a press right of the slider starts no drag";
}

TEST (VelocityIndicator, TakesTheControllersVelocityWithinRange)
{
    ProcessorRig rig;
    auto& controller = rig.controller();

    // An out-of-range controller value is clamped to 127 on construction and written back to the
    // controller.
    controller.fixedVelocity = 300;
    VelIndClass indicator (controller);
    EXPECT_EQ (indicator.value, 127);
    EXPECT_EQ (controller.fixedVelocity, 127);
    EXPECT_EQ (indicator.getBounds(), juce::Rectangle<int> (0, 0, 70, 118));
}

TEST_F (KeyboardPanelTest, ARelayoutPutsEveryPartBackHome)
{
    // The defaults: the pitch wheel is centred at 64 and springs back; the mod wheel rests at 0
    // and does not.
    EXPECT_EQ (panel.pitchWheel->value, 64.0f);
    EXPECT_TRUE (panel.pitchWheel->springBack);
    EXPECT_EQ (panel.modWheel->value, 0.0f);
    EXPECT_FALSE (panel.modWheel->springBack);

    // Two separate drivers: the press at y 10 and a drag to -100 move the panel up by 110.
    MouseDriver (panel).press (300, 10);
    MouseDriver (panel).drag (300, -100);
    for (juce::Component* part : { (juce::Component*) panel.pitchWheel.get(), (juce::Component*) panel.modWheel.get(),
                                   (juce::Component*) panel.velocityIndicator.get(), (juce::Component*) panel.octaveChooser.get() })
        part->setBounds (1, 2, 3, 4);

    // Returns the sub-parts to their home bounds but leaves the panel where the handle put it.
    panel.restoreHomeLayout();

    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (16, KeyBrd::defaultTop - 110, 996, 172)) << "where the handle left it";
    EXPECT_EQ (panel.pitchWheel->getBounds(), juce::Rectangle<int> (86, 45, 31, 112));
    EXPECT_EQ (panel.modWheel->getBounds(), juce::Rectangle<int> (136, 45, 31, 112));
    // Inside the panel the indicator is 120 tall, not the 118 it has alone.
    EXPECT_EQ (panel.velocityIndicator->getBounds(), juce::Rectangle<int> (15, 32, 70, 120));
    EXPECT_EQ (panel.octaveChooser->getBounds(), juce::Rectangle<int> (427, 7, 188, 11));
    EXPECT_FLOAT_EQ (panel.octaveChooser->scale, 0.7f);
}
