#pragma once

#include <juce_core/juce_core.h>

#include "core/FileProblem.h"

// Why a file the user reads or writes through the plug-in (the library, a
// bank, a preset) could not be read or written, in the same words on every
// page: the one table of causes, and the sentences that name the file and
// its cause. A cause names the file that stood in the way where that is not
// the file itself (the lock's).
namespace FileMessages
{
    // Why a file could not be read: the clause after "could not be read: ".
    juce::String whyNotRead (FileProblem problem);

    // Why a file could not be written: the clause after "could not be
    // written: ", which names the file's lock where that is the cause.
    juce::String whyNotWritten (FileProblem problem, const juce::String& fileName);

    // "<file> could not be read: <why>." ("was not opened" where the way to it
    // could have been planted: nothing of it was read).
    juce::String notRead (const juce::String& fileName, FileProblem problem);

    // "<file> could not be written: <why>."
    juce::String notWritten (const juce::String& fileName, FileProblem problem);

    // A file read whole that holds nothing the page takes: "<file> is not a <kind> file."
    juce::String notOfItsKind (const juce::String& fileName, const juce::String& kind);
}
