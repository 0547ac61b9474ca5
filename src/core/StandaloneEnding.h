#pragma once

// A Standalone ends on the signals a desktop's logout, a closed terminal or a
// Ctrl-C send (SIGTERM, SIGHUP, SIGINT) as it ends when its window is closed:
// the application is asked to quit on the message thread, so every file an
// instance writes at its end is written. Unlike the window's close, a signal
// asks nothing (StandaloneClosing): no one may be there to answer. Should that ending hang, or a second
// such signal come, the process ends at once by the first signal. A signal
// the program was started with ignored (nohup) stays ignored.
namespace StandaloneEnding
{
    // How long the ending may take from the first signal: several times what
    // writing an instance's files and letting go of its window and ports takes
    // on a loaded machine (under two seconds for a build with the sanitizers),
    // so that only an ending that hangs is cut short.
    constexpr unsigned graceSeconds = 10;

    // Once per process, in a Standalone application on its message thread.
    void endOnSignalsAsOnClose();

    // The part below the message loop: the first ending signal writes one byte
    // to wakeDescriptor (which must not block) and gives the ending its grace;
    // a second ending signal, or the grace running out, ends the process.
    // A signal ignored when the program started, or when this is called,
    // stays ignored.
    void catchEndingSignals (int wakeDescriptor, unsigned grace);
}
