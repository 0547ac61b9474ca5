#pragma once

#include <mutex>

#include <juce_core/juce_core.h>

#include "core/PlainFile.h"
#include "core/PluginFolder.h"
#include "core/ReachedFile.h"

// The plug-in's folder as one instance reaches it: walked once (ReachedFile)
// as the instance starts, and held, so that each of the instance's files is
// reached from the folder held rather than by a walk of its whole path. A
// file whose name holds a link is reached by the walk of its path, which
// judges that link as every walk does; a file of another folder too.
//
// The folder the instance read its files from is the one it writes them to,
// whatever was put at its path since; one removed since is reached anew by
// the next writer. A folder the instance finds missing is made when a writer
// asks, for its user alone (the folders above it as every walk makes them).
// Any thread.
class InstanceFolder
{
public:
    explicit InstanceFolder (juce::File folder = pluginFolder());

    const juce::File& path() const noexcept { return folderPath; }

    // Reaches a file, as ReachedFile::reach does (its last name followed).
    ReachedFile reach (const juce::File& file, ReachedFile::Folders folders = ReachedFile::Folders::mustExist) const;

    // Opens a file to read it, as PlainFile::open opens what reach reached:
    // the one look the open takes at the name tells a link there.
    PlainFile openToRead (const juce::File& file) const;

    // Whether something that is not a folder stands at the file's path, its
    // links followed (as existsAsFile tells): one look where no link stands.
    bool exists (const juce::File& file) const;

    // The file's name in the folder held, a link there not followed, or the
    // folder not reached; made first where a writer asks.
    ReachedFile atItsName (const juce::File& file, bool forWriter) const;

private:
    bool holds (const juce::File& file) const { return file.getParentDirectory() == folderPath; }

    // The folder held, reached again where it is not held (missing at the
    // start), or for a writer where it was removed since, and made first
    // where a writer asks.
    ReachedFile folder (bool forWriter) const;

    const juce::File folderPath;
    mutable std::mutex lock;
    mutable ReachedFile held;

    JUCE_DECLARE_NON_COPYABLE (InstanceFolder)
};
