#include "arrangements/HeldLibrary.h"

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

// The folder is reached again from the path, as a new page would reach it.
bool HeldLibrary::folderMovedFromItsPath() const
{
    if (! library.isReached() || library.folderIsRemoved())
        return false;

    const auto atThePath = ReachedFile::reach (library.path(), ReachedFile::Folders::mustExist, ReachedFile::LastName::asNamed);

    if (! atThePath.isReached())
        return atThePath.problem() == FileProblem::missing;

    return ! reachSameFolder (library, atThePath);
}

bool HeldLibrary::folderMadeAgainAtItsPath() const
{
    return linked && library.isReached() && library.folderIsRemoved() && ReachedFile::reach (named).isReached();
}
