#include "core/Backup.h"
#include "core/FileContent.h"
#include "core/NumberedNames.h"

namespace
{
    const juce::String backupLabel (" backup");

    // `placeAt` puts what is backed up, `original`, at a free name beside the file
    // and tells how that went.
    template <typename PlaceAt>
    Backup::Made makeBackup (const ReachedFile& original, const ReachedFile& file, PlaceAt&& placeAt, NumberedNames::Run& run)
    {
        // Only a plain file, or nothing yet, is the plug-in's to back up.
        if (const auto problem = whatStandsInTheWay (original); problem != FileProblem::none)
            return { {}, problem };

        const auto fileName = juce::String::fromUTF8 (file.name());
        const auto placed = NumberedNames::placeAtFirstFree ([&] (int number)
        {
            return file.sibling (NumberedNames::nameFor (fileName, backupLabel, number));
        }, placeAt, run);

        return placed ? Backup::Made { placed.name.path(), FileProblem::none }
                      : Backup::Made { {}, placed.problem };
    }
}

Backup::Made Backup::write (const ReachedFile& file, const juce::MemoryBlock& content)
{
    NumberedNames::Run run;
    return makeBackup (file, file, [&] (const ReachedFile& backup)
    {
        return createFileContent (backup, content, file);
    }, run);
}

Backup::Made Backup::move (const ReachedFile& file)
{
    NumberedNames::Run run;
    return moveAs (file, file, run);
}

Backup::Made Backup::moveAs (const ReachedFile& other, const ReachedFile& file, NumberedNames::Run& run)
{
    return makeBackup (other, file, [&other] (const ReachedFile& backup)
    {
        return moveWithoutReplacing (other, backup);
    }, run);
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

bool Backup::isBackupName (const juce::String& fileName, const juce::String& name)
{
    return NumberedNames::isNameFor (fileName, backupLabel, name);
}
