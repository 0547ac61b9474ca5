#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <juce_audio_processors/juce_audio_processors.h>

// Every report the plug-in makes to its host about the parameter rows passes
// here: a row's new value, and the begin and end of a row's change gesture.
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
// report goes to the host at once, as the framework passes it on. On a thread
// the plug-in or its framework started, a value waits for the next audio
// block, whose callback hands it to the host: both wrappers pass on a value
// reported off their message thread as that block's output. A gesture there
// is left out: it would begin off the host's thread, and no user is touching
// a control then.
class HostReports
{
public:
    // `tellListeners` is the processor's own way to its listeners (the host's
    // wrapper among them) with a row's new value.
    using ValueTeller = std::function<void (int row, float normalised)>;

    HostReports (juce::AudioProcessor& processor, int rows, ValueTeller tellListeners);

    // Every thread the plug-in or its framework starts is a juce::Thread (the
    // framework's own message thread, a MIDI input's); the host's are not.
    static bool hostGaveThisThread();

    // A row's new normalised value.
    void valueChanged (int row, float normalised);

    // A row's value that the host is to hear with the next audio block, from
    // whatever thread: what the instance holds before the host listens.
    void reportWithNextBlock (int row, float normalised);

    // The audio callback's part, on the host's thread: hands the host every
    // value that waited, the last of each row. Allocates nothing.
    void passWaitingValues();

    // Whether the gesture reached the host.
    bool beginGesture (int row);
    void endGesture (int row);

private:
    juce::AudioProcessor& processor;
    const ValueTeller tellListeners;
    const int rowCount;

    // Per row, the value waiting for a block and whether one waits; anyWaiting
    // spares the block a look at every row when none does.
    std::unique_ptr<std::atomic<float>[]> waitingValue;
    std::unique_ptr<std::atomic<bool>[]> waiting;
    std::atomic<bool> anyWaiting { false };

    JUCE_DECLARE_NON_COPYABLE (HostReports)
};
