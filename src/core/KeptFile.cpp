#include "core/KeptFile.h"
#include "core/KeptAside.h"
#include "core/SameBytes.h"

FileRead KeptFile::read (juce::MemoryBlock& content, juce::int64 largest)
{
    const auto result = readSmallFileContent (file, content, largest);

    if (result == FileRead::whole)
        known = content;
    else
        known.reset();

    unread = result == FileRead::incomplete;
    return result;
}

void KeptFile::standIn (const juce::MemoryBlock& bytes)
{
    if (unread)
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
    if (unread)
    {
        if (! KeptAside::clearForReplacement (file))
            return false;

        unread = false;
    }

    if (! replaceFileContent (file, bytes))
        return false;

    known = bytes;
    return true;
}
