#include "core/FileContent.h"
#include "core/SameBytes.h"
#include "core/TemporaryBeside.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    // Repeats a system call that moves bytes (a read or a write) after a
    // signal cut it short, until all `count` have gone, it fails or nothing
    // more moves. `moveFrom` moves the bytes from index `done` on and returns
    // the call's result; how many went.
    template <typename MoveFrom>
    size_t moveBytes (size_t count, MoveFrom&& moveFrom)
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
        }

        return done;
    }
}

OpenedFile::OpenedFile (const ReachedFile& reached) : file (PlainFile::open (reached, O_RDONLY)) {}

// From the descriptor opened on the file that was looked at.
size_t OpenedFile::readAt (void* destination, size_t count, juce::int64 position)
{
    if (! isOpen())
        return 0;

    auto* bytes = static_cast<char*> (destination);
    const auto done = moveBytes (count, [&] (size_t from)
    {
        const auto moved = ::pread (file.descriptor.get(), bytes + from, count - from, (off_t) (position + (juce::int64) from));
        readError = moved < 0 ? errno : 0;
        return moved;
    });

    return done;
}

bool existsAsFile (const juce::File& file)
{
    return ReachedFile::reach (file).look().isFile();
}

//==============================================================================
namespace
{
    // The umask, which the system applies to every file it makes: /proc
    // tells it without changing it, elsewhere it is set and set back.
    mode_t userMask()
    {
        if (auto* status = std::fopen ("/proc/self/status", "re"))
        {
            char line[256];
            unsigned mask = 0;
            bool found = false;

            while (! found && std::fgets (line, sizeof (line), status) != nullptr)
                found = std::sscanf (line, "Umask: %o", &mask) == 1;

            std::fclose (status);

            if (found)
                return (mode_t) mask;
        }

        const auto mask = ::umask (022);
        ::umask (mask);
        return mask;
    }

    // What a new file takes from the one it replaces or copies: the mode, and
    // the owner where the process may set it (else the group, where it may).
    // A file made anew is readable by all and written by its owner, less what
    // the user's umask takes away, unless it is for its owner alone.
    struct Looks
    {
        bool known = false;
        bool ownerAlone = false;
        struct stat of {};
        mode_t alsoLetting = 0;

        static Looks forOwnerAlone()
        {
            Looks looks;
            looks.ownerAlone = true;
            return looks;
        }

        static Looks ofFile (const ReachedFile& file, mode_t alsoLetting = 0)
        {
            return ofLook (file.look(), alsoLetting);
        }

        static Looks ofLook (const ReachedFile::Look& look, mode_t alsoLetting = 0)
        {
            Looks looks;
            looks.known = look.isPlainFile();
            looks.of = look.info;
            looks.alsoLetting = alsoLetting;
            return looks;
        }

        void giveTo (int descriptor) const
        {
            if (ownerAlone)
            {
                ::fchmod (descriptor, S_IRUSR | S_IWUSR);
                return;
            }

            if (! known)
            {
                ::fchmod (descriptor, (0644 & ~userMask()) | alsoLetting);
                return;
            }

            if (::fchown (descriptor, of.st_uid, of.st_gid) != 0)
                [[maybe_unused]] const auto groupOnly = ::fchown (descriptor, (uid_t) -1, of.st_gid);

            ::fchmod (descriptor, (of.st_mode & 07777) | alsoLetting);
        }
    };

    bool writeAll (int descriptor, const void* data, size_t numBytes)
    {
        const auto* bytes = static_cast<const char*> (data);
        return moveBytes (numBytes, [&] (size_t from) { return ::write (descriptor, bytes + from, numBytes - from); })
               == numBytes;
    }

    // A temporary file beside the target, made by this process alone and
    // readable by its owner alone until it is written whole and given its
    // looks: another user watching the folder opens nothing of it.
    struct Temporary
    {
        ReachedFile name;
        HeldDescriptor descriptor;
    };

    Temporary makeTemporaryBeside (const ReachedFile& target)
    {
        constexpr int attempts = 100;
        const auto targetName = juce::String::fromUTF8 (target.name());
        Temporary temporary;

        for (int i = 0; i < attempts && ! temporary.descriptor.isOpen(); ++i)
        {
            temporary.name = target.sibling (TemporaryBeside::drawName (targetName));
            temporary.descriptor.reset (::openat (target.folder(), temporary.name.name(),
                                                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));

            if (! temporary.descriptor.isOpen() && errno != EEXIST && errno != EINTR)
                break;
        }

        return temporary;
    }

    // A move in one step of the file system's, or not at all: 0, or the
    // system's errno (EEXIST where something stands; EINVAL, ENOSYS or
    // ENOTSUP where the file system cannot move a file only to a free name).
    int renameToAFreeName (const ReachedFile& from, const ReachedFile& to)
    {
       #if JUCE_MAC
        return ::renameatx_np (from.folder(), from.name(), to.folder(), to.name(), RENAME_EXCL) == 0 ? 0 : errno;
       #else
        return ::renameat2 (from.folder(), from.name(), to.folder(), to.name(), RENAME_NOREPLACE) == 0 ? 0 : errno;
       #endif
    }

    // A move over whatever stands at the name: 0, or the system's errno.
    int renameOver (const ReachedFile& from, const ReachedFile& to)
    {
        return ::renameat (from.folder(), from.name(), to.folder(), to.name()) == 0 ? 0 : errno;
    }

    // Puts the file at a name where nothing stands, in one step where the
    // file system can; where it cannot (some network file systems), as a
    // second name, which fails when the name is taken; where it has none of
    // those, a move when a look finds nothing there.
    int placeWithoutReplacing (const ReachedFile& from, const ReachedFile& to)
    {
        if (const int error = renameToAFreeName (from, to); error != EINVAL && error != ENOSYS && error != ENOTSUP)
            return error;

        if (::linkat (from.folder(), from.name(), to.folder(), to.name(), 0) == 0)
        {
            ::unlinkat (from.folder(), from.name(), 0);
            return 0;
        }

        if (errno == EEXIST || to.look().isTaken())
            return EEXIST;

        return renameOver (from, to);
    }

    // What stood in the way of a move of what the plug-in made or found a
    // moment before: where nothing stands at the name it moves from by now,
    // something else moved or removed it meanwhile.
    FileProblem problemOfMoving (int error)
    {
        return error == ENOENT ? FileProblem::changedMeanwhile : problemOf (error);
    }

    // Writes the bytes to a temporary file beside the target, with the given
    // looks, flushed to the disk so that a crash right after cannot leave an
    // empty file in the target's place, and hands it to `place`, which puts
    // it at the target and returns 0, or errno. The temporary file goes when
    // it fails. Where `keptLocked` is given, the new file is locked from its
    // making, and stays open there once it stands at the target.
    template <typename Place>
    FileWritten writeBesideThenPlace (const ReachedFile& target, const Looks& looks,
                                      const void* data, size_t numBytes, Place&& place,
                                      HeldDescriptor* keptLocked = nullptr)
    {
        auto temporary = makeTemporaryBeside (target);

        if (! temporary.descriptor.isOpen())
            return { problemOf (errno) };

        const int descriptor = temporary.descriptor.get();
        int error = keptLocked != nullptr && ::flock (descriptor, LOCK_EX | LOCK_NB) != 0 && errno != ENOLCK && errno != EOPNOTSUPP
                        ? errno : 0;

        if (error == 0)
            error = writeAll (descriptor, data, numBytes) ? 0 : errno;

        if (error == 0)
        {
            looks.giveTo (descriptor);
            error = ::fsync (descriptor) == 0 ? 0 : errno;
        }

        if (keptLocked == nullptr && ! temporary.descriptor.close() && error == 0)
            error = errno;

        if (error == 0)
            error = place (temporary.name, target);

        if (error != 0)
            ::unlinkat (temporary.name.folder(), temporary.name.name(), 0);
        else if (keptLocked != nullptr)
            *keptLocked = std::move (temporary.descriptor);

        // Only the move finds no file: the temporary went after its making.
        return { problemOfMoving (error) };
    }

}

namespace
{
    FileProblem inTheWay (const ReachedFile& target, const ReachedFile::Look& standing)
    {
        if (! target.isReached())
            return target.problem();

        if (standing.isTaken())
            return standing.isPlainFile() ? FileProblem::none : FileProblem::notAFile;

        return standing.isFree() ? FileProblem::none : problemOf (standing.error);
    }
}

FileProblem whatStandsInTheWay (const ReachedFile& target)
{
    return inTheWay (target, target.look());
}

// Eight system calls when all goes well: a look at the name (what stands
// there, whose mode and owner the new file takes), create, write, owner,
// mode, flush to the disk, close, move; before them, the walk to the
// target's folder, and once in a while a listing of that folder
// (TemporaryBeside).
FileWritten replaceFileContent (const ReachedFile& target, const void* data, size_t numBytes, const ReachedFile& movedAside)
{
    const auto standing = target.look();

    if (const auto problem = inTheWay (target, standing); problem != FileProblem::none)
        return { problem };

    TemporaryBeside::removeLeftOnes (target);
    const auto looks = standing.isPlainFile() ? Looks::ofLook (standing) : Looks::ofFile (movedAside);

    return writeBesideThenPlace (target, looks, data, numBytes, renameOver);
}

FileWritten replaceFileContent (const juce::File& target, const void* data, size_t numBytes)
{
    return replaceFileContent (ReachedFile::reach (target, ReachedFile::Folders::madeWhenMissing), data, numBytes);
}

namespace
{
    FileWritten createWithLooks (const ReachedFile& target, const juce::MemoryBlock& bytes, const Looks& looks)
    {
        if (! target.isReached())
            return { target.problem() };

        // Every name a new file is made at was free a moment before.
        if (target.look().isTaken())
            return { FileProblem::changedMeanwhile };

        return writeBesideThenPlace (target, looks, bytes.getData(), bytes.getSize(), placeWithoutReplacing);
    }
}

FileWritten createFileContent (const ReachedFile& target, const juce::MemoryBlock& bytes, const ReachedFile& likeFile,
                               mode_t alsoLetting)
{
    return createWithLooks (target, bytes, Looks::ofFile (likeFile, alsoLetting));
}

FileWritten createPrivateFileContent (const ReachedFile& target, const juce::MemoryBlock& bytes)
{
    return createWithLooks (target, bytes, Looks::forOwnerAlone());
}

FileWritten replacePrivateFileLocked (const ReachedFile& target, const juce::MemoryBlock& bytes, HeldDescriptor& locked)
{
    if (const auto problem = whatStandsInTheWay (target); problem != FileProblem::none)
        return { problem };

    return writeBesideThenPlace (target, Looks::forOwnerAlone(), bytes.getData(), bytes.getSize(), renameOver, &locked);
}

FileWritten moveWithoutReplacing (const ReachedFile& from, const ReachedFile& to)
{
    if (! from.isReached() || ! to.isReached())
        return { from.isReached() ? to.problem() : from.problem() };

    return { problemOfMoving (placeWithoutReplacing (from, to)) };
}

bool replaceFileContentIfChanged (const juce::File& target, const juce::MemoryBlock& bytes)
{
    return replaceFileContentIfChanged (ReachedFile::reach (target, ReachedFile::Folders::madeWhenMissing), bytes);
}

bool replaceFileContentIfChanged (const ReachedFile& reached, const juce::MemoryBlock& bytes)
{
    juce::MemoryBlock current;

    if (OpenedFile (reached).readAll (current, (juce::int64) bytes.getSize()) == FileRead::whole && sameBytes (current, bytes))
        return true;

    return replaceFileContent (reached, bytes);
}
