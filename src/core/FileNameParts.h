#pragma once

#include <juce_core/juce_core.h>

// A file name's stem and extension, as the framework's File splits them: the
// extension starts at the last dot, unless that dot begins the name.
namespace FileNameParts
{
    inline juce::String stemOf (const juce::String& fileName)
    {
        const auto dot = fileName.lastIndexOfChar ('.');
        return dot > 0 ? fileName.substring (0, dot) : fileName;
    }

    inline juce::String extensionOf (const juce::String& fileName)
    {
        const auto dot = fileName.lastIndexOfChar ('.');
        return dot > 0 ? fileName.substring (dot) : juce::String();
    }
}
