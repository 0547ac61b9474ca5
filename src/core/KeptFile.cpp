#include "core/KeptFile.h"
#include "core/KeptAside.h"
#include "core/SameBytes.h"

#include <sys/stat.h>

std::optional<KeptFile::Identity> KeptFile::identityOf (const juce::File& path)
{
    struct stat info;

    if (::stat (path.getFullPathName().toRawUTF8(), &info) != 0)
        return {};

    return Identity { info.st_dev, info.st_ino };
}

FileRead KeptFile::read (juce::MemoryBlock& content)
{
    readIdentity = identityOf (file);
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
    // A file put in the place of the one read was not this instance's to keep.
    if (untaken && ! (identityOf (file) == readIdentity))
    {
        untaken = false;
        refused.reset();
    }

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
