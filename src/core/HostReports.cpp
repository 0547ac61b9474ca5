#include "core/HostReports.h"
#include "core/PluginThreads.h"

HostReports::HostReports (juce::AudioProcessor& p, int rows, ValueReader reader, ValueTeller teller)
    : processor (p),
      heldValue (std::move (reader)),
      tellListeners (std::move (teller)),
      rowCount (rows),
      hostValue (new std::atomic<float>[(size_t) rows]()),
      waiting (new std::atomic<bool>[(size_t) rows]())
{
}

// Cheap on the host's audio thread: no lock and no allocation. Only the
// message thread, which the framework may have started, asks the framework
// whether the thread is its own (which allocates a record the first time a
// thread asks).
bool HostReports::hostGaveThisThread()
{
    if (PluginThreads::isCurrentThreadOne())
        return false;

    if (PluginThreads::isMessageThread())
        return juce::Thread::getCurrentThread() == nullptr;

    return true;
}

void HostReports::hostHolds (int row, float normalised)
{
    if (juce::isPositiveAndBelow (row, rowCount))
        hostValue[(size_t) row].store (normalised, std::memory_order_relaxed);
}

bool HostReports::isLv2() const
{
    return processor.wrapperType == juce::AudioProcessor::wrapperType_LV2;
}

bool HostReports::tellsAtOnceHere() const
{
    return ! isLv2() && hostGaveThisThread();
}

void HostReports::rowChanged (int row)
{
    if (! juce::isPositiveAndBelow (row, rowCount))
        return;

    if (tellsAtOnceHere())
        tellAtOnce (row);
    else
        waitForNextBlock (row);
}

// The row's mark goes before its value is read: a value stored meanwhile on
// another thread, which marks the row after storing, is told by the block.
// A plain store could wait in the processor's store buffer while the value is
// read, and then wipe a mark set in between: the exchange cannot be passed.
void HostReports::tellAtOnce (int row)
{
    waiting[(size_t) row].exchange (false, std::memory_order_seq_cst);
    tellAndRecheck (row);
}

// Between its read and its telling this thread may be held up while the row
// changes and another thread (a report at once, or a block) tells the newer
// value: the older would reach the host last. So the row is read again once
// told, and marked again if it changed: the next block tells the host what
// the plug-in holds. The fence keeps the read from going ahead of the telling.
void HostReports::tellAndRecheck (int row)
{
    const auto told = tell (row);

    std::atomic_thread_fence (std::memory_order_seq_cst);

    if (heldValue (row) != told)
        waitForNextBlock (row);
}

float HostReports::tell (int row)
{
    const auto value = heldValue (row);
    hostValue[(size_t) row].store (value, std::memory_order_relaxed);
    tellListeners (row, value);
    return value;
}

void HostReports::waitForNextBlock (int row)
{
    waiting[(size_t) row].store (true, std::memory_order_release);
    anyWaiting.store (true, std::memory_order_release);
}

void HostReports::reportChangedRows()              { reportChangedRows (tellsAtOnceHere()); }
void HostReports::reportChangedRowsWithNextBlock() { reportChangedRows (false); }

void HostReports::reportChangedRows (bool atOnce)
{
    for (int row = 0; row < rowCount; ++row)
    {
        if (heldValue (row) == hostValue[(size_t) row].load (std::memory_order_relaxed))
            continue;

        if (atOnce)
            tellAtOnce (row);
        else
            waitForNextBlock (row);
    }
}

void HostReports::passWaitingValues()
{
    if (! anyWaiting.exchange (false, std::memory_order_acquire))
        return;

    const int mostRows = isLv2() ? rowsPerLv2Block : rowCount;
    int told = 0;

    for (int looked = 0; looked < rowCount; ++looked)
    {
        const int row = (firstRowToLook + looked) % rowCount;

        if (! waiting[(size_t) row].load (std::memory_order_acquire))
            continue;

        if (told == mostRows)
        {
            firstRowToLook = row;
            anyWaiting.store (true, std::memory_order_release);
            return;
        }

        if (waiting[(size_t) row].exchange (false, std::memory_order_seq_cst))
        {
            tellAndRecheck (row);
            ++told;
        }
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
