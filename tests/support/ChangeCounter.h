#pragma once

#include <utility>
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include "support/MessagePump.h"

// Counts the change messages of a broadcaster as the message thread delivers them.
struct ChangeCounter : juce::ChangeListener
{
    explicit ChangeCounter (juce::ChangeBroadcaster& source) : broadcaster (source) { broadcaster.addChangeListener (this); }
    ~ChangeCounter() override { broadcaster.removeChangeListener (this); }

    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }

    // Lets every change message already sent arrive, and says how many did
    // since the last call (several sent before delivery arrive as one).
    int arrived()
    {
        if (! pumpMessagesPostedSoFar (5000))
            ADD_FAILURE() << "the message loop did not deliver what was sent";
        return std::exchange (count, 0);
    }

    juce::ChangeBroadcaster& broadcaster;
    int count = 0;
};
