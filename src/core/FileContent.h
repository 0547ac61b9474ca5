#pragma once

#include <juce_core/juce_core.h>

#include "core/PlainFile.h"
#include "core/ReachedFile.h"

// Reading and writing the whole content of the files the plug-in keeps and
// of the files the user picks, each reached once (ReachedFile) and acted on
// where it was reached. Every reader refuses what is not a plain file and
// checks how much it read; every writer writes beside the target and moves
// the new file over it, so that no failure loses the last good file.

// What reading a file found.
enum class FileRead
{
    notAFile,     // nothing at the path, or a folder
    incomplete,   // a file, but not read whole: unreadable, not a plain file, reached through a link
                  // another user could have planted, larger than allowed, or cut short
    whole
};

// A plain file opened for reading at a reached name (see PlainFile).
class OpenedFile
{
public:
    explicit OpenedFile (const ReachedFile& reached);
    explicit OpenedFile (const juce::File& file) : OpenedFile (ReachedFile::reach (file)) {}
    explicit OpenedFile (PlainFile opened) : file (std::move (opened)) {}

    bool isOpen() const noexcept     { return file.isOpen(); }
    int descriptor() const noexcept  { return file.descriptor.get(); }
    juce::int64 size() const noexcept { return (juce::int64) file.info.st_size; }
    uid_t owner() const noexcept     { return file.info.st_uid; }

    // Why it was not opened, or not read whole.
    FileProblem problem() const noexcept { return file.problem; }

    // Nothing stands at the name, or a folder: what the plug-in's own files
    // take as no file at all.
    bool isNotAFile() const noexcept { return file.problem == FileProblem::missing || file.isFolder(); }

    // Reads up to count bytes from the position on; how many it read.
    size_t readAt (void* destination, size_t count, juce::int64 position);

    // Reads the whole file into the block, which then holds what could be
    // read, or nothing when it is larger than `largest` bytes. Any block with
    // juce::MemoryBlock's reset, setSize and getData will do.
    template <typename Block>
    FileRead readAll (Block& content, juce::int64 largest)
    {
        content.reset();

        if (! isOpen())
            return isNotAFile() ? FileRead::notAFile : FileRead::incomplete;

        if (size() > largest)
        {
            file.problem = FileProblem::tooLarge;
            return FileRead::incomplete;
        }

        content.setSize ((size_t) size());
        const auto got = readAt (content.getData(), (size_t) size(), 0);
        content.setSize (got);

        if (got == (size_t) size())
            return FileRead::whole;

        // A read the system refused, or a file that ended before its size
        // (another program cut it short meanwhile).
        file.problem = readError != 0 ? problemOf (readError) : FileProblem::shorterThanItsSize;
        return FileRead::incomplete;
    }

    // A descriptor of the file that was looked at (and read, if it was): for
    // a reader that holds on to it, to know it again later by more than its
    // number, which a file system gives to a new file once it is freed.
    HeldDescriptor holdOn() noexcept { return std::move (file.looked.isOpen() ? file.looked : file.descriptor); }

    // The descriptor the file was opened and read through, for a reader that
    // holds a lock on it beyond the read.
    HeldDescriptor keepOpen() noexcept { return std::move (file.descriptor); }

private:
    PlainFile file;
    int readError = 0;   // the errno of the last read, 0 where it moved bytes or the file ended

    JUCE_DECLARE_NON_COPYABLE (OpenedFile)
};

// Reads the whole file straight into the block (see OpenedFile::readAll).
// Every reader names the largest file it can hold, so that no file, however
// large, is read into memory unasked.
template <typename Block>
FileRead readFileContent (const juce::File& file, Block& content, juce::int64 largest)
{
    OpenedFile in (file);
    return in.readAll (content, largest);
}

// The largest of the plug-in's small files (settings, ports, arrangement
// bank, current arrangement) stays far below this.
constexpr juce::int64 smallFileRoom = 64 * 1024;

// What a write did: done, or why not. Tells true when done.
struct FileWritten
{
    FileProblem problem = FileProblem::none;

    // The file beside the one written that kept the write from being made
    // (the writers' lock): to name it where it is.
    juce::File inTheWay;

    operator bool() const noexcept { return problem == FileProblem::none; }
};

// Writes the bytes to a temporary file beside the target and moves it over the
// target, so a failed write never loses the last good file. Makes the folders
// on the way when they are missing. Keeps what the user set up around the
// file: a symbolic link stays a link and the file it names takes the bytes; the
// new file has the old one's mode, and its owner where the process may set it.
// Removes the temporaries that crashed writes left beside the target, its own
// and those of the files made beside it (TemporaryBeside). Fails
// (and leaves the target alone) where the file is not reached (a loop of links,
// a link another user could have planted), or when anything but a plain file (a
// device, a pipe, a socket, a folder) stands at the path or where its links
// lead, which is left as it stands.
//
// Where the old file was moved aside just before (`movedAside`, a name beside
// the target), the new file takes that one's mode and owner in its place.
FileWritten replaceFileContent (const ReachedFile& target, const void* data, size_t numBytes,
                                const ReachedFile& movedAside = {});
FileWritten replaceFileContent (const juce::File& target, const void* data, size_t numBytes);

inline FileWritten replaceFileContent (const juce::File& target, const juce::MemoryBlock& bytes)
{
    return replaceFileContent (target, bytes.getData(), bytes.getSize());
}

inline FileWritten replaceFileContent (const ReachedFile& target, const juce::MemoryBlock& bytes,
                                       const ReachedFile& movedAside = {})
{
    return replaceFileContent (target, bytes.getData(), bytes.getSize(), movedAside);
}

// As replaceFileContent, for a file that is new: nothing is replaced, and it
// fails, when anything stands at the target already (a link included, which
// is not followed): the caller found the name free, so that is told as
// changed meanwhile. The new file takes the mode and owner of `likeFile` when a
// plain file stands there, so that a copy of a private file stays private,
// with the mode bits `alsoLetting` besides. The temporaries of a new file go
// as the file it is made beside is written.
FileWritten createFileContent (const ReachedFile& target, const juce::MemoryBlock& bytes,
                               const ReachedFile& likeFile = {}, mode_t alsoLetting = 0);

// As createFileContent, for a file readable and writable by its owner alone,
// whatever the umask.
FileWritten createPrivateFileContent (const ReachedFile& target, const juce::MemoryBlock& bytes);

// As replaceFileContent, for a file readable and writable by its owner
// alone, which the writer keeps open and locked (flock, exclusive) from
// before it stands at its name: the descriptor goes to `locked`, which holds
// the lock until it closes; the one it held before is closed once the new
// file stands there.
FileWritten replacePrivateFileLocked (const ReachedFile& target, const juce::MemoryBlock& bytes, HeldDescriptor& locked);

// Moves what stands at one name to another where nothing stands; fails, and
// nothing moves, when something does. Where something stands there by now, or
// nothing at the name it moves from, that is told as changed meanwhile.
FileWritten moveWithoutReplacing (const ReachedFile& from, const ReachedFile& to);

// As replaceFileContent, but a file that already holds exactly these bytes is
// left alone, modification time included: an instance that changed nothing
// neither waits for the disk nor dates the file anew.
bool replaceFileContentIfChanged (const ReachedFile& target, const juce::MemoryBlock& bytes);
bool replaceFileContentIfChanged (const juce::File& target, const juce::MemoryBlock& bytes);

// What keeps a plain file's content from being written, backed up or
// replaced at a reached name: nothing where a plain file or nothing stands
// there; notAFile where anything else does, which is left as it stands; why
// the name was not reached.
FileProblem whatStandsInTheWay (const ReachedFile& target);

// Whether something that is not a folder stands at the path, its links followed.
bool existsAsFile (const juce::File& file);
