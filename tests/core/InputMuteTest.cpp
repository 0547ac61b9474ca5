/*
 * A mute of the controller's input sets inputMuted and starts a 2000 ms timer; a second mute
 * leaves it muted with the timer running, and the timer's tick lifts the mute and stops the timer.
 */
#include <gtest/gtest.h>

#include "core/MidiCntrState.h"
#include "support/ScopedTempHome.h"

TEST (InputMute, LastsUntilTheTimerTicksAndRestartsOnASecondMute)
{
    ScopedTempHome home;
    MidiCntrState controller;
    EXPECT_FALSE (controller.inputMuted);

    controller.muteInputForTwoSeconds();
    EXPECT_TRUE (controller.inputMuted);
    EXPECT_TRUE (controller.isTimerRunning());
    EXPECT_EQ (controller.getTimerInterval(), 2000);

    controller.muteInputForTwoSeconds();
    EXPECT_TRUE (controller.inputMuted);
    EXPECT_TRUE (controller.isTimerRunning());

    controller.timerCallback();
    EXPECT_FALSE (controller.inputMuted);
    EXPECT_FALSE (controller.isTimerRunning());
}
