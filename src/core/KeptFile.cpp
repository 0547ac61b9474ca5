/*
 * Reads a small file, remembers the bytes it last read whole or wrote, and skips a write of those
 * same bytes while the file exists. When a read comes back incomplete, or whole but rejected by
 * the caller's check, the file is marked untaken and a descriptor to it stays held. The first
 * write after that keeps the old content aside, unless the held descriptor shows that another file
 * now stands at the path. standIn lets an untaken file count as holding given bytes, so a write of
 * those same bytes leaves it untouched.
 */
#include "core/KeptFile.h"
#include "core/KeptAside.h"
#include "core/SameBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void KeptFile::HeldFile::hold (const juce::File& path)
{
    // Any descriptor held from an earlier read is closed first, so it is not leaked.
    release();

   #ifdef O_PATH
    // Opens neither a device nor a pipe, and holds a file the user may not read.
    constexpr int how = O_PATH;
   #else
    constexpr int how = O_RDONLY | O_NONBLOCK | O_NOCTTY;
   #endif
    // If the open fails, the descriptor stays -1, and standsAt then treats the path as unchanged.
    descriptor = ::open (path.getFullPathName().toRawUTF8(), how | O_CLOEXEC);
}

void KeptFile::HeldFile::release()
{
    if (descriptor >= 0)
        ::close (descriptor);

    descriptor = -1;
}

bool KeptFile::HeldFile::standsAt (const juce::File& path) const
{
    // Without a held descriptor there is nothing to compare, so the path counts as still naming
    // the file that was read.
    if (descriptor < 0)
        return true;

    struct stat held, there;
    // The same device and inode mean the same file. A stat that fails, for example because the
    // file was deleted, counts as a replacement.
    return ::fstat (descriptor, &held) == 0 && ::stat (path.getFullPathName().toRawUTF8(), &there) == 0
        && held.st_dev == there.st_dev && held.st_ino == there.st_ino;
}

FileRead KeptFile::read (juce::MemoryBlock& content, const ContentCheck& takes)
{
    // The file is held before it is read, so the descriptor names the very file whose content
    // comes back.
    readFile.hold (file);
    const auto result = readSmallFileContent (file, content, largestFile);
    refused.reset();

    // Only whole content can be refused. A null check accepts everything.
    if (result == FileRead::whole && takes != nullptr && ! takes (content))
        refused = content;

    if (result == FileRead::whole && ! refused.has_value())
        known = content;
    else
        known.reset();

    // An untaken file is one this instance did not use. Its content is kept aside on the first
    // write rather than silently overwritten.
    untaken = result == FileRead::incomplete || refused.has_value();

    if (! untaken)
        readFile.release();

    return result;
}

void KeptFile::standIn (const juce::MemoryBlock& bytes)
{
    // Example: after an incomplete read, standIn(defaults) followed by writeIfChanged(defaults)
    // returns true and leaves the unread file as it is.
    if (untaken)
        known = bytes;
}

bool KeptFile::writeIfChanged (const juce::MemoryBlock& bytes)
{
    // The existsAsFile check means a file deleted meanwhile is written again, even when the bytes
    // are unchanged.
    if (known.has_value() && sameBytes (*known, bytes) && existsAsFile (file))
        return true;

    return write (bytes);
}

void KeptFile::forgetUntaken()
{
    untaken = false;
    refused.reset();
    readFile.release();
}

bool KeptFile::write (const juce::MemoryBlock& bytes)
{
    // A file put in the place of the one read was not this instance's to keep.
    if (untaken && ! readFile.standsAt (file))
        forgetUntaken();

    if (untaken)
    {
        // Refused content is copied aside from memory. After an incomplete read, the file itself
        // is cleared for replacement. If either step fails, untaken stays set, so the next write
        // tries again.
        const bool keptAside = refused.has_value() ? KeptAside::copy (file, *refused) != juce::File()
                                                   : KeptAside::clearForReplacement (file);

        if (! keptAside)
            return false;

        forgetUntaken();
    }

    if (! replaceFileContent (file, bytes))
        return false;

    // known changes only after a successful replacement. A failed write keeps the old bytes, so
    // the next writeIfChanged retries.
    known = bytes;
    return true;
}
