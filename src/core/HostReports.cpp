#include "core/HostReports.h"

HostReports::HostReports (juce::AudioProcessor& p, int rows, ValueTeller teller)
    : processor (p),
      tellListeners (std::move (teller)),
      rowCount (rows),
      waitingValue (new std::atomic<float>[(size_t) rows]()),
      waiting (new std::atomic<bool>[(size_t) rows]())
{
}

bool HostReports::hostGaveThisThread()
{
    return juce::Thread::getCurrentThread() == nullptr;
}

void HostReports::valueChanged (int row, float normalised)
{
    if (! hostGaveThisThread())
    {
        reportWithNextBlock (row, normalised);
        return;
    }

    tellListeners (row, normalised);
}

void HostReports::reportWithNextBlock (int row, float normalised)
{
    if (! juce::isPositiveAndBelow (row, rowCount))
        return;

    waitingValue[(size_t) row].store (normalised, std::memory_order_relaxed);
    waiting[(size_t) row].store (true, std::memory_order_release);
    anyWaiting.store (true, std::memory_order_release);
}

void HostReports::passWaitingValues()
{
    if (! anyWaiting.exchange (false, std::memory_order_acquire))
        return;

    for (int row = 0; row < rowCount; ++row)
    {
        if (! waiting[(size_t) row].exchange (false, std::memory_order_acquire))
            continue;

        tellListeners (row, waitingValue[(size_t) row].load (std::memory_order_relaxed));
    }
}

bool HostReports::beginGesture (int row)
{
    if (! hostGaveThisThread())
        return false;

    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    processor.beginParameterChangeGesture (row);
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
    return true;
}

void HostReports::endGesture (int row)
{
    if (! hostGaveThisThread())
        return;

    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    processor.endParameterChangeGesture (row);
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
}
