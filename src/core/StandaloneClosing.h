#pragma once

// The Standalone's window, closed, ends the program, and with it what the
// library pages changed that is in no file (ChangesInNoFile). Before that,
// the user is asked whether to keep the window open, to SAVE those changes
// elsewhere from the LIBRARY page, or to end anyway; first, the writes
// that failed are tried once more. A signal ends the
// program without asking (StandaloneEnding). Message thread only.
namespace StandaloneClosing
{
    // Whether the window's close may end the program now.
    bool mayEnd();
}
