#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <juce_audio_processors/juce_audio_processors.h>

// Every report the plug-in makes to its host about the parameter rows passes
// here: a row's value, and the begin and end of a row's change gesture.
//
// It exists because a host may be called only on a thread it gave the
// plug-in, and the plug-in's message thread is not always one of those. On
// Linux a plug-in wrapper that finds no host loop to serve the framework's
// messages runs them on a thread of the framework's own: the VST3 wrapper
// does so while no editor window has tied it to the host's run loop, the LV2
// wrapper always. Whatever the message thread then reports (a host program's
// rows, a knob turned on the instrument, a program change from it, a gesture
// settling) would reach the host on that thread; a VST3 host that keeps state
// per thread (Ardour) crashes there.
//
// Here, and nowhere else, the thread is judged. On a thread the host gave, a
// row is reported at once. On a thread the plug-in or its framework started,
// the row is marked, and the next audio block hands the host its value as it
// stands then: both wrappers pass on a value reported off their message
// thread as that block's output. A gesture there is left out: it would begin
// off the host's thread, and no user is touching a control then.
//
// A report always carries the value the row holds when it is made, never one
// handed over earlier, so that the last value a host hears of a row is the
// one the plug-in holds: a host hands what it heard back to the plug-in.
class HostReports
{
public:
    // A row's value as the host takes it (0..1), from what the plug-in holds now.
    using ValueReader = std::function<float (int row)>;

    // The processor's own way to its listeners (the host's wrapper among them)
    // with a row's value.
    using ValueTeller = std::function<void (int row, float normalised)>;

    HostReports (juce::AudioProcessor& processor, int rows, ValueReader heldValue, ValueTeller tellListeners);

    // The plug-in's own threads and the framework's own message thread are
    // not the host's; every other thread that calls the plug-in is.
    static bool hostGaveThisThread();

    // What the host holds of the row without being told: the default it was
    // declared, or the value it set itself.
    void hostHolds (int row, float normalised);

    // The row's value changed: the host hears it.
    void rowChanged (int row);

    // Every row whose value differs from what the host holds is reported; with
    // the next block, or, on a thread the host gave, at once.
    void reportChangedRows();
    void reportChangedRowsWithNextBlock();

    // The audio callback's part, on the host's thread: hands the host the
    // value of every row that waits. Allocates nothing.
    void passWaitingValues();

    // Whether the gesture reached the host.
    bool beginGesture (int row);
    void endGesture (int row);

    // The LV2 wrapper writes each row a block tells as a message of some 72
    // bytes into the block's output, whose room its description asks to be
    // 8 KiB and which carries the block's MIDI as well; more rows than fit
    // would cut the output short. There a block tells at most this many rows,
    // and the rest follow with the next blocks. That wrapper passes a value on
    // only with a block anyway, so there no row is told at once.
    static constexpr int rowsPerLv2Block = 64;

private:
    void tellAtOnce (int row);
    void tellAndRecheck (int row);
    float tell (int row);   // returns the value told
    void waitForNextBlock (int row);
    void reportChangedRows (bool atOnce);
    bool tellsAtOnceHere() const;
    bool isLv2() const;

    juce::AudioProcessor& processor;
    const ValueReader heldValue;
    const ValueTeller tellListeners;
    const int rowCount;

    // Per row, what the host holds and whether the row waits for a block;
    // anyWaiting spares the block a look at every row when none does.
    std::unique_ptr<std::atomic<float>[]> hostValue;
    std::unique_ptr<std::atomic<bool>[]> waiting;
    std::atomic<bool> anyWaiting { false };
    int firstRowToLook = 0;   // the audio callback's: where a block capped by rowsPerLv2Block stopped

    JUCE_DECLARE_NON_COPYABLE (HostReports)
};
