/*
 * Helpers a test running as root uses to build a shared folder with chosen owners and modes, and
 * to read back what ended up in it. stateOf lists every entry with its content and write time,
 * sorted so that two listings compare as equal regardless of directory order; filesHolding
 * searches each plain file's raw bytes.
 */
#include "support/SharedFolderSetUp.h"
#include "support/FileState.h"

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

bool SharedFolderSetUp::folderOf (const juce::File& folder, uid_t user, gid_t group, mode_t mode)
{
    // Each step runs only if the one before succeeded: created, given to the user and group, and
    // only then given its mode.
    return folder.createDirectory() && give (folder, user, group) && ::chmod (folder.getFullPathName().toRawUTF8(), mode) == 0;
}

bool SharedFolderSetUp::give (const juce::File& file, uid_t user, gid_t group)
{
    return ::lchown (file.getFullPathName().toRawUTF8(), user, group) == 0;
}

bool SharedFolderSetUp::link (const juce::File& named, const juce::File& at, uid_t user, gid_t group)
{
    // The link's own owner is set afterwards, through the lchown in give().
    return ::symlink (named.getFullPathName().toRawUTF8(), at.getFullPathName().toRawUTF8()) == 0 && give (at, user, group);
}

juce::StringArray SharedFolderSetUp::stateOf (const juce::File& folder)
{
    juce::StringArray state;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
    {
        const auto file = FileState::of (entry.getFile());
        // One line per entry: name, content text and write time in ISO 8601 with milliseconds.
        state.add (entry.getFile().getFileName() + " " + file.bytes.toString() + " " + file.modified.toISO8601 (true));
    }

    // A case-sensitive sort makes the order independent of how the directory is read.
    state.sort (false);
    return state;
}

namespace
{
    bool holds (const juce::MemoryBlock& bytes, const juce::String& text)
    {
        const auto* begin = static_cast<const char*> (bytes.getData());
        const auto* end = begin + bytes.getSize();
        const auto* wanted = text.toRawUTF8();
        // A plain byte search, with no regard to character boundaries; an empty text matches every
        // file that has any bytes.
        return std::search (begin, end, wanted, wanted + text.getNumBytesAsUTF8()) != end;
    }
}

juce::StringArray SharedFolderSetUp::filesHolding (const juce::File& folder, const juce::String& text)
{
    juce::StringArray holding;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFiles))
    {
        struct stat info;
        juce::MemoryBlock bytes;
        const auto file = entry.getFile();

        // lstat rules out links, which the iterator may list as files, and anything else that is
        // not a regular file; an unreadable file is left out too.
        if (::lstat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode)
             && file.loadFileAsData (bytes) && holds (bytes, text))
            holding.add (file.getFileName());
    }

    return holding;
}
