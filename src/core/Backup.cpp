#include "core/Backup.h"
#include "core/FileContent.h"
#include "core/NumberedNames.h"

namespace
{
    const juce::String backupLabel (" backup");

    // `placeAt` puts what is backed up at a free name beside the file and
    // tells how that went.
    template <typename PlaceAt>
    Backup::Made makeBackup (const ReachedFile& file, PlaceAt&& placeAt)
    {
        // Only a plain file, or nothing yet, is the plug-in's to back up.
        if (const auto problem = whatStandsInTheWay (file); problem != FileProblem::none)
            return { {}, problem };

        const auto fileName = juce::String::fromUTF8 (file.name());
        const auto placed = NumberedNames::placeAtFirstFree ([&] (int number)
        {
            return file.sibling (NumberedNames::nameFor (fileName, backupLabel, number));
        }, placeAt);

        return placed ? Backup::Made { placed.name.path(), FileProblem::none }
                      : Backup::Made { {}, placed.problem };
    }
}

Backup::Made Backup::write (const ReachedFile& file, const juce::MemoryBlock& content)
{
    return makeBackup (file, [&] (const ReachedFile& backup)
    {
        return createFileContent (backup, content, file);
    });
}

Backup::Made Backup::move (const ReachedFile& file)
{
    return makeBackup (file, [&file] (const ReachedFile& backup)
    {
        return moveWithoutReplacing (file, backup);
    });
}

Backup::Made Backup::clearForReplacement (const ReachedFile& file)
{
    auto backedUp = move (file);

    // Gone meanwhile, or never there: nothing is in the write's way.
    if (! backedUp && file.isReached() && file.look().isFree())
        backedUp.problem = FileProblem::none;

    return backedUp;
}

bool Backup::moveBack (const juce::File& backup, const ReachedFile& file)
{
    return file.isReached() && moveWithoutReplacing (file.sibling (backup.getFileName()), file);
}
