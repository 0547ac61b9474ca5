#pragma once

#include <juce_core/juce_core.h>

// A file kept aside before the plug-in puts in its place what did not come
// from it: "<name> backup<ext>" beside it ("Lib backup.zt6arrlib"), numbered
// "(2)", "(3)"... when anything at all stands at that name (a file, a folder,
// a link, one that leads nowhere too), so an earlier backup is never replaced.
// A path that is a symbolic link is followed first: what is kept aside is the
// file the link names, beside it, and the link stays a link. Only a plain
// file is kept aside: a loop of links, a link another user could have
// planted (see fileBehindLinks), and a device, a pipe, a socket or a
// folder at the path or where its links lead, are left as they stand, and
// nothing is kept. Each returns the backup, or no file when none could be
// made.
namespace KeptAside
{
    // The highest number a name is given: a folder holding this many of one
    // file's backups is past reason.
    constexpr int lastNumber = 10000;

    // The name copyAs gives beside the file with this label and number (from 1).
    juce::String nameFor (const juce::File& file, const juce::String& label, int number);

    // A copy of the file's content, read before: the file stays in place
    // until its replacement is written whole.
    juce::File copy (const juce::File& file, const juce::MemoryBlock& content);

    // The same, as "<name><label><ext>" beside the file, numbered alike: what
    // the plug-in keeps there for another reason than a backup.
    juce::File copyAs (const juce::File& file, const juce::String& label, const juce::MemoryBlock& content);

    // The file itself, for one whose content could not be read.
    juce::File move (const juce::File& file);

    // Another file, moved to the backup's name of this one.
    juce::File moveAs (const juce::File& other, const juce::File& file);

    // Moves a file whose content could not be read out of the way of a write
    // that did not come from it; whether the write may go ahead (the file was
    // kept aside, or is no longer there). Never for a loop of links, nor for
    // what is not a plain file, at the path or where its links lead.
    bool clearForReplacement (const juce::File& file);

    // Puts a file moved aside back in its place, when nothing took it meanwhile.
    bool moveBack (const juce::File& backup, const juce::File& file);

    // Whether a name is one that copyAs could give beside the file with this
    // label (the file's links already followed).
    bool isNameFor (const juce::File& file, const juce::String& label, const juce::String& name);
}
