#pragma once

#include "core/MIDI_PORTS_Control.h"
#include "support/SimulatedInstrument.h"

// Runs the exchange between a plug-in's ports and the simulated instrument to
// its end: what the plug-in has sent reaches the instrument, the instrument's
// answers reach the plug-in's input, and what those make the plug-in send
// reaches the instrument in turn, until a round brings nothing new. Work of the
// message thread (timers, async updates) is not run here. False on time-out.
inline bool settleTraffic (SimulatedInstrument& instrument, MIDI_PORTS_Control& ports, int timeoutMilliseconds = 10000)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;
    const auto timeLeft = [deadline]
    {
        const auto now = juce::Time::getMillisecondCounter();
        return now < deadline ? (int) (deadline - now) : 0;
    };

    if (! ports.waitUntilSent (timeLeft()))
        return false;

    for (;;)
    {
        // An answer is queued as its request arrives, and handled before the
        // instrument counts it delivered: a round that hands the instrument
        // nothing new leaves nothing behind.
        const auto arrived = instrument.received().size();

        if (! instrument.waitUntilSent (timeLeft()) || ! ports.waitUntilSent (timeLeft()))
            return false;

        if (instrument.received().size() == arrived)
            return true;
    }
}
