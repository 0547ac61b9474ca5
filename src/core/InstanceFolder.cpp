#include "core/InstanceFolder.h"
#include "core/FileContent.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace
{
    // The folder itself, held open: a walk whose last name is ".".
    ReachedFile reachFolder (const juce::File& folder)
    {
        return ReachedFile::reach (juce::File::createFileWithoutCheckingPath (
            juce::File::addTrailingSeparator (folder.getFullPathName()) + "."));
    }

    // A user's own data folder is theirs alone, as a desktop makes one; one
    // that stands there already keeps its mode.
    void makeFolder (const juce::File& folder)
    {
        const auto above = ReachedFile::reach (folder, ReachedFile::Folders::madeWhenMissing, ReachedFile::LastName::asNamed);

        if (above.isReached())
            ::mkdirat (above.folder(), above.name(), S_IRWXU);
    }
}

InstanceFolder::InstanceFolder (juce::File folder)
    : folderPath (std::move (folder)), held (reachFolder (folderPath))
{
}

// A reader in a folder removed since finds nothing there, as at its path.
ReachedFile InstanceFolder::folder (bool forWriter) const
{
    const std::lock_guard<std::mutex> guard (lock);

    if (held.isReached() && ! (forWriter && held.folderIsRemoved()))
        return held;

    held = reachFolder (folderPath);

    if (! held.isReached() && forWriter)
    {
        makeFolder (folderPath);
        held = reachFolder (folderPath);
    }

    return held;
}

ReachedFile InstanceFolder::atItsName (const juce::File& file, bool forWriter) const
{
    const auto reachedFolder = folder (forWriter);
    return reachedFolder.isReached() ? reachedFolder.sibling (file.getFileName()) : reachedFolder;
}

// A link at the name is judged by the walk of the file's path, as every walk judges it.
ReachedFile InstanceFolder::reach (const juce::File& file, ReachedFile::Folders folders) const
{
    if (! holds (file))
        return ReachedFile::reach (file, folders);

    auto reached = atItsName (file, folders == ReachedFile::Folders::madeWhenMissing);

    if (reached.look().isLink())
        return ReachedFile::reach (file, folders);

    return reached;
}

PlainFile InstanceFolder::openToRead (const juce::File& file) const
{
    if (! holds (file))
        return PlainFile::open (ReachedFile::reach (file), O_RDONLY);

    auto opened = PlainFile::open (atItsName (file, false), O_RDONLY);

    if (opened.problem == FileProblem::notAFile && S_ISLNK (opened.info.st_mode))
        return PlainFile::open (ReachedFile::reach (file), O_RDONLY);

    return opened;
}

bool InstanceFolder::exists (const juce::File& file) const
{
    if (! holds (file))
        return existsAsFile (file);

    const auto look = atItsName (file, false).look();
    return look.isLink() ? existsAsFile (file) : look.isFile();
}
