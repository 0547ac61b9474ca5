#include "core/InstanceFolder.h"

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

    bool isRemoved (const ReachedFile& folder)
    {
        struct stat info;
        return ::fstat (folder.folder(), &info) != 0 || info.st_nlink == 0;
    }
}

InstanceFolder::InstanceFolder (juce::File folder)
    : folderPath (std::move (folder)), held (reachFolder (folderPath))
{
}

ReachedFile InstanceFolder::folder (bool make) const
{
    const std::lock_guard<std::mutex> guard (lock);

    if (held.isReached() && ! isRemoved (held))
        return held;

    held = reachFolder (folderPath);

    if (! held.isReached() && make)
    {
        makeFolder (folderPath);
        held = reachFolder (folderPath);
    }

    return held;
}

ReachedFile InstanceFolder::reach (const juce::File& file, ReachedFile::Folders folders) const
{
    if (file.getParentDirectory() != folderPath)
        return ReachedFile::reach (file, folders);

    const auto reachedFolder = folder (folders == ReachedFile::Folders::madeWhenMissing);

    if (! reachedFolder.isReached())
        return reachedFolder;

    auto reached = reachedFolder.sibling (file.getFileName());
    struct stat info;

    if (reached.lookAt (info) == 0 && S_ISLNK (info.st_mode))
        return ReachedFile::reach (file, folders);

    return reached;
}
