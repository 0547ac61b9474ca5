#include "core/KeptFile.h"
#include "core/KeptAside.h"
#include "core/SameBytes.h"

FileRead KeptFile::read (juce::MemoryBlock& content)
{
    const auto result = readSmallFileContent (file, content, largestFile);

    if (result == FileRead::whole)
        known = content;
    else
        known.reset();

    untaken = result == FileRead::incomplete;
    refused.reset();
    return result;
}

void KeptFile::refuseContent (const juce::MemoryBlock& content)
{
    known.reset();
    untaken = true;
    refused = content;
}

void KeptFile::standIn (const juce::MemoryBlock& bytes)
{
    if (untaken)
        known = bytes;
}

bool KeptFile::writeIfChanged (const juce::MemoryBlock& bytes)
{
    if (known.has_value() && sameBytes (*known, bytes) && existsAsFile (file))
        return true;

    return write (bytes);
}

bool KeptFile::write (const juce::MemoryBlock& bytes)
{
    if (untaken)
    {
        const bool keptAside = refused.has_value() ? KeptAside::copy (file, *refused) != juce::File()
                                                   : KeptAside::clearForReplacement (file);

        if (! keptAside)
            return false;

        untaken = false;
        refused.reset();
    }

    if (! replaceFileContent (file, bytes))
        return false;

    known = bytes;
    return true;
}
