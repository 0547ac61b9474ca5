#pragma once

#include <juce_core/juce_core.h>

#include "core/FileProblem.h"
#include "core/ReachedFile.h"

// A file backed up before the plug-in puts in its place what did not come
// from it: "<name> backup<ext>" beside it ("Lib backup.zt6arrlib"), numbered
// "(2)", "(3)"... when anything at all stands at that name (a file, a folder,
// a link, one that leads nowhere too), so an earlier backup is never replaced.
// The file is the one its reach found, links followed: what is backed up is
// the file a link names, beside it, and the link stays a link. Only a plain
// file is backed up: a device, a pipe, a socket or a folder is left as it
// stands, and no backup is made. Each tells the backup, or why none could be
// made.
namespace Backup
{
    struct Made
    {
        juce::File backup;                          // none when none was made
        FileProblem problem = FileProblem::none;    // why not

        explicit operator bool() const noexcept { return backup != juce::File(); }
    };

    // The file's content, read before, written as its backup: the file stays in place
    // until its replacement is written whole.
    Made write (const ReachedFile& file, const juce::MemoryBlock& content);

    // The file itself, for one whose content could not be read.
    Made move (const ReachedFile& file);

    // Moves a file whose content could not be read out of the way of a write
    // that did not come from it. The write may go ahead where nothing stands
    // in its way (no problem): the file was backed up, or is not there.
    // Never for what is not a plain file.
    Made clearForReplacement (const ReachedFile& file);

    // Puts a file moved aside (beside it) back in its place, when nothing took it meanwhile.
    bool moveBack (const juce::File& backup, const ReachedFile& file);
}
