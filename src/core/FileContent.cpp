#include "core/FileContent.h"
#include "core/FolderRights.h"
#include "core/SameBytes.h"
#include "core/TemporaryBeside.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool existsAsFile (const juce::File& file)
{
    struct stat info;
    return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 && ! S_ISDIR (info.st_mode);
}

//==============================================================================
namespace
{
    // Whether a call that moved fewer bytes than asked is followed by more.
    enum class Shortfall { madeUp, accepted };

    // Repeats a system call that moves bytes (a read or a write) after a
    // signal cut it short, and, while a shortfall is to be made up, until all
    // `count` have gone, it fails or nothing more moves. `moveFrom` moves the
    // bytes from index `done` on and returns the call's result; how many went.
    template <typename MoveFrom>
    size_t moveBytes (size_t count, Shortfall shortfall, MoveFrom&& moveFrom)
    {
        size_t done = 0;

        while (done < count)
        {
            const ssize_t moved = moveFrom (done);

            if (moved < 0 && errno == EINTR)
                continue;

            // A call that claims more than it was asked to move is not to be
            // trusted with the rest: stop, and the caller sees a shortfall.
            if (moved <= 0 || (size_t) moved > count - done)
                break;

            done += (size_t) moved;

            if (shortfall == Shortfall::accepted)
                break;
        }

        return done;
    }

    size_t readAt (int descriptor, juce::int64& position, void* destination, size_t count, Shortfall shortfall)
    {
        if (descriptor < 0)
            return 0;

        auto* bytes = static_cast<char*> (destination);
        const auto done = moveBytes (count, shortfall, [&] (size_t from)
        {
            return ::pread (descriptor, bytes + from, count - from, (off_t) (position + (juce::int64) from));
        });

        position += (juce::int64) done;
        return done;
    }
}

// Looked at before it is opened: opening a device may be all it takes to
// make it act (a tape rewinds, a terminal becomes the process's own), and
// opening a pipe may wait for a writer. What is put in the file's place
// between the look and the open is opened without waiting and without
// taking a terminal, and found out by the look at the open file (or by the
// read, which nothing but a plain file serves by position).
OpenedFile::OpenedFile (const juce::File& file)
{
    const auto* path = file.getFullPathName().toRawUTF8();
    struct stat info;

    if (::stat (path, &info) == 0 && ! S_ISREG (info.st_mode))
    {
        notAFile = S_ISDIR (info.st_mode);
        return;
    }

    descriptor = ::open (path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);

    if (descriptor < 0)
    {
        notAFile = errno == ENOENT || errno == ENOTDIR;
        denied = errno == EACCES;
    }
}

OpenedFile::~OpenedFile()
{
    if (descriptor >= 0)
        ::close (descriptor);
}

bool OpenedFile::lookAtIt()
{
    if (descriptor < 0)
        return false;

    struct stat info;
    const bool looked = ::fstat (descriptor, &info) == 0;

    if (looked && S_ISREG (info.st_mode))
    {
        length = (juce::int64) info.st_size;
        return true;
    }

    notAFile = looked && S_ISDIR (info.st_mode);
    ::close (descriptor);
    descriptor = -1;
    return false;
}

size_t OpenedFile::read (void* destination, size_t count)
{
    return readAt (descriptor, position, destination, count, Shortfall::madeUp);
}

size_t OpenedFile::readOnce (void* destination, size_t count)
{
    return readAt (descriptor, position, destination, count, Shortfall::accepted);
}

FileRead readSmallFileContent (const juce::File& file, juce::MemoryBlock& content, juce::int64 largest, size_t room)
{
    content.reset();
    OpenedFile in (file);

    if (! in.isOpen())
        return in.isNotAFile() ? FileRead::notAFile : FileRead::incomplete;

    content.setSize (room);
    const auto got = in.readOnce (content.getData(), room);

    if (got > 0 && got < room)
    {
        if ((juce::int64) got > largest)
        {
            content.reset();
            return FileRead::incomplete;
        }

        content.setSize (got);
        return FileRead::whole;
    }

    // Nothing read (an empty file, or what is not a plain file), or a file
    // that fills the room: the look tells which, and how much is left to read.
    return readRestOfFile (in, content, largest, got);
}

//==============================================================================
namespace
{
    bool writeAll (int descriptor, const void* data, size_t numBytes)
    {
        const auto* bytes = static_cast<const char*> (data);
        return moveBytes (numBytes, Shortfall::madeUp,
                          [&] (size_t from) { return ::write (descriptor, bytes + from, numBytes - from); })
               == numBytes;
    }

    // Creates a temporary file beside the target, creating the folder when it
    // is missing; -1 when none can be made.
    int createTemporaryBeside (const juce::File& target, juce::File& temporary)
    {
        constexpr int attempts = 100;
        bool folderMade = false;

        for (int i = 0; i < attempts; ++i)
        {
            temporary = TemporaryBeside::drawName (target);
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

namespace
{
    // A second name for the file, which fails when the name is taken; where
    // the file system has no second names, a move when nothing stands there.
    bool placeWithoutReplacing (const char* from, const char* to)
    {
        if (::link (from, to) == 0)
            return true;

        struct stat info;
        return errno != EEXIST && ::lstat (to, &info) != 0 && errno == ENOENT && ::rename (from, to) == 0;
    }

    // What a new file takes from the one it replaces or copies: the mode, and
    // the owner where the process may set it (else the group, where it may).
    struct Looks
    {
        bool known = false;
        struct stat of {};

        static Looks ofFile (const char* path)
        {
            Looks looks;
            looks.known = ::stat (path, &looks.of) == 0 && S_ISREG (looks.of.st_mode);
            return looks;
        }

        void giveTo (int descriptor) const
        {
            if (! known)
                return;

            if (::fchown (descriptor, of.st_uid, of.st_gid) != 0)
                [[maybe_unused]] const auto groupOnly = ::fchown (descriptor, (uid_t) -1, of.st_gid);

            ::fchmod (descriptor, of.st_mode & 07777);
        }
    };

    // Writes the bytes to a temporary file beside the target, with the given
    // looks, flushed to the disk so that a crash right after cannot leave an
    // empty file in the target's place, and hands it to `place`, which puts
    // it at the target and returns whether it did. The temporary file goes
    // when it fails; those that crashed writes left beside the target go first.
    template <typename Place>
    bool writeBesideThenPlace (const juce::File& target, const Looks& looks,
                               const void* data, size_t numBytes, Place&& place)
    {
        TemporaryBeside::removeLeftOnes (target);

        juce::File temporary;
        const int descriptor = createTemporaryBeside (target, temporary);

        if (descriptor < 0)
            return false;

        looks.giveTo (descriptor);
        const bool written = writeAll (descriptor, data, numBytes) && ::fsync (descriptor) == 0;
        const bool closed = ::close (descriptor) == 0;
        const auto temporaryPath = temporary.getFullPathName();

        if (written && closed && place (temporaryPath.toRawUTF8(), target.getFullPathName().toRawUTF8()))
            return true;

        ::unlink (temporaryPath.toRawUTF8());
        return false;
    }
}

namespace
{
    // The kernel's own limit on links followed in one path.
    constexpr int mostLinksFollowed = 40;

    // Whether a user besides this one and root may make files in the folder:
    // its owner, when that is someone else, its group or anyone.
    bool othersMayMakeFilesIn (const struct stat& folder)
    {
        const bool ownedByAnother = folder.st_uid != ::geteuid() && folder.st_uid != 0;

        return (ownedByAnother && FolderRights::ownerMakesFiles (folder)) || FolderRights::groupMakesFiles (folder)
            || FolderRights::anyoneMakesFiles (folder);
    }

    // A link neither this user nor root made, where others may make files,
    // may have been put there to send this user's write to a file of the
    // user's own that the one who put it there may not touch. A folder that
    // cannot be looked at is taken for one others may write.
    bool couldBePlanted (const struct stat& link, const std::string& folder)
    {
        if (link.st_uid == ::geteuid() || link.st_uid == 0)
            return false;

        struct stat info;
        return ::stat (folder.empty() ? "/" : folder.c_str(), &info) != 0 || othersMayMakeFilesIn (info);
    }

    void pushNames (std::vector<std::string>& pending, const std::string& path)
    {
        std::vector<std::string> names;

        for (size_t from = 0; from <= path.size();)
        {
            const auto slash = std::min (path.find ('/', from), path.size());
            names.push_back (path.substr (from, slash - from));
            from = slash + 1;
        }

        pending.insert (pending.end(), names.rbegin(), names.rend());
    }

    struct BehindLinks
    {
        juce::File file;
        mode_t kind = 0;    // what stands there (S_IFREG...); 0 for nothing, or what could not be looked at
    };

    // Follows every link on the way, in the folders as in the last name, one
    // name at a time as the kernel does, so that a ".." in a link means what
    // it means to the kernel; nothing for a loop of links or a link that may
    // have been planted.
    std::optional<BehindLinks> followLinks (const juce::File& path)
    {
        std::vector<std::string> pending;   // the names still to follow, the next one last
        pushNames (pending, path.getFullPathName().toStdString());
        std::string resolved;               // "" for the root
        mode_t kind = S_IFDIR;
        int followed = 0;

        while (! pending.empty())
        {
            const auto name = std::move (pending.back());
            pending.pop_back();

            if (name.empty() || name == ".")
                continue;

            if (name == "..")
            {
                resolved.resize (std::min (resolved.size(), resolved.rfind ('/')));
                kind = S_IFDIR;
                continue;
            }

            const auto next = resolved + "/" + name;
            struct stat info;
            const bool looked = ::lstat (next.c_str(), &info) == 0;

            if (! looked || ! S_ISLNK (info.st_mode))
            {
                resolved = next;
                kind = looked ? info.st_mode & S_IFMT : 0;
                continue;
            }

            if (++followed > mostLinksFollowed || couldBePlanted (info, resolved))
                return {};

            char named[PATH_MAX];
            const auto length = ::readlink (next.c_str(), named, sizeof (named));

            if (length <= 0 || (size_t) length >= sizeof (named))
                return {};

            if (named[0] == '/')
                resolved.clear();

            pushNames (pending, std::string (named, (size_t) length));
        }

        return BehindLinks { juce::File (juce::String::fromUTF8 (resolved.empty() ? "/" : resolved.c_str())), kind };
    }
}

std::optional<juce::File> fileBehindLinks (const juce::File& path)
{
    const auto behind = followLinks (path);
    return behind.has_value() ? std::optional<juce::File> (behind->file) : std::nullopt;
}

// A device, a pipe or a socket is something made for another use, maybe the
// machine's own (/dev), whether it stands at the path or a link names it:
// moving a file over it, or it aside, would take it from everyone who uses it.
std::optional<juce::File> fileWrittenThrough (const juce::File& path)
{
    const auto behind = followLinks (path);

    if (! behind.has_value() || (behind->kind != 0 && behind->kind != S_IFREG))
        return {};

    return behind->file;
}

// Five system calls for the write when all goes well: create, write, flush to
// the disk, close, move; before it, a look at each name on the target's path
// (and, at a link, at the folder that holds it and at what the link names).
bool replaceFileContent (const juce::File& target, const void* data, size_t numBytes)
{
    const auto file = fileWrittenThrough (target);

    if (! file.has_value())
        return false;

    return writeBesideThenPlace (*file, Looks::ofFile (file->getFullPathName().toRawUTF8()), data, numBytes,
                                 [] (const char* from, const char* to) { return ::rename (from, to) == 0; });
}

bool createFileContent (const juce::File& target, const juce::MemoryBlock& bytes, const juce::File& likeFile)
{
    const auto looks = likeFile == juce::File() ? Looks() : Looks::ofFile (likeFile.getFullPathName().toRawUTF8());

    return writeBesideThenPlace (target, looks, bytes.getData(), bytes.getSize(), [] (const char* from, const char* to)
    {
        const bool placed = placeWithoutReplacing (from, to);

        if (placed)
            ::unlink (from);

        return placed;
    });
}

bool moveWithoutReplacing (const juce::File& from, const juce::File& to)
{
    const auto fromPath = from.getFullPathName();

    if (! placeWithoutReplacing (fromPath.toRawUTF8(), to.getFullPathName().toRawUTF8()))
        return false;

    ::unlink (fromPath.toRawUTF8());
    return true;
}

bool replaceFileContentIfChanged (const juce::File& target, const juce::MemoryBlock& bytes)
{
    juce::MemoryBlock current;

    // Room for one byte more than these: a file that holds them is read whole at once.
    if (readSmallFileContent (target, current, (juce::int64) bytes.getSize(), bytes.getSize() + 1) == FileRead::whole
         && sameBytes (current, bytes))
        return true;

    return replaceFileContent (target, bytes);
}
