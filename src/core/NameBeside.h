#pragma once

#include <juce_core/juce_core.h>

// The names the plug-in makes beside a file from the file's own name (the
// writers' lock, temporaries, backups, kept lists, a write's journal) fit
// wherever the file's name fits: a name of the longest the usual file systems
// take (255 bytes) is made whole, as it always was; where that would pass it,
// the part taken from the file's name is cut short, between whole
// characters, and "~" and a hash of the whole file name follow it, so that
// two long names that begin alike share no lock, journal or lists. Every
// writer of the file (another user's plug-in too) makes the same name for it.
namespace NameBeside
{
    // The longest file name, in bytes, that the usual file systems take.
    constexpr size_t longestName = 255;

    // An extension longer than this goes into the part cut short, in a name
    // that must be cut: kept whole, it could leave no room for the rest.
    constexpr size_t longestKeptExtension = 16;

    // "<before><file name><after>", around the whole name (".Lib.zt6arrlib.lock").
    juce::String around (const juce::String& fileName, const juce::String& before, const juce::String& after);

    // "<before><stem><middle><extension>", inside it ("Lib backup.zt6arrlib").
    juce::String within (const juce::String& fileName, const juce::String& before, const juce::String& middle);
}
