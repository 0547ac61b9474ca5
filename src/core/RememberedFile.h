#pragma once

#include <functional>
#include <optional>

#include "core/FileContent.h"
#include "core/InstanceFolder.h"

// A file that an instance reads at its start and writes again when what it
// would write changed. It remembers the bytes it last read whole from the file
// or wrote to it, and skips a write of those same bytes while the file is
// there: an instance that changed nothing leaves alone what another instance
// (or the user) put there meanwhile, and a file deleted meanwhile is written
// again. A file that stood there but could not be read whole is backed up
// before the first write over it, since nothing written came from it; so is
// one that was read but refused as damaged. Once replaced since the read (by
// another instance, which backed it up), it is not backed up again.
class RememberedFile
{
public:
    // A file of the instance's folder, reached from the folder it holds.
    // `largest`: the largest file that can hold what the instance keeps
    // there; a larger one is refused unread, like one that cannot be read.
    RememberedFile (const InstanceFolder& folder, juce::File path, juce::int64 largest)
        : file (std::move (path)), largestFile (largest), instanceFolder (folder) {}

    const juce::File& path() const noexcept { return file; }

    // Whether something that is not a folder stands at the path, its links followed.
    bool exists() const;

    // Reads the file as readFileContent does; whole content is remembered.
    // Whole content that `takes` refuses is damaged: the instance could not
    // take all of it in, so a copy of it is backed up before the first write
    // over the file.
    using ContentCheck = std::function<bool (const juce::MemoryBlock&)>;
    FileRead read (juce::MemoryBlock& content, const ContentCheck& takes = nullptr);

    // What the instance took in place of a file it could not read: while it
    // would write exactly these bytes, the file is left as it is.
    void standIn (const juce::MemoryBlock& bytes);

    // Writes the bytes as replaceFileContent does, unless the file is there
    // and was last read or written with exactly these bytes. Returns whether
    // the file holds them as far as this instance knows; false, with nothing
    // written, when a file that could not be read could not be backed up.
    bool writeIfChanged (const juce::MemoryBlock& bytes);

    // Writes the bytes as replaceFileContent does, whatever the file holds;
    // a file that could not be read is backed up first, as above.
    bool write (const juce::MemoryBlock& bytes);

private:
    juce::File file;
    juce::int64 largestFile;
    const InstanceFolder& instanceFolder;
    std::optional<juce::MemoryBlock> known;
    // The file stood there, but what it holds was not taken in: it is backed
    // up before the first write, moved when it could not be read, copied
    // from the bytes read when they were refused (so a link stays a link).
    bool untaken = false;
    std::optional<juce::MemoryBlock> refused;

    // What tells the file that was read from one put in its place since: the
    // file read, held open while it waits to be backed up. Its number alone
    // would not do, as a file system gives a freed number to the next new
    // file, often at once; a file held open keeps its number. Where none could
    // be held, the file at the path is taken to be the one read, so that at
    // worst a file is backed up once more.
    HeldDescriptor readFile;

    ReachedFile reach (ReachedFile::Folders folders) const;
    bool readFileStandsAt (const ReachedFile& reached) const;
    void forgetUntaken();
    bool writeTo (const ReachedFile& reached, const juce::MemoryBlock& bytes);

    JUCE_DECLARE_NON_COPYABLE (RememberedFile)
};
