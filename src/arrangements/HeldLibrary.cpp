#include "arrangements/HeldLibrary.h"

#include <cerrno>
#include <sys/stat.h>

HeldLibrary::HeldLibrary (juce::File path)
    : named (std::move (path)), own (named.getParentDirectory())
{
    reachAtItsPath (false);
}

// A link at the name is walked to what stands where it leads, and nothing is
// made on that way: only the user's own folder is made, for a writer.
void HeldLibrary::reachAtItsPath (bool forWriter)
{
    const auto atItsName = own.atItsName (named, forWriter);
    linked = atItsName.look().isLink();
    library = linked ? ReachedFile::reach (named) : atItsName;
}

// What was not reached (a link at the name refused, a folder missing) is
// looked for again from the user's own folder held; what was is held.
ReachedFile HeldLibrary::file (bool forWriter)
{
    const bool ownFolderRemoved = ! linked && library.isReached() && library.folderIsRemoved();

    if (! library.isReached() || ownFolderRemoved)
    {
        reachAtItsPath (forWriter);
        ownFolderReachedAgain = ownFolderReachedAgain || (ownFolderRemoved && library.isReached() && ! library.folderIsRemoved());
    }

    if (linked && library.isReached() && library.folderIsRemoved())
        return {};

    return library;
}

bool HeldLibrary::isThisFile (const juce::File& other)
{
    return other == named || reachSameFile (file(), ReachedFile::reach (other));
}

bool HeldLibrary::leadsIntoAMissingFolder()
{
    const auto reached = file();
    return linked && ! reached.isReached() && reached.problem() == FileProblem::missing;
}

// Whether the folder that stands at the path now is the one held: a look at
// the path, which tells a message and reaches nothing the page acts on. A
// look refused for another cause than a missing name says nothing.
bool HeldLibrary::folderMovedFromItsPath() const
{
    struct stat heldFolder, atThePath;

    if (! library.isReached() || ::fstat (library.folder(), &heldFolder) != 0 || heldFolder.st_nlink == 0)
        return false;

    if (::stat (library.path().getParentDirectory().getFullPathName().toRawUTF8(), &atThePath) != 0)
        return errno == ENOENT || errno == ENOTDIR;

    return atThePath.st_dev != heldFolder.st_dev || atThePath.st_ino != heldFolder.st_ino;
}

bool HeldLibrary::folderMadeAgainAtItsPath() const
{
    return linked && library.isReached() && library.folderIsRemoved() && ReachedFile::reach (named).isReached();
}
