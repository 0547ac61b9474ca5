/*
 * Paints the footer and the about box alone and reads their pixels to check status text clipping,
 * picture centring and the dimmed backdrop. The about box's timed and click-driven close notices
 * are counted through a ChangeCounter.
 */
#include <gtest/gtest.h>

#include "editor/AboutPanel.h"
#include "editor/AppFoot.h"
#include "support/ChangeCounter.h"
#include "support/ControllerRig.h"
#include "support/MouseDriver.h"
#include "support/PaintedAlone.h"

namespace
{
    // Columns of the picture that hold anything drawn, as a left and right edge.
    juce::Range<int> drawnColumns (const juce::Image& image, int rowFrom, int rowTo)
    {
        // Starting left at the width and right at -1 means a blank picture yields an empty range.
        int left = image.getWidth(), right = -1;

        for (int y = rowFrom; y < rowTo; ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() > 0)
                {
                    left = juce::jmin (left, x);
                    right = juce::jmax (right, x);
                }

        // The end is exclusive, one past the rightmost drawn column.
        return { left, right + 1 };
    }
}

TEST (Footer, AnEmptyStatusDrawsNothingAndALongOneStopsAtTheTextBox)
{
    ControllerRig rig;
    AppFoot footer (*rig.controller);
    footer.setSize (1068, 20);

    EXPECT_TRUE (drawnColumns (paintedAlone (footer), 0, 20).isEmpty());

    // 200 repeats make 1600 characters; the text must start at x 10 or later and be cut by x 510.
    footer.showStatus (juce::String::repeatedString ("ON-LINE ", 200));
    const auto columns = drawnColumns (paintedAlone (footer), 0, 20);
    EXPECT_GE (columns.getStart(), 10);
    EXPECT_GT (columns.getEnd(), 400);
    EXPECT_LE (columns.getEnd(), 510) << "cut at the box's edge";
}

TEST (AboutBox, ATimedBoxReportsOnceWhenItsTimeIsUp)
{
    ControllerRig rig;
    AboutPanel box (rig.controller.get(), 2000);
    ChangeCounter changes (box);

    EXPECT_TRUE (box.timerRunning);
    EXPECT_EQ (box.getTimerInterval(), 2000);

    // One timer call stops the timer and sends exactly one change notice.
    box.timerCallback();
    EXPECT_FALSE (box.timerRunning);
    EXPECT_FALSE (box.isTimerRunning());
    EXPECT_EQ (changes.arrived(), 1);
}

TEST (AboutBox, AnUntimedBoxWaitsForAClick)
{
    ControllerRig rig;
    // An interval of 0 starts no timer; a press anywhere on the box sends the notice.
    AboutPanel box (rig.controller.get(), 0);
    ChangeCounter changes (box);

    EXPECT_FALSE (box.timerRunning);
    EXPECT_FALSE (box.isTimerRunning());

    MouseDriver (box).press (500, 300);
    EXPECT_EQ (changes.arrived(), 1);
}

TEST (AboutBox, ThePictureIsCentredAndTheVersionShown)
{
    ControllerRig rig;
    AboutPanel box (rig.controller.get(), 0);

    // The picture is 500 wide and centred, truncating: (1028 - 500) / 2 = 264 and (1233 - 500) / 2
    // = 366.
    EXPECT_EQ (AboutPanel::pictureLeft (1028), 264);
    EXPECT_EQ (AboutPanel::pictureLeft (1233), 366);
    EXPECT_EQ (box.versionLabel.getText(), "Version: 1.2.0 - 0 3 7");
    EXPECT_EQ (box.versionLabel.getBounds(), juce::Rectangle<int> (50, 32, 150, 24));
    EXPECT_FALSE (box.versionLabel.isEditableOnSingleClick() || box.versionLabel.isEditableOnDoubleClick());

    box.setSize (1233, 730);
    const auto image = paintedAlone (box);

    // Pixels outside the picture carry the backdrop's alpha 0xDD, and the 500 x 375 picture spans
    // x 366..865 and y 200..574 at full alpha.
    EXPECT_EQ (image.getPixelAt (10, 100).getAlpha(), 0xDD) << "the dimmed backdrop";
    EXPECT_EQ (image.getPixelAt (366, 200).getAlpha(), 0xFF) << "the picture's top left corner";
    EXPECT_EQ (image.getPixelAt (865, 574).getAlpha(), 0xFF) << "its bottom right";
    EXPECT_EQ (image.getPixelAt (365, 300).getAlpha(), 0xDD);
    EXPECT_EQ (image.getPixelAt (866, 300).getAlpha(), 0xDD);
}
