#pragma once

#include <optional>

#include <juce_core/juce_core.h>

// Reading and writing the whole content of the files the plug-in keeps and
// of the files the user picks. Every reader checks what stands at the path
// and how much of it was read; every writer writes beside the target and
// moves the new file over it, so that no failure loses the last good file.

// Writes the bytes to a temporary file beside the target and moves it over the
// target, so a failed write never loses the last good file. Creates the folder
// when it is missing. Keeps what the user set up around the file: a symbolic
// link stays a link and the file it names takes the bytes; the new file has
// the old one's mode, and its owner where the process may set it. Removes the
// temporaries that crashed writes left beside the target. Returns false (and
// leaves the target alone) on any failure, also when the links at the path
// form a loop, when one of them could have been planted by another user (see
// fileBehindLinks), or when anything but a plain file (a device, a pipe, a
// socket, a folder) stands at the path or where its links lead, which is left
// as it stands.
bool replaceFileContent (const juce::File& target, const void* data, size_t numBytes);

// The file a path names once every symbolic link on the way is followed (it
// may not exist yet), whatever stands there. Nothing for a loop of links, nor
// for a link another user could have planted: one that neither this user nor
// root owns, in a folder where users besides them may make files.
std::optional<juce::File> fileBehindLinks (const juce::File& path);

// Where a write through the path goes, so that a link stays a link and the
// file it names takes the content, and where what is kept aside before the
// write belongs: the path itself when it is no link, the file its links name
// when it is, where that is a plain file or nothing yet. Nothing for a loop of
// links or a link that could have been planted (see fileBehindLinks), nor
// where a device, a pipe, a socket or a folder stands.
std::optional<juce::File> fileWrittenThrough (const juce::File& path);

// Whether something that is not a folder stands at the path: one look at it.
bool existsAsFile (const juce::File& file);

// What reading a file found.
enum class FileRead
{
    notAFile,     // nothing at the path, or a folder
    incomplete,   // a file, but not read whole: unreadable, not a plain file, larger than allowed, or cut short
    whole
};

// A plain file opened for reading: a look at the path, an open, and later
// one look at the open file, where the framework's stream would look at the
// path three times more. A reader that may learn all it needs from one read
// never looks again. What is not a plain file is never opened.
class OpenedFile
{
public:
    explicit OpenedFile (const juce::File& file);
    ~OpenedFile();

    bool isOpen() const noexcept     { return descriptor >= 0; }
    bool isNotAFile() const noexcept { return notAFile; }
    juce::int64 size() const noexcept { return length; }

    // Not opened because this user's rights do not let it read the file.
    bool isDenied() const noexcept   { return denied; }

    // Looks at the open file: it stays open, with its size known, only when it
    // is a plain file.
    bool lookAtIt();

    // Reads up to count bytes from where the last read ended; how many it read.
    // Reads by position, which nothing but a plain file serves: from a pipe or
    // a folder it reads nothing, also before the look.
    size_t read (void* destination, size_t count);

    // One read of up to count bytes from where the last read ended, without a
    // second one to make up a shortfall: a plain file's read comes back short
    // only at its end.
    size_t readOnce (void* destination, size_t count);

private:
    int descriptor = -1;
    bool notAFile = false;
    bool denied = false;
    juce::int64 length = 0;
    juce::int64 position = 0;

    JUCE_DECLARE_NON_COPYABLE (OpenedFile)
};

// Looks at the opened file and reads the rest of it into the block, whose
// first `kept` bytes already hold the file's first bytes (read before the
// look). The block ends up with what could be read, or with nothing when the
// path holds no plain file or one larger than `largest` bytes.
template <typename Block>
FileRead readRestOfFile (OpenedFile& in, Block& content, juce::int64 largest, size_t kept)
{
    if (! in.lookAtIt() || in.size() > largest)
    {
        content.reset();
        return in.isNotAFile() ? FileRead::notAFile : FileRead::incomplete;
    }

    const auto size = (size_t) in.size();
    kept = juce::jmin (kept, size);
    content.setSize (size);
    const auto read = kept + in.read (static_cast<char*> (content.getData()) + kept, size - kept);
    content.setSize (read);
    return read == size ? FileRead::whole : FileRead::incomplete;
}

// Reads the whole file straight into the block, which then holds what could be
// read (nothing for a missing file, a folder, a file that does not open or one
// larger than `largest` bytes). Every reader names the largest file it can
// hold, so that no file, however large, is read into memory unasked. Any block with juce::MemoryBlock's reset,
// setSize, getData and getSize will do.
template <typename Block>
FileRead readFileContent (const juce::File& file, Block& content, juce::int64 largest)
{
    content.reset();
    OpenedFile in (file);
    return readRestOfFile (in, content, largest, 0);
}

// Room for the first read of a small file: the plug-in's small files (settings,
// ports, arrangement bank, current arrangement) stay far below it.
constexpr size_t smallFileRoom = 64 * 1024;

// As readFileContent, for a file that is usually smaller than `room` bytes: one
// read that comes back short is the whole file, so the file is opened and read
// without a look at it. Only an empty read or a full room needs the look.
FileRead readSmallFileContent (const juce::File& file, juce::MemoryBlock& content,
                               juce::int64 largest, size_t room = smallFileRoom);

inline bool replaceFileContent (const juce::File& target, const juce::MemoryBlock& bytes)
{
    return replaceFileContent (target, bytes.getData(), bytes.getSize());
}

// As replaceFileContent, for a file that is new: nothing is replaced, and
// false comes back, when something stands at the target already (a link
// included, which is not followed). The new file takes the mode and owner of
// `likeFile` when one stands there, so that a copy of a private file stays
// private.
bool createFileContent (const juce::File& target, const juce::MemoryBlock& bytes,
                        const juce::File& likeFile = {});

// Moves a file (or whatever stands at the path) to a name where nothing
// stands; false, and nothing moves, when something does.
bool moveWithoutReplacing (const juce::File& from, const juce::File& to);

// As replaceFileContent, but a file that already holds exactly these bytes is
// left alone, modification time included: an instance that changed nothing
// neither waits for the disk nor dates the file anew.
bool replaceFileContentIfChanged (const juce::File& target, const juce::MemoryBlock& bytes);
