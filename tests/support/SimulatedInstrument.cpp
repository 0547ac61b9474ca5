#include "support/SimulatedInstrument.h"

#include "core/MillisecondClock.h"

class SimulatedInstrument::Sender final : public juce::Thread
{
public:
    explicit Sender (SimulatedInstrument& instrumentToRun)
        : juce::Thread ("Simulated instrument MIDI out"), instrument (instrumentToRun) {}

    void run() override
    {
        while (! threadShouldExit())
        {
            juce::MidiMessage message;

            if (! instrument.takeNext (message))
            {
                wait (-1);
                continue;
            }

            holdBack (instrument.lateBy.load());
            instrument.deliver (message);
        }
    }

private:
    void holdBack (int milliseconds)
    {
        const auto until = juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (0, milliseconds);

        while (! threadShouldExit() && juce::Time::getMillisecondCounter() < until)
            sleep (1);
    }

    SimulatedInstrument& instrument;
};

SimulatedInstrument::SimulatedInstrument()
    : sender (std::make_unique<Sender> (*this))
{
    sender->startThread();
}

SimulatedInstrument::~SimulatedInstrument()
{
    sender->signalThreadShouldExit();
    sender->notify();
    sender->stopThread (2000);
}

//==============================================================================
void SimulatedInstrument::receive (const juce::MidiMessage& message, double millisecond)
{
    const juce::ScopedLock sl (receivedLock);
    receivedMessages.push_back ({ message, millisecond });
}

std::vector<SimulatedInstrument::Received> SimulatedInstrument::received() const
{
    const juce::ScopedLock sl (receivedLock);
    return receivedMessages;
}

void SimulatedInstrument::clearReceived()
{
    const juce::ScopedLock sl (receivedLock);
    receivedMessages.clear();
}

//==============================================================================
void SimulatedInstrument::send (const juce::MidiMessage& message)
{
    {
        const juce::ScopedLock sl (queueLock);
        outgoing.push_back (message);
        ++undelivered;
    }

    sender->notify();
}

bool SimulatedInstrument::takeNext (juce::MidiMessage& message)
{
    const juce::ScopedLock sl (queueLock);

    if (outgoing.empty())
        return false;

    message = outgoing.front();
    outgoing.pop_front();
    return true;
}

void SimulatedInstrument::deliver (juce::MidiMessage message)
{
    if (! silent)
    {
        message.setTimeStamp (MillisecondClock::now() * 0.001);

        const juce::ScopedLock sl (listenerLock);

        if (listener != nullptr)
            listener->handleIncomingMidiMessage (nullptr, message);
    }

    if (--undelivered == 0)
        drained.signal();
}

bool SimulatedInstrument::waitUntilSent (int timeoutMilliseconds)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;

    while (undelivered > 0)
    {
        const auto now = juce::Time::getMillisecondCounter();

        if (now >= deadline)
            return false;

        drained.wait ((int) juce::jmin<juce::uint32> (deadline - now, 10));
    }

    return true;
}

//==============================================================================
void SimulatedInstrument::connect (juce::MidiInputCallback& newListener)
{
    const juce::ScopedLock sl (listenerLock);
    listener = &newListener;
}

void SimulatedInstrument::disconnect (juce::MidiInputCallback& oldListener)
{
    const juce::ScopedLock sl (listenerLock);

    if (listener == &oldListener)
        listener = nullptr;
}

bool SimulatedInstrument::isListenedToBy (const juce::MidiInputCallback& someListener) const
{
    const juce::ScopedLock sl (listenerLock);
    return listener == &someListener;
}
