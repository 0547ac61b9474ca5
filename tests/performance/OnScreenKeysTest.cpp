/*
 * Drives the on-screen keyboard rig. The rig has a pad of keys, an overlay that maps a point to a
 * key index, and a controller whose fixed velocity and current channel shape the notes sent. Tests
 * press and release keys through the rig and read back the note messages with played().
 * Hit-testing is checked separately in the upper row, where black and white keys share the width,
 * and in the lower row, which has white keys only.
 */
#include <gtest/gtest.h>

#include "performance/KeyboardPanelRig.h"

namespace
{
    class OnScreenKeysTest : public KeyboardPanelRig
    {
    protected:
        // In MIDI, channel 3 appears as status 0x92 for note-on and 0x82 for note-off, because the
        // low nibble is the channel minus one.
        OnScreenKeysTest() { controller.currentChannel = 3; }
    };
}

TEST_F (OnScreenKeysTest, AtFiveOrLessTheClickHeightGivesTheVelocity)
{
    struct Case { int fixedVelocity, keyIndex, y; Messages expected; };
    // With a fixed velocity of 5 or less, height sets the velocity. On the white key, y 52 gives
    // 5, 100 gives 60 and 152 gives 127, anything above 52 still gives 5, and 153 plays nothing. A
    // fixed velocity of 6 ignores height.
    const Case cases[] =
    {
        { 5, 0, 52, { { 0x92, 36, 5 } } },
        { 5, 0, 100, { { 0x92, 36, 60 } } },
        { 0, 0, 152, { { 0x92, 36, 127 } } },
        { 4, 0, 153, {} },
        { 5, 0, 20, { { 0x92, 36, 5 } } },
        { 5, 1, 50, { { 0x92, 37, 63 } } },
        { 5, 1, 120, { { 0x92, 37, 127 } } },
        { 6, 0, 153, { { 0x92, 36, 6 } } },
    };

    for (auto& c : cases)
    {
        controller.fixedVelocity = c.fixedVelocity;
        key (c.keyIndex).press (c.y);
        EXPECT_EQ (played(), c.expected) << "velocity " << c.fixedVelocity << " key " << c.keyIndex << " y " << c.y;
        key (c.keyIndex).release();
        // The note-off is read and dropped here, so the next case compares only its own note-on.
        played();
    }
}

TEST_F (OnScreenKeysTest, APressedKeySoundsOnceAndAnUpKeyIsNotReleased)
{
    // The second press and the second release each add nothing.
    key (2).press (10);
    key (2).press (10);
    key (2).release();
    key (2).release();

    EXPECT_EQ (played(), (Messages { { 0x92, 38, 100 }, { 0x82, 38, 0 } }));
}

TEST_F (OnScreenKeysTest, TheUpperRowIsSharedOutBetweenWhiteAndBlackKeys)
{
    // Key in the octave: first and last x of its span in the upper row at scale 1.
    const std::pair<int, int> spans[] =
    {
        { 0, 15 }, { 15, 33 }, { 33, 44 }, { 44, 62 }, { 62, 75 }, { 75, 90 },
        { 90, 108 }, { 108, 116 }, { 116, 134 }, { 134, 144 }, { 144, 162 }, { 162, 175 },
    };

    for (int octave : { 0, 2 })
        for (int k = 0; k < 12; ++k)
        {
            // Each octave is 175 wide at scale 1, so octave 2 starts at 350 and holds keys 24 to
            // 35.
            const int base = octave * 175;
            EXPECT_EQ (overlay.keyAt (base + spans[k].first, 50), octave * 12 + k) << "octave " << octave << " key " << k;
            EXPECT_EQ (overlay.keyAt (base + spans[k].second - 1, 99), octave * 12 + k) << "octave " << octave << " key " << k;
        }
}

TEST_F (OnScreenKeysTest, TheLowerRowHitsWhiteKeysOnly)
{
    // White keys are 25 wide, so x 24 is still C, x 25 is D (key 2), and x 175 begins the next
    // octave's C.
    const std::pair<int, int> cases[] = { { 0, 0 }, { 24, 0 }, { 25, 2 }, { 80, 5 }, { 130, 9 }, { 151, 11 }, { 174, 11 }, { 175, 12 } };

    for (auto [x, expected] : cases)
    {
        EXPECT_EQ (overlay.keyAt (x, 100), expected) << x;
        EXPECT_EQ (overlay.keyAt (x, 151), expected) << x;
    }
}

TEST_F (OnScreenKeysTest, NoKeyIsHitBeyondTheLastShownKey)
{
    // Keys 0..52 are shown; E (52) ends at 775.
    EXPECT_EQ (overlay.keyAt (774, 120), 52);
    // Four octaves are 700 wide, and E's white key ends 75 further on, at 775.
    EXPECT_EQ (overlay.keyAt (774, 20), 52);
    for (int y : { 20, 120 })
        for (int x : { 775, 780, 785 })
            EXPECT_EQ (overlay.keyAt (x, y), -1) << x << ", " << y;
}

TEST_F (OnScreenKeysTest, TheDefaultPanelShowsFourOctavesAndAThirdUpToE)
{
    EXPECT_EQ (pad.getBounds(), juce::Rectangle<int> (180, 20, 786, 156));
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (16, 534, 996, 172));
    EXPECT_EQ (panel.octaveChooser->getBounds(), juce::Rectangle<int> (404, 7, 188, 11));

    // A key is visible exactly when its index is 52 or less.
    for (int i = 0; i < PianoPad::keyCount; ++i)
        EXPECT_EQ (key (i).isVisible(), i <= 52) << i;
}

TEST_F (OnScreenKeysTest, AnAreaNeverEndsOnABlackKey)
{
    pad.setVisibleArea (20, 230, 156);   // limit 200: the C# at 190 would be the last key

    // The visible keys stop at the C at 175 rather than at the black C# that starts at 190.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (key (i).isVisible(), i <= 12) << i;
    EXPECT_EQ (key (13).left, 190.0f);
}

TEST_F (OnScreenKeysTest, KeysAreLaidOutAtTheirScale)
{
    pad.layoutKeys (0.5f);

    EXPECT_EQ (key (0).getBounds(), juce::Rectangle<int> (0, 0, 12, 76));
    // At scale 0.5 the 25-wide white keys become 12 wide, with x cut down to a whole pixel.
    EXPECT_EQ (key (2).getBounds(), juce::Rectangle<int> (12, 0, 12, 76));
    EXPECT_EQ (key (13).getBounds(), juce::Rectangle<int> (91, 0, 8, 50));   // 15 x 0.5 + 7 x 12
    // Key 14 is the second octave's D, whose white key starts at 175 + 25 = 200 at scale 1, which
    // halves to 100.
    EXPECT_FLOAT_EQ (key (14).hitLeft, 100.0f);
    EXPECT_EQ (overlay.getBounds(), juce::Rectangle<int> (0, 0, pad.getWidth(), 76));
    EXPECT_EQ (overlay.keyCount, PianoPad::keyCount);
    // Being the last child puts the overlay in front, so mouse hits reach it before the keys.
    EXPECT_EQ (pad.getIndexOfChildComponent (&overlay), pad.getNumChildComponents() - 1) << "the overlay takes the mouse";
}

TEST_F (OnScreenKeysTest, AKeyRepaintsFromItsTimerAfterPressAndRelease)
{
    key (0).press (10);
    EXPECT_TRUE (key (0).isTimerRunning());
    EXPECT_EQ (key (0).getTimerInterval(), PianoKey::pressRepaintMs);

    // One timer callback stops the press timer, and the release starts it again at its own
    // interval.
    key (0).timerCallback();
    EXPECT_FALSE (key (0).isTimerRunning());

    key (0).release();
    EXPECT_EQ (key (0).getTimerInterval(), PianoKey::releaseRepaintMs);
}
