#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <juce_events/juce_events.h>

// Runs the message loop (timers, async updates) until the condition holds or
// the time is up; returns the condition.
inline bool pumpMessagesUntil (const std::function<bool()>& condition, int timeoutMilliseconds)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() >= deadline)
            return false;

        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }

    return true;
}

// Runs the message loop until every message posted before the call has been
// delivered: a marker posted now comes out of the queue behind them. What those
// messages post in turn may still wait. False on time-out.
inline bool pumpMessagesPostedSoFar (int timeoutMilliseconds)
{
    const auto delivered = std::make_shared<std::atomic<bool>> (false);
    juce::MessageManager::callAsync ([delivered] { delivered->store (true); });
    return pumpMessagesUntil ([delivered] { return delivered->load(); }, timeoutMilliseconds);
}

// Runs the message loop for the given time.
inline void pumpMessagesFor (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}
