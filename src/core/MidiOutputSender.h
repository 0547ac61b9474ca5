#pragma once

#include <atomic>
#include <mutex>
#include <thread>

#include "core/MIDI_PORTS_Control.h"
#include "core/PluginThreads.h"
#include "core/WakeSignal.h"

// Takes what the outbox holds and hands it on; sleeps while there is nothing
// to do and the program throttle is not waiting. Its thread starts when an
// output is first opened: until then nothing can reach an output, and an
// instance that never opens one (a host's scan, a project without the
// instrument) does not pay for a thread. A plain thread: stopping it is a
// join that returns as soon as it has ended, where the framework's thread
// would be polled every 2 ms, and an instance's destruction would wait for that.
class MIDI_PORTS_Control::Sender final
{
public:
    explicit Sender (MIDI_PORTS_Control& owner) : ports (owner) {}

    // Not while another thread starts it: the port control is being destroyed.
    ~Sender()
    {
        if (! thread.joinable())
            return;

        shouldExit.store (true);
        wakeUp();
        thread.join();
    }

    void start()
    {
        const std::lock_guard<std::mutex> lock (startLock);

        if (! thread.joinable())
            thread = std::thread ([this] { run(); });
    }

    // Until the thread runs, the caller takes its place: one pass over the
    // outbox and the throttle. False, doing nothing, once the thread runs.
    bool passInsteadOfThread()
    {
        const std::lock_guard<std::mutex> lock (startLock);

        if (thread.joinable())
            return false;

        takeAndSend();
        return true;
    }

    // Any thread, after its messages are in the outbox: a system call only when
    // the sender sleeps, none while it works.
    void wake() noexcept
    {
        std::atomic_thread_fence (std::memory_order_seq_cst);

        if (asleep.load (std::memory_order_relaxed) && asleep.exchange (false))
            wakeUp();
    }

    // Wakes it whatever it is doing, for a thread that waits for it.
    void wakeNow()
    {
        asleep.store (false);
        wakeUp();
    }

    // Waits for the end of a pass of the sender over the outbox.
    void waitForPass (int milliseconds) { passDone.wait (milliseconds); }

private:
    // One pass over the outbox and the program throttle; how many messages it took.
    int takeAndSend()
    {
        const int taken = ports.outbox.takeAll ([this] (const InstrumentOutbox::Taken& message) { ports.sendTaken (message); });
        ports.sendDueThrottledPrograms();
        return taken;
    }

    void run()
    {
        juce::Thread::setCurrentThreadName ("ZT6 MIDI out");
        const PluginThreads::Scope thePluginsOwn;

        while (! shouldExit.load())
        {
            const int taken = takeAndSend();
            passDone.signal();

            asleep.store (true);
            std::atomic_thread_fence (std::memory_order_seq_cst);

            // A send always finds the sender awake or wakes it, so only the throttle's wait has an end.
            if (ports.outbox.isEmpty())
                sleepUntilWoken (ports.millisecondsUntilThrottleEnds());
            else if (taken == 0)
                std::this_thread::yield();   // a writer is still filling the head

            asleep.store (false);
        }
    }

    // One system call for the thread that wakes, and no lock: the audio thread wakes it.
    void wakeUp() noexcept { wakeSignal.post(); }

    // Until woken, or for at most `milliseconds` when that is not negative.
    void sleepUntilWoken (int milliseconds) { wakeSignal.wait (milliseconds); }

    MIDI_PORTS_Control& ports;
    std::atomic<bool> shouldExit { false };
    std::atomic<bool> asleep { false };
    WakeSignal wakeSignal;
    juce::WaitableEvent passDone;
    std::mutex startLock;   // guards thread until it is started, and passes made in its place
    std::thread thread;
};
