#pragma once

#include <juce_core/juce_core.h>

// The folder "Velmar ZT6", where every file the plug-in keeps lies: the sibling
// of the user's application-data folder (on macOS ~/Library, so the folder sits
// in the home folder). Each call looks that folder up anew (on Linux a look at
// the desktop's user-folders file), so an instance looks it up once and takes
// the paths of all its files from the answer.
juce::File pluginFolder();

// A file of the plug-in's folder, looked up anew.
juce::File pluginFolderFile (const juce::String& fileName);

// Writes the bytes to a temporary file beside the target and moves it over the
// target, so a failed write never loses the last good file. Creates the folder
// when it is missing. Returns false (and leaves the target alone) on any failure,
// also when a folder stands where the file should be.
bool replaceFileContent (const juce::File& target, const void* data, size_t numBytes);

// Whether something that is not a folder stands at the path: one look at it.
bool existsAsFile (const juce::File& file);

// What reading a file found.
enum class FileRead
{
    notAFile,     // nothing at the path, or a folder
    incomplete,   // a file, but not read whole: unreadable, not a plain file, larger than allowed, or cut short
    whole
};

// A plain file opened for reading, with its size: an open and one look at the
// open file, where the framework's stream would look at the path three times more.
class OpenedFile
{
public:
    explicit OpenedFile (const juce::File& file);
    ~OpenedFile();

    bool isOpen() const noexcept     { return descriptor >= 0; }
    bool isNotAFile() const noexcept { return notAFile; }
    juce::int64 size() const noexcept { return length; }

    // Reads up to count bytes from where the last read ended; how many it read.
    size_t read (void* destination, size_t count);

private:
    int descriptor = -1;
    bool notAFile = false;
    juce::int64 length = 0;

    JUCE_DECLARE_NON_COPYABLE (OpenedFile)
};

// Reads the whole file straight into the block, which then holds what could be
// read (nothing for a missing file, a folder, a file that does not open or one
// larger than `largest` bytes). Any block with juce::MemoryBlock's reset,
// setSize, getData and getSize will do.
template <typename Block>
FileRead readFileContent (const juce::File& file, Block& content,
                          juce::int64 largest = std::numeric_limits<juce::int64>::max())
{
    content.reset();
    OpenedFile in (file);

    if (! in.isOpen())
        return in.isNotAFile() ? FileRead::notAFile : FileRead::incomplete;

    if (in.size() > largest)
        return FileRead::incomplete;

    content.setSize ((size_t) in.size());
    const auto read = in.read (content.getData(), content.getSize());
    content.setSize (read);
    return read == (size_t) in.size() ? FileRead::whole : FileRead::incomplete;
}

inline bool replaceFileContent (const juce::File& target, const juce::MemoryBlock& bytes)
{
    return replaceFileContent (target, bytes.getData(), bytes.getSize());
}

// As replaceFileContent, but a file that already holds exactly these bytes is
// left alone, modification time included: an instance that changed nothing
// neither waits for the disk nor dates the file anew.
bool replaceFileContentIfChanged (const juce::File& target, const juce::MemoryBlock& bytes);
