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

    // Removes the plug-in's temporaries of the target that a crashed write left
    // beside it; nothing else, and none younger than leftAfterSeconds. Only
    // where the target's folder may be listed. That listing costs a network
    // folder more than a write: the process lists it for a target once in
    // leftAfterSeconds, which finds every such temporary at most that much
    // later than a listing at every write would.
    void removeLeftOnes (const ReachedFile& target);
}
