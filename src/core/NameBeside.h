#pragma once

#include <optional>

#include <juce_core/juce_core.h>

// The names the plug-in makes beside a file from the file's own name (the
// writers' lock, temporaries, backups, waiting files) fit wherever the
// file's name fits, and no two files share one, by chance or by the shape of
// their names. Every writer of the file (another user's plug-in too) makes
// the same name for it.
//
// A name made whole is "<before><file name><after>" or
// "<before><stem><middle><extension>". One that would pass the longest name
// the usual file systems take (255 bytes) is marked: the part taken from the
// file's name is cut short, between whole characters, and "~" and 32 hex
// digits (128 bits of the SHA-256 of the whole file name) follow it. So is
// one that could be taken for a marked name: one that holds "~" and 32 hex
// digits anywhere. Hence a whole name holds no mark and a marked one does,
// and the last mark in a marked name is its file's, since what follows it
// holds none: two files share a marked name only where their hashes are
// alike.
namespace NameBeside
{
    // The longest file name, in bytes, that the usual file systems take.
    constexpr size_t longestName = 255;

    // An extension longer than this goes into the part cut short, in a name
    // that is marked: after the mark, it could hold one of its own.
    constexpr size_t longestKeptExtension = 16;

    // "<before><file name><after>", around the whole name (".Lib.zt6arrlib.lock").
    juce::String around (const juce::String& fileName, const juce::String& before, const juce::String& after);

    // "<before><stem><middle><extension>", inside it ("Lib backup.zt6arrlib").
    juce::String within (const juce::String& fileName, const juce::String& before, const juce::String& middle);

    // A marked name as made: what it holds of the name it was made from,
    // before its mark (its last), and what follows the mark; none for a name
    // not marked.
    struct MarkedParts
    {
        juce::String before, after;
    };

    std::optional<MarkedParts> partsOf (const juce::String& name);
}
