#pragma once

#include <juce_core/juce_core.h>

// The temporary files the plug-in writes beside a file before moving them over
// it: ".name_temp1a2b3c4d.ext", the name cut short where the whole would pass
// the file system's limit, so that a target of any allowed name can be written.
namespace TemporaryBeside
{
    // A new name of that form beside the target, drawn at random.
    juce::File drawName (const juce::File& target);

    // Whether the name is one that drawName could give for the target.
    bool isNameFor (const juce::File& target, const juce::String& name);

    // A temporary this old is one that a crash left: no write of the plug-in
    // takes more than moments, so no process is still writing it.
    constexpr int leftAfterSeconds = 15 * 60;

    // Removes the plug-in's temporaries of the target that a crashed write left
    // beside it; nothing else, and none younger than leftAfterSeconds.
    void removeLeftOnes (const juce::File& target);
}
