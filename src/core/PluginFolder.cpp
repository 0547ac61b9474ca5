#include "core/PluginFolder.h"
#include "core/ApplicationDataFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

juce::File pluginFolder()
{
    return applicationDataFolder().getSiblingFile ("Velmar ZT6");
}

juce::File pluginFolderFile (const juce::String& fileName)
{
    return pluginFolder().getChildFile (fileName);
}

bool existsAsFile (const juce::File& file)
{
    struct stat info;
    return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 && ! S_ISDIR (info.st_mode);
}

//==============================================================================
// Opened without waiting, so that a pipe in the file's place is found out by
// the look at it rather than blocking the open.
OpenedFile::OpenedFile (const juce::File& file)
{
    const int opened = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);

    if (opened < 0)
    {
        notAFile = errno == ENOENT || errno == ENOTDIR;
        return;
    }

    struct stat info;
    const bool looked = ::fstat (opened, &info) == 0;

    if (looked && S_ISREG (info.st_mode))
    {
        descriptor = opened;
        length = (juce::int64) info.st_size;
        return;
    }

    notAFile = looked && S_ISDIR (info.st_mode);
    ::close (opened);
}

OpenedFile::~OpenedFile()
{
    if (descriptor >= 0)
        ::close (descriptor);
}

size_t OpenedFile::read (void* destination, size_t count)
{
    auto* bytes = static_cast<char*> (destination);
    size_t done = 0;

    while (descriptor >= 0 && done < count)
    {
        const auto got = ::read (descriptor, bytes + done, count - done);

        if (got < 0 && errno == EINTR)
            continue;

        if (got <= 0)
            break;

        done += (size_t) got;
    }

    return done;
}

//==============================================================================
bool replaceFileContent (const juce::File& target, const void* data, size_t numBytes)
{
    if (target.isDirectory() || ! target.getParentDirectory().createDirectory())
        return false;

    juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);

    {
        // Written straight into the temporary file: the framework's own
        // replace would go through a second temporary file.
        juce::FileOutputStream out (temporary.getFile());

        if (out.failedToOpen() || (numBytes > 0 && ! out.write (data, numBytes)))
            return false;

        out.flush();

        if (out.getStatus().failed())
            return false;
    }

    return temporary.overwriteTargetFileWithTemporary();
}

bool replaceFileContentIfChanged (const juce::File& target, const juce::MemoryBlock& bytes)
{
    juce::MemoryBlock current;

    if (readFileContent (target, current, (juce::int64) bytes.getSize()) == FileRead::whole && current == bytes)
        return true;

    return replaceFileContent (target, bytes);
}
