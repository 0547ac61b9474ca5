#pragma once

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include <juce_core/juce_core.h>

// A named pipe made in a test, and a watch over it while the object lives: a
// reader that opens it and waits for a writer would block the test for good,
// so after a second the watch opens the pipe's writing end once and closes it,
// which ends the wait. `fired()` then tells the test that something blocked.
class PipeWatchdog
{
public:
    explicit PipeWatchdog (const juce::File& pipePath) : pipe (pipePath)
    {
        made = ::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600) == 0;
        watch = std::thread ([this] { watchOver(); });
    }

    ~PipeWatchdog()
    {
        {
            std::lock_guard<std::mutex> lock (mutex);
            over = true;
        }

        woken.notify_all();
        watch.join();
    }

    bool madeThePipe() const noexcept { return made; }
    bool fired() const noexcept       { return hasFired.load(); }

private:
    void watchOver()
    {
        std::unique_lock<std::mutex> lock (mutex);

        while (! woken.wait_for (lock, std::chrono::seconds (1), [this] { return over; }))
        {
            // Without a reader waiting, this open fails at once and nothing happens.
            const int end = ::open (pipe.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK);

            if (end >= 0)
            {
                hasFired = true;
                ::close (end);
            }
        }
    }

    const juce::File pipe;
    bool made = false;
    std::atomic<bool> hasFired { false };
    std::mutex mutex;
    std::condition_variable woken;
    bool over = false;
    std::thread watch;
};
