#pragma once

#include <juce_core/juce_core.h>

#include "core/FileContent.h"

// Why a file the user reads or writes through the plug-in (the library, a
// bank, a preset) could not be read or written, in the same words on every
// page: the one table of causes, and the sentences that name the file and
// its cause. A cause names the file that stood in the way where that is not
// the file itself (the lock's).
namespace FileMessages
{
    // A file's name, or a path, as every message tells it: whole where it is
    // short; a longer one keeps its start and its end (where its kind shows)
    // around an ellipsis, so that the dialog's lines show the whole message,
    // what it says of the file to the last word, however long the name.
    juce::String told (const juce::String& nameOrPath);

    // Why a file could not be read: the clause after "could not be read: ".
    juce::String whyNotRead (FileProblem problem);

    // Why a file could not be written: the clause after "could not be
    // written: ", which names the file beside it that stood in the way (its
    // lock) where that is the cause, as `inTheWay` tells it (nameBeside).
    juce::String whyNotWritten (FileProblem problem, const juce::String& inTheWay);

    // The lock beside the file shown that a write of it met, as a message
    // names it: by its name where it stands beside that file, by its whole
    // path where it stands elsewhere (beside the file a link names); the
    // name of the lock beside the file shown where none was met.
    juce::String nameBeside (const juce::File& shown, const juce::File& inTheWay);

    // "<file> could not be read: <why>." ("was not opened" where the way to it
    // could have been planted: nothing of it was read).
    juce::String notRead (const juce::String& fileName, FileProblem problem);

    // "<file> could not be written: <why>."
    juce::String notWritten (const juce::File& file, const FileWritten& written);

    // A file read whole that holds nothing the page takes: "<file> is not a <kind> file."
    juce::String notOfItsKind (const juce::String& fileName, const juce::String& kind);

    // A file of another kind was to be saved over the library the LIBRARY
    // page keeps: nothing was written.
    juce::String notSavedOverTheLibrary (const juce::String& fileName, const juce::String& kind);
}
