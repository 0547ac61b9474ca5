#include "core/KeptFile.h"

FileRead KeptFile::read (juce::MemoryBlock& content)
{
    const auto result = readSmallFileContent (file, content);

    if (result == FileRead::whole)
        known = content;
    else
        known.reset();

    return result;
}

bool KeptFile::writeIfChanged (const juce::MemoryBlock& bytes)
{
    if (known.has_value() && *known == bytes && existsAsFile (file))
        return true;

    if (! replaceFileContent (file, bytes))
        return false;

    known = bytes;
    return true;
}
