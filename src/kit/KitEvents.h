#pragma once

#include <juce_core/juce_core.h>

// Every control, page and the controller report what happened as one 64-bit
// word: code in bits 48..63, index 32..47, type 20..31, channel 16..19 and a
// signed 16-bit value in bits 0..15.
namespace KitEventWord
{
    inline juce::uint64 make (int code, int index, int type, int channel, int value) noexcept
    {
        return ((juce::uint64) (juce::uint16) code << 48)
             | ((juce::uint64) (juce::uint16) index << 32)
             | ((juce::uint64) ((juce::uint32) type & 0xFFFu) << 20)
             | ((juce::uint64) ((juce::uint32) channel & 0xFu) << 16)
             | (juce::uint64) (juce::uint16) value;
    }

    inline int code (juce::uint64 word) noexcept    { return (int) (word >> 48); }
    inline int index (juce::uint64 word) noexcept   { return (int) ((word >> 32) & 0xFFFF); }
    inline int type (juce::uint64 word) noexcept    { return (int) ((word >> 20) & 0xFFF); }
    inline int channel (juce::uint64 word) noexcept { return (int) ((word >> 16) & 0xF); }
    inline int value (juce::uint64 word) noexcept   { return (int) (juce::int16) (juce::uint16) (word & 0xFFFF); }
}

// The listeners a control calls directly. Registered once each, never removed
// (owners delete their controls before themselves), called last registered first.
template <typename Listener>
class KitListenerArray
{
public:
    void add (Listener* listener)
    {
        const juce::ScopedLock guard (lock);
        listeners.addIfNotAlreadyThere (listener);
    }

    template <typename Call>
    void callInReverse (Call&& call) const
    {
        for (int i = listeners.size(); --i >= 0;)
            call (*listeners.getUnchecked (i));
    }

    // As callInReverse for a control that a listener may delete: the call says
    // whether the control still exists, and once it is gone nothing more is
    // called and the array (part of the control) is not touched again.
    // Returns whether the control survived every call.
    template <typename Call>
    bool callInReverseWhileAlive (Call&& call) const
    {
        for (int i = listeners.size(); --i >= 0;)
            if (! call (*listeners.getUnchecked (i)))
                return false;

        return true;
    }

private:
    juce::CriticalSection lock;
    juce::Array<Listener*> listeners;
};

class StsBut;
class StsCont;

// Listener of the kit's push button: told the button's id on every press.
class stsbutListener
{
public:
    virtual ~stsbutListener() = default;
    virtual void stsbutClicked (StsBut* source, int id) = 0;
};

// Listener of the kit's status control: told every gesture as a KitEventWord
// (code, the control's id, group and channel, the proposed value). The control
// applies nothing itself; the listener sets its value and text if it accepts.
class StsContListener
{
public:
    virtual ~StsContListener() = default;
    virtual void stsContChanged (StsCont* source, juce::uint64 word) = 0;
};
