#include <gtest/gtest.h>

#include "kit/SkinTestPictures.h"
#include "kit/StsCont.h"
#include "support/MouseDriver.h"
#include "support/ProcessorRig.h"

namespace
{
    struct Word
    {
        int code, index, type, channel, value;
        // All five fields are compared, so an expected word matches only when every field does.
        bool operator== (const Word& o) const
        {
            return code == o.code && index == o.index && type == o.type && channel == o.channel && value == o.value;
        }
    };

    // Lets gtest print whole words when an expectation fails.
    std::ostream& operator<< (std::ostream& os, const Word& w)
    {
        return os << "{" << w.code << " " << w.index << " " << w.type << " " << w.channel << " " << w.value << "}";
    }

    struct WordRecorder : StsContListener
    {
        // Words are kept in the order they are heard.
        void stsContChanged (StsCont*, juce::uint64 word) override
        {
            words.push_back ({ KitEventWord::code (word), KitEventWord::index (word), KitEventWord::type (word),
                               KitEventWord::channel (word), KitEventWord::value (word) });
        }

        // Only the codes, for tests that care about which kind of report came and not its fields.
        std::vector<int> codes() const
        {
            std::vector<int> result;
            for (auto& w : words)
                result.push_back (w.code);
            return result;
        }

        std::vector<int> values() const
        {
            std::vector<int> result;
            for (auto& w : words)
                result.push_back (w.value);
            return result;
        }

        std::vector<Word> words;
    };

    // A status control of the plug-in instance whose knob strip A and fader cap
    // are stand-ins: frames coloured by number, a green cap.
    struct StsContTest : ::testing::Test
    {
        // Strip A is marked 10 in green and strip B 20, and each frame's red is its number, so one
        // pixel names both the strip and the frame.
        StsContTest()
        {
            auto& skin = rig.controller().stsResor;
            skin.knobStripA = skintest::frameCodedStrip (10);
            skin.knobStripB = skintest::frameCodedStrip (20);
            skin.faderCap = skintest::solid (36, 13, capColour);
            control.addListener (&recorder);
        }

        // Only the control's own paint is called, onto a transparent canvas the control's size.
        juce::Image painted()
        {
            auto image = skintest::canvas (control.getWidth(), control.getHeight());
            juce::Graphics g (image);
            control.paint (g);
            return image;
        }

        // The knob frame the picture shows: the strip's frames sit 14 px above the body.
        int paintedKnobFrame()
        {
            // 3 px in from the left of the 46-px frame centred on the control, 12 px above the
            // body's top, which is at y 30 with a caption and 14 without.
            const auto pixel = painted().getPixelAt (control.width / 2 - 23 + 3, (control.hasCaption ? 30 : 14) - 12);
            EXPECT_EQ (pixel.getGreen(), 10) << "strip A";
            return pixel.getRed();
        }

        // The first row, from the top, where the cap shows at x = 30.
        int paintedCapTop()
        {
            const auto image = painted();
            for (int y = 0; y < image.getHeight(); ++y)
                if (image.getPixelAt (30, y) == capColour)
                    return y;
            return -1;
        }

        // Pure green, so no pixel of the knob strips, whose green is 10 or 20, can be taken for
        // the cap.
        const juce::Colour capColour { 0xff00ff00 };
        ProcessorRig rig;
        // Declared after rig, so the processor exists before the control is built from it; mouse
        // comes after control for the same reason.
        StsCont control { rig.processor.get() };
        WordRecorder recorder;
        MouseDriver mouse { control };
    };
}

TEST_F (StsContTest, BeforeAndAfterSetupNothingIsShownAsSet)
{
    EXPECT_EQ (control.style, StsCont::noStyle);
    EXPECT_EQ (control.minValue, 0);
    EXPECT_EQ (control.maxValue, 0);

    control.setup (7, {}, 0, 0, 60, 40, 0, 127, StsCont::knob);
    control.setValueAndText (64, "64");
    // A second setup puts the value back to -1 and clears the text, so 64 from before is no longer
    // shown.
    control.setup (7, "Cutoff", 5, 6, 60, 80, 0, 127, StsCont::knob);

    EXPECT_EQ (control.value, -1);
    EXPECT_EQ (control.valueText, "");
    EXPECT_TRUE (control.hasCaption);
    EXPECT_EQ (control.getBounds(), juce::Rectangle<int> (5, 6, 60, 80));
}

TEST_F (StsContTest, EachStyleSetsItsOwnColoursWhateverWasThereBefore)
{
    struct Case { int style; juce::uint32 caption, value; };

    for (const auto& c : { Case { StsCont::toggleTab, 0xff555555, 0xff6e6e6e }, Case { StsCont::listBar, 0xddffffff, 0xfffcfcfc },
                           Case { StsCont::namePlate, 0xddffffff, 0xffffffff }, Case { StsCont::knob, 0xddffffff, 0xffffffff } })
    {
        // Set to red first, so each style must write both colours itself.
        control.captionColour = control.valueColour = juce::Colours::red;
        control.setup (1, "x", 0, 0, 60, 40, 0, 3, c.style);
        EXPECT_EQ (control.captionColour, juce::Colour (c.caption)) << c.style;
        EXPECT_EQ (control.valueColour, juce::Colour (c.value)) << c.style;
    }
}

TEST_F (StsContTest, KnobFramesFollowTheValue)
{
    control.setup (1, {}, 0, 0, 80, 70, 0, 127, StsCont::knob);

    struct Case { int value, frame; };
    // Values map to frames 0 to 54: 64 gives 29, 118 gives 53, and 119 and above give 54. Values
    // outside the range clamp, so 500 gives 54 and -20 gives 0.
    for (const auto& c : { Case { 0, 0 }, Case { 1, 0 }, Case { 64, 29 }, Case { 118, 53 }, Case { 119, 54 },
                           Case { 120, 54 }, Case { 127, 54 }, Case { 500, 54 }, Case { -20, 0 } })
    {
        control.setValueAndText (c.value, {});
        EXPECT_EQ (control.knobFrame, c.frame) << c.value;
        EXPECT_EQ (paintedKnobFrame(), c.frame) << c.value;
    }

    // Switching knobStrip paints from strip B, whose green mark is 20.
    control.knobStrip = true;
    EXPECT_EQ (painted().getPixelAt (control.width / 2 - 20, 2).getGreen(), 20) << "strip B";
}

TEST_F (StsContTest, KnobDragsOneUnitPerPixelOrOnePerFifteenForSmallRanges)
{
    struct Case { int max, dx, dy; std::vector<int> proposed; };

    // With max 12 one unit takes 15 px: 15 px right proposes 6, 14 px nothing, 30 px up 7, 15 px
    // left 4. With max 127 one pixel is one unit: 10 px up proposes 15, 3 px right 8, 200 px down
    // clamps to 0.
    for (const auto& c : { Case { 12, 15, 0, { 6 } }, Case { 12, 14, 0, {} }, Case { 12, 0, -30, { 7 } }, Case { 12, -15, 0, { 4 } },
                           Case { 127, 0, -10, { 15 } }, Case { 127, 3, 0, { 8 } }, Case { 127, 0, 200, { 0 } } })
    {
        recorder.words.clear();
        control.setup (1, {}, 0, 0, 80, 70, 0, c.max, StsCont::knob);
        control.setValueAndText (5, {});

        mouse.press (40, 40);
        mouse.drag (40 + c.dx, 40 + c.dy);
        mouse.release (40 + c.dx, 40 + c.dy);

        EXPECT_EQ (recorder.values(), c.proposed) << c.max << " " << c.dx << " " << c.dy;
        // The value stays at 5 because nothing here applies a proposal.
        EXPECT_EQ (control.value, 5) << "the control applies nothing itself";
    }
}

TEST_F (StsContTest, FaderProposesByPointerHeightWithCaptionFourteenUnitsHigher)
{
    struct Case { bool withCaption; int y, proposed; };

    // On a -96..24 fader 190 px tall, y 6 and above propose 24 and y 78 proposes -39. A caption
    // moves the travel down by 14, so y 150 proposes -88 instead of the clamped -96.
    for (const auto& c : { Case { false, 6, 24 }, Case { false, 150, -96 }, Case { false, 0, 24 }, Case { false, 78, -39 },
                           Case { true, 150, -88 }, Case { true, 6, 24 }, Case { true, 300, -96 } })
    {
        recorder.words.clear();
        control.setup (1, c.withCaption ? "Level" : "", 0, 0, 50, 190, -96, 24, StsCont::fader);
        control.setValueAndText (1, {});

        mouse.press (20, 100);
        mouse.drag (20, c.y);

        EXPECT_EQ (recorder.values(), std::vector<int> { c.proposed }) << c.withCaption << " " << c.y;
        EXPECT_EQ (control.pendingValue, c.proposed);
        mouse.release (20, c.y);
    }
}

TEST_F (StsContTest, DrawbarProposesByPointerHeight)
{
    control.setup (1, {}, 0, 0, 40, 165, 0, 127, StsCont::drawbar);
    control.setValueAndText (64, {});

    mouse.press (20, 50);
    // On a 165-px drawbar, y 20 and 0 propose the top, 127, while y 150 and 200 propose 0.
    for (int y : { 20, 0, 150, 200 })
        mouse.drag (20, y);

    EXPECT_EQ (recorder.values(), (std::vector<int> { 127, 127, 0, 0 }));
}

TEST_F (StsContTest, AListenerThatSetsNoValueHearsTheSameProposalAgain)
{
    control.setup (1, {}, 0, 0, 50, 190, -96, 24, StsCont::fader);
    control.setValueAndText (0, {});

    mouse.press (20, 100);
    mouse.drag (20, 6);
    // The listener never applies the 24, so the same place proposes 24 again.
    mouse.drag (20, 6);
    EXPECT_EQ (recorder.codes(), (std::vector<int> { 1, 1 }));
    EXPECT_EQ (recorder.values(), (std::vector<int> { 24, 24 }));

    // Once the value is in force the same place proposes nothing.
    control.setValueAndText (24, "24");
    mouse.drag (20, 6);
    EXPECT_EQ (recorder.words.size(), 2u);
}

TEST_F (StsContTest, WordsCarryIdGroupChannelAndTheSignedValue)
{
    control.setup (300, {}, 0, 0, 50, 190, -96, 24, StsCont::fader);
    // The word takes id 300 as its index, group 15 as its type and channel 9, and carries the
    // negative value -96 with its sign.
    control.group = 15;
    control.channel = 9;
    control.setValueAndText (0, {});

    mouse.press (20, 100);
    mouse.drag (20, 150);

    ASSERT_EQ (recorder.words.size(), 1u);
    EXPECT_EQ (recorder.words[0], (Word { 1, 300, 15, 9, -96 }));
}

TEST_F (StsContTest, ListBarAsksForItsMenuOnlyForAPressAndReleaseLowOnTheBar)
{
    control.setup (4, "Mode", 0, 0, 120, 34, 0, 10, StsCont::listBar);
    control.setValueAndText (3, "3");

    struct Case { int pressY, releaseY; bool asks; };
    // A press at y 10 asks nothing; a press at y 11 asks only if the release is at y 14 or lower.
    // A request is code 4 with the id as index and the current value 3, and armed is cleared
    // either way.
    for (const auto& c : { Case { 10, 20, false }, Case { 11, 13, false }, Case { 11, 14, true }, Case { 30, 30, true } })
    {
        recorder.words.clear();
        mouse.press (50, c.pressY);
        mouse.release (50, c.releaseY);

        if (c.asks)
            EXPECT_EQ (recorder.words, (std::vector<Word> { { 4, 4, 0, 0, 3 } })) << c.pressY << " " << c.releaseY;
        else
            EXPECT_TRUE (recorder.words.empty()) << c.pressY << " " << c.releaseY;

        EXPECT_FALSE (control.armed);
    }
}

TEST_F (StsContTest, TheWheelStepsWithinTheRange)
{
    control.setup (1, {}, 0, 0, 120, 34, 0, 10, StsCont::listBar);

    control.setValueAndText (10, {});
    mouse.wheel (1.0f);
    EXPECT_TRUE (recorder.words.empty()) << "nothing above the maximum";

    // The proposed 9 is never applied, so setting 0 next tests the bottom: down proposes nothing
    // there and up proposes 1.
    mouse.wheel (-1.0f);
    control.setValueAndText (0, {});
    mouse.wheel (-1.0f);
    mouse.wheel (1.0f);
    EXPECT_EQ (recorder.codes(), (std::vector<int> { 7, 7 }));
    EXPECT_EQ (recorder.values(), (std::vector<int> { 9, 1 }));
}

TEST_F (StsContTest, SwitchesAndLampsProposeTheOtherStateOnThePress)
{
    struct Case { int style, width, x, value; std::vector<int> proposed; };

    // A switch proposes 0 from any non-zero value, such as 50, and 127 from 0. Lamps propose 0 or
    // 1 and are hit only near their lamp: at x 10 and 24 of a 100-wide lampRight but not at 30,
    // and from x 21 to 39 of a 60-wide lampBelow.
    for (const auto& c : { Case { StsCont::switchButton, 60, 30, 0, { 127 } }, Case { StsCont::switchButton, 60, 30, 127, { 0 } },
                           Case { StsCont::switchButton, 60, 30, 50, { 0 } },
                           Case { StsCont::lampRight, 100, 10, 0, { 1 } }, Case { StsCont::lampRight, 100, 30, 0, {} },
                           Case { StsCont::lampRight, 100, 24, 5, { 0 } },
                           Case { StsCont::lampBelow, 60, 20, 0, {} }, Case { StsCont::lampBelow, 60, 21, 1, { 0 } },
                           Case { StsCont::lampBelow, 60, 39, 0, { 1 } }, Case { StsCont::lampBelow, 60, 40, 0, {} } })
    {
        recorder.words.clear();
        control.setup (2, {}, 0, 0, c.width, 30, 0, 127, c.style);
        control.setValueAndText (c.value, {});

        mouse.click (c.x, 10);

        EXPECT_EQ (recorder.values(), c.proposed) << c.style << " x " << c.x;
        EXPECT_EQ (recorder.codes(), std::vector<int> (c.proposed.size(), 6)) << c.style;
    }
}

TEST_F (StsContTest, ToggleTabStepsUpOnReleaseAndWrapsAtItsMaximum)
{
    // Range 1..3: a release steps 1 to 2 and 2 to 3, and 3 wraps to 1. Each step is a code 7 word.
    control.setup (3, {}, 0, 0, 34, 11, 1, 3, StsCont::toggleTab);

    for (int v : { 1, 2, 3 })
    {
        control.setValueAndText (v, {});
        const auto heardBefore = recorder.words.size();
        mouse.press (5, 5);
        EXPECT_EQ (recorder.words.size(), heardBefore) << "the press only arms";
        mouse.release (5, 5);
    }

    EXPECT_EQ (recorder.codes(), (std::vector<int> { 7, 7, 7 }));
    EXPECT_EQ (recorder.values(), (std::vector<int> { 2, 3, 1 }));
}

TEST_F (StsContTest, HoverIsReportedOnlyWhenAsked)
{
    control.setup (1, {}, 0, 0, 60, 30, 0, 1, StsCont::switchButton);
    // With reportsHover off, entering and leaving send nothing. With it on they send code 2 and
    // then code 3.
    mouse.enter();
    mouse.exit();
    EXPECT_TRUE (recorder.words.empty());

    control.reportsHover = true;
    mouse.enter();
    mouse.exit();
    EXPECT_EQ (recorder.words, (std::vector<Word> { { 2, 1, 0, 0, 0 }, { 3, 1, 0, 0, 0 } }));
}

TEST_F (StsContTest, TheFaderCapSitsAtItsSliderPositionLowerByFourteenWithACaption)
{
    struct Case { bool withCaption; int value, sliderPos; };

    // Value 24, the top, puts the cap at sliderPos 1 and -36 at 69; a caption paints the cap 14
    // rows lower.
    for (const auto& c : { Case { false, 24, 1 }, Case { false, -36, 69 }, Case { true, 24, 1 }, Case { true, -36, 69 } })
    {
        control.setup (1, c.withCaption ? "Level" : "", 0, 0, 50, 190, -96, 24, StsCont::fader);
        control.setValueAndText (c.value, {});

        EXPECT_EQ (control.sliderPos, c.sliderPos);
        EXPECT_EQ (paintedCapTop(), c.sliderPos + (c.withCaption ? 14 : 0)) << c.withCaption << " " << c.value;
    }
}

TEST_F (StsContTest, SwitchButtonOutlineShowsOffOnAndAccent)
{
    struct Case { int value, accent; juce::uint32 outline; };

    // Off is grey whatever the accent; on is blue, or pink with the accent.
    for (const auto& c : { Case { 0, 0, 0xff7e7e7e }, Case { 0, 1, 0xff7e7e7e }, Case { 1, 0, 0xff0063e8 }, Case { 1, 1, 0xffff80c0 } })
    {
        control.setup (1, {}, 0, 0, 60, 30, 0, 1, StsCont::switchButton);
        control.accent = c.accent;
        control.setValueAndText (c.value, {});

        // The left edge of the face, halfway down: inside the 2-px outline.
        EXPECT_EQ (painted().getPixelAt (2, 30 - 20 + 9), juce::Colour (c.outline)) << c.value << " " << c.accent;
    }
}

TEST_F (StsContTest, AnEmptyRangeShowsFrameZeroAndTheCapAtTheTop)
{
    // When min equals max the knob shows frame 0, the fader's cap stays at the top, and a drag
    // proposes nothing.
    control.setup (1, {}, 0, 0, 80, 70, 5, 5, StsCont::knob);
    control.setValueAndText (5, {});
    EXPECT_EQ (control.knobFrame, 0);
    EXPECT_EQ (paintedKnobFrame(), 0);

    control.setup (1, {}, 0, 0, 50, 190, 5, 5, StsCont::fader);
    EXPECT_EQ (control.sliderPos, 1);
    control.setValueAndText (5, {});
    EXPECT_EQ (control.sliderPos, 1);
    EXPECT_EQ (paintedCapTop(), 1);

    mouse.press (20, 100);
    mouse.drag (20, 150);
    EXPECT_EQ (recorder.values(), std::vector<int> {}) << "the only value is already in force";
}

TEST_F (StsContTest, AGrabbedBackgroundIsDrawnUnderTheControl)
{
    const auto ownerPicture = skintest::positionCoded (300, 200);
    control.setup (1, {}, 40, 30, 60, 30, 0, 1, StsCont::switchButton);
    // The control sits at (40, 30) on its owner, so local pixel (30, 3) must come from the owner's
    // column 70, row 33.
    control.grabBackground (ownerPicture);

    EXPECT_TRUE (control.hasBackground);
    // Having a background makes the control opaque.
    EXPECT_TRUE (control.isOpaque());

    const auto pixel = painted().getPixelAt (30, 3);   // above the face
    EXPECT_EQ (skintest::sourceColumn (pixel), 70);
    EXPECT_EQ (skintest::sourceRow (pixel), 33);
}

namespace
{
    // Deletes the control when it hears the given code, as an owner closing its page might.
    struct DeletingListener : StsContListener
    {
        // Holds the owner's pointer itself, so reset destroys the control while it is still
        // reporting.
        DeletingListener (std::unique_ptr<StsCont>& c, int code) : control (c), deleteOn (code) {}

        void stsContChanged (StsCont*, juce::uint64 word) override
        {
            if (KitEventWord::code (word) == deleteOn)
                control.reset();
        }

        std::unique_ptr<StsCont>& control;
        int deleteOn;
    };
}

TEST_F (StsContTest, ADeletedControlCallsNoFurtherListenerAndEndsTheGesture)
{
    struct Case { int style, code; };

    // Each style with the code its gesture sends: switches and lamps on the press, the knob during
    // the drag, toggle tabs and list bars on the release.
    for (const auto& c : { Case { StsCont::switchButton, 6 }, Case { StsCont::listBar, 4 }, Case { StsCont::knob, 1 },
                           Case { StsCont::toggleTab, 7 }, Case { StsCont::lampRight, 6 } })
    {
        auto doomed = std::make_unique<StsCont> (rig.processor.get());
        doomed->setup (1, {}, 0, 0, 60, 60, 0, 10, c.style);
        doomed->setValueAndText (5, {});

        WordRecorder earlier;
        DeletingListener deleter (doomed, c.code);
        // earlier is registered first; the test expects it to be called after the deleter, so it
        // must hear nothing once the control is gone.
        doomed->addListener (&earlier);
        doomed->addListener (&deleter);

        MouseDriver gesture (*doomed);
        // Press low, drag up 20 px, release low again, so that one gesture reaches the reporting
        // point of every style in the list.
        gesture.press (10, 30);
        gesture.drag (10, 10);
        gesture.release (10, 30);

        // The gesture ends once its component is destroyed, with no further events reaching the
        // deleted control.
        EXPECT_TRUE (gesture.componentIsGone()) << c.style;
        EXPECT_TRUE (earlier.words.empty()) << "registered first, called after the deleting listener";
    }
}
