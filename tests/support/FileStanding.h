#pragma once

#include <sys/stat.h>

#include <juce_core/juce_core.h>

// A file's rights, owner and group, and what it holds (as far as this
// process may read it), in one line: equal lines show that nothing opened
// the file up to others or wrote it in between.
inline juce::String standingOf (const juce::File& file)
{
    struct stat info {};

    if (::lstat (file.getFullPathName().toRawUTF8(), &info) != 0)
        return "nothing";

    juce::MemoryBlock bytes;
    const auto held = file.loadFileAsData (bytes) ? "\"" + bytes.toString() + "\"" : juce::String ("unread");
    return juce::String::formatted ("mode %04o owner %u group %u, %lld bytes ", (unsigned) (info.st_mode & 07777),
                                    (unsigned) info.st_uid, (unsigned) info.st_gid, (long long) info.st_size)
         + held;
}
