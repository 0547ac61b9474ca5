#pragma once

#include <juce_core/juce_core.h>

// A value that one thread replaces while others read it. Each side holds the
// lock for one copy only, so a reader always gets a whole value, old or new.
template <typename Value>
class GuardedValue
{
public:
    GuardedValue() = default;
    explicit GuardedValue (Value initialValue) : value (std::move (initialValue)) {}

    Value get() const
    {
        const juce::ScopedLock guard (lock);
        return value;
    }

    void set (Value newValue)
    {
        {
            const juce::ScopedLock guard (lock);
            std::swap (value, newValue);
        }
        // The old value goes here, outside the lock.
    }

private:
    mutable juce::CriticalSection lock;
    Value value {};

    JUCE_DECLARE_NON_COPYABLE (GuardedValue)
};
