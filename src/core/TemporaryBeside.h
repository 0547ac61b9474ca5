#pragma once

#include <juce_core/juce_core.h>

#include "core/ReachedFile.h"

// The temporary files the plug-in writes beside a file before moving them over
// it: ".name_temp1a2b3c4d.ext", the name cut short where the whole would pass
// the file system's limit, as every name beside a file is (NameBeside), so
// that a target of any allowed name can be written.
namespace TemporaryBeside
{
    // A new name of that form for the target's name, drawn at random.
    juce::String drawName (const juce::String& targetName);

    // Whether the name is one that drawName could give for the target's name.
    bool isNameFor (const juce::String& targetName, const juce::String& name);

    // A temporary this old is one that a crash left: no write of the plug-in
    // takes more than moments, so no process is still writing it.
    constexpr int leftAfterSeconds = 15 * 60;

    // Removes the temporaries that this user's crashed writes left beside the
    // target: of the target, and of the names the plug-in makes beside it
    // (backups and waiting files, "<stem> ...<ext>"), those cut short under a
    // mark too, known by the first bytes they hold; nothing else, no other
    // user's, and none younger than leftAfterSeconds. Only where the target's folder may
    // be listed. That listing costs a network folder more than a write: the
    // process lists it for a target once in leftAfterSeconds, which finds
    // every such temporary at most that much later than a listing at every
    // write would. A file new beside the target takes no listing of its own:
    // its temporaries go with the target's.
    void removeLeftOnes (const ReachedFile& target);
}
