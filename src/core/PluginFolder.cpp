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
namespace
{
    // A hidden name beside the target that no file has yet: ".name_temp1a2b3c4d.ext".
    // Instances write from several threads at once, and the framework's shared
    // generator is not safe for that, so each thread draws from its own.
    juce::File temporaryBeside (const juce::File& target)
    {
        thread_local juce::Random generator;
        const auto random = juce::String::toHexString (generator.nextInt());
        return target.getSiblingFile ("." + target.getFileNameWithoutExtension() + "_temp" + random
                                      + target.getFileExtension());
    }

    bool writeAll (int descriptor, const void* data, size_t numBytes)
    {
        const auto* bytes = static_cast<const char*> (data);
        size_t done = 0;

        while (done < numBytes)
        {
            const auto written = ::write (descriptor, bytes + done, numBytes - done);

            if (written < 0 && errno == EINTR)
                continue;

            if (written <= 0)
                return false;

            done += (size_t) written;
        }

        return true;
    }

    // Creates a temporary file beside the target, creating the folder when it
    // is missing; -1 when none can be made.
    int createTemporaryBeside (const juce::File& target, juce::File& temporary)
    {
        constexpr int attempts = 100;
        bool folderMade = false;

        for (int i = 0; i < attempts; ++i)
        {
            temporary = temporaryBeside (target);
            const int descriptor = ::open (temporary.getFullPathName().toRawUTF8(),
                                           O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);

            if (descriptor >= 0)
                return descriptor;

            if (errno == ENOENT && ! folderMade)
            {
                folderMade = true;

                if (target.getParentDirectory().createDirectory())
                    continue;

                return -1;
            }

            if (errno != EEXIST && errno != EINTR)
                return -1;
        }

        return -1;
    }
}

// Five system calls when all goes well: create, write, flush to the disk,
// close, move. A folder in the target's place makes the move fail, which
// leaves the folder as it is.
bool replaceFileContent (const juce::File& target, const void* data, size_t numBytes)
{
    juce::File temporary;
    const int descriptor = createTemporaryBeside (target, temporary);

    if (descriptor < 0)
        return false;

    // Flushed to the disk before the move, so that a crash right after the
    // move cannot leave an empty file in the old one's place.
    const bool written = writeAll (descriptor, data, numBytes) && ::fsync (descriptor) == 0;
    const bool closed = ::close (descriptor) == 0;
    const auto temporaryPath = temporary.getFullPathName();

    if (written && closed && ::rename (temporaryPath.toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0)
        return true;

    ::unlink (temporaryPath.toRawUTF8());
    return false;
}

bool replaceFileContentIfChanged (const juce::File& target, const juce::MemoryBlock& bytes)
{
    juce::MemoryBlock current;

    if (readFileContent (target, current, (juce::int64) bytes.getSize()) == FileRead::whole && current == bytes)
        return true;

    return replaceFileContent (target, bytes);
}
