/*
 * Checks the 64-bit event word and the StsBut button. The word tests pack five fields with
 * KitEventWord::make and read each one back, then pin the exact bit layout. The button tests place
 * a StsBut, drive it with MouseDriver, log listener calls through Recorder and read painted pixels
 * through pixelOf. The last test lights buttons of a group with lightOneOf and reads the lit ids
 * back with litButtons.
 */
#include <gtest/gtest.h>

#include "kit/LitButtons.h"
#include "kit/StsBut.h"
#include "support/MouseDriver.h"

TEST (KitEventWordTest, FieldsReadBackAsComposedWithTheValueSigned)
{
    struct Case { int code, index, type, channel, value; };

    // The cases reach each field's top value (index 65535, type 4095, channel 15), both ends of
    // the signed 16-bit value (32767 and -32768) and all zeros, so a field that spilled into its
    // neighbour would fail.
    for (const auto& c : { Case { 1, 2310, 19, 0, -1 }, Case { 7, 65535, 4095, 15, 32767 },
                           Case { 17, 300, 15, 9, -96 }, Case { 13, 0, 0, 0, 0 }, Case { 65535, 1, 2, 3, -32768 } })
    {
        const auto word = KitEventWord::make (c.code, c.index, c.type, c.channel, c.value);
        EXPECT_EQ (KitEventWord::code (word), c.code);
        EXPECT_EQ (KitEventWord::index (word), c.index);
        EXPECT_EQ (KitEventWord::type (word), c.type);
        EXPECT_EQ (KitEventWord::channel (word), c.channel);
        EXPECT_EQ (KitEventWord::value (word), c.value);
    }

    // The same bits as the fields shifted into place.
    EXPECT_EQ (KitEventWord::make (1, 2, 3, 4, -1), (1ull << 48) | (2ull << 32) | (3ull << 20) | (4ull << 16) | 0xFFFFull);
}

namespace
{
    // Appends (name, id) to a log shared by several recorders, so the test can see the order in
    // which listeners are called.
    struct Recorder : stsbutListener
    {
        Recorder (std::vector<std::pair<char, int>>& log, char name) : calls (log), who (name) {}
        void stsbutClicked (StsBut*, int id) override { calls.emplace_back (who, id); }

        // Refers to a vector owned by the test, which must outlive the recorder.
        std::vector<std::pair<char, int>>& calls;
        char who;
    };

    // Paints the button alone into a cleared ARGB image of its own size, so any pixel it leaves
    // unpainted reads with alpha 0.
    juce::Colour pixelOf (StsBut& button, int x, int y)
    {
        juce::Image image (juce::Image::ARGB, button.getWidth(), button.getHeight(), true);
        juce::Graphics g (image);
        button.paint (g);
        return image.getPixelAt (x, y);
    }
}

TEST (StsButTest, APressCallsEachListenerOnceLastRegisteredFirstWithTheId)
{
    std::vector<std::pair<char, int>> calls;
    Recorder a (calls, 'A'), b (calls, 'B'), c (calls, 'C');
    StsBut button ("GO", 42, false, 20, 12.0f);
    button.place ({ 0, 0, 80, 30 });

    // A is registered twice, yet the expected log holds A once and last, after C and B: the second
    // registration adds no call and does not move A forward.
    for (auto* listener : { &a, &b, &c, &a })
        button.addListener (listener);

    MouseDriver (button).press (5, 5);

    EXPECT_EQ (calls, (std::vector<std::pair<char, int>> { { 'C', 42 }, { 'B', 42 }, { 'A', 42 } }));
}

TEST (StsButTest, PressedLookFollowsThePressUnlessSwitchedOff)
{
    for (bool noPressedLook : { false, true })
    {
        std::vector<std::pair<char, int>> calls;
        Recorder listener (calls, 'L');
        StsBut button ("GO", 7, noPressedLook, 20, 12.0f);
        button.place ({ 0, 0, 80, 30 });
        button.addListener (&listener);
        MouseDriver mouse (button);

        mouse.press (5, 5);
        EXPECT_EQ (button.isPressed(), ! noPressedLook);
        // The press reaches the listener even when the third constructor argument switches the
        // pressed look off.
        EXPECT_EQ (calls.size(), 1u) << "the press is reported either way";

        mouse.release (5, 5);
        EXPECT_FALSE (button.isPressed());
        EXPECT_EQ (calls.size(), 1u) << "the release reports nothing";
    }
}

// The expected tops equal (height − 20) / 2 truncated toward zero, with 20 passed as the fourth
// constructor argument: 36 gives 8, 30 gives 5, and 19 gives −1 / 2 = 0.
TEST (StsButTest, TheFaceIsCentredVerticallyByIntegerDivision)
{
    struct Case { int height, faceTop; };
    const juce::Colour face (0xff292929);

    for (const auto& c : { Case { 36, 8 }, Case { 19, 0 }, Case { 30, 5 } })
    {
        StsBut button ({}, 1, false, 20, 12.0f);
        button.place ({ 0, 0, 80, c.height });

        // Samples 5 px below the expected face top, in the middle of the width.
        EXPECT_EQ (pixelOf (button, 40, c.faceTop + 5), face) << c.height;

        // The row two above the face must be transparent; with a top of 0 or 1 there is no such
        // row inside the button.
        if (c.faceTop > 1)
            EXPECT_EQ (pixelOf (button, 40, c.faceTop - 2).getAlpha(), 0) << c.height;
    }
}

TEST (StsButTest, OnShowsTheBlueBorder)
{
    StsBut button ({}, 1, false, 20, 12.0f);
    button.place ({ 0, 0, 80, 20 });
    const auto offBorder = pixelOf (button, 40, 0);

    button.setOn (true);
    const auto onBorder = pixelOf (button, 40, 0);

    // The off border has blue within 2 of red, grey, while the on border's blue exceeds red by
    // more than 100.
    EXPECT_GT (onBorder.getBlue(), onBorder.getRed() + 100);
    EXPECT_NEAR (offBorder.getBlue(), offBorder.getRed(), 2);
}

TEST (StsButTest, InAGroupOneButtonIsLitAtATime)
{
    juce::OwnedArray<StsBut> group;

    for (int id = 0; id < 3; ++id)
        group.add (new StsBut ("B" + juce::String (id), id, false, 20, 12.0f));

    const auto litOnes = [&group] { return litButtons (group); };

    // lightOneOf takes the group, the id lit before (−1 for none) and the id to light, and returns
    // the id now lit, which the next call passes back in.
    int lit = lightOneOf (group, -1, 1);
    EXPECT_EQ (lit, 1) << "with none lit before";
    EXPECT_EQ (litOnes(), std::vector<int> { 1 });

    lit = lightOneOf (group, lit, 2);
    EXPECT_EQ (litOnes(), std::vector<int> { 2 });

    // Lighting the id that is already lit does not toggle it off.
    lit = lightOneOf (group, lit, 2);
    EXPECT_EQ (litOnes(), std::vector<int> { 2 }) << "lighting the lit one again keeps it on";
}
