#include "core/Backup.h"
#include "core/FileContent.h"
#include "core/NumberedNames.h"

namespace
{
    const juce::String backupLabel (" backup");

    // `placeAt` puts what is kept at a free name beside the file and tells
    // how that went.
    template <typename PlaceAt>
    Backup::Made keepAside (const ReachedFile& file, PlaceAt&& placeAt, int firstNumber = 1)
    {
        // Only a plain file, or nothing yet, is the plug-in's to keep aside.
        if (const auto problem = whatStandsInTheWay (file); problem != FileProblem::none)
            return { {}, problem };

        const auto fileName = juce::String::fromUTF8 (file.name());
        const auto placed = NumberedNames::placeAtFirstFree ([&] (int number)
        {
            return file.sibling (NumberedNames::nameFor (fileName, backupLabel, number));
        }, placeAt, firstNumber);

        return placed ? Backup::Made { placed.name.path(), FileProblem::none, placed.number }
                      : Backup::Made { {}, placed.problem };
    }
}

Backup::Made Backup::copy (const ReachedFile& file, const juce::MemoryBlock& content)
{
    return keepAside (file, [&] (const ReachedFile& backup)
    {
        return createFileContent (backup, content, file);
    });
}

Backup::Made Backup::move (const ReachedFile& file)
{
    return moveAs (file, file);
}

Backup::Made Backup::moveAs (const ReachedFile& other, const ReachedFile& file, int firstNumber)
{
    return keepAside (file, [&other] (const ReachedFile& backup)
    {
        return moveWithoutReplacing (other, backup);
    }, firstNumber);
}

Backup::Made Backup::clearForReplacement (const ReachedFile& file)
{
    auto kept = move (file);

    // Gone meanwhile, or never there: nothing is in the write's way.
    if (! kept && file.isReached() && file.look().isFree())
        kept.problem = FileProblem::none;

    return kept;
}

bool Backup::moveBack (const juce::File& backup, const ReachedFile& file)
{
    return file.isReached() && moveWithoutReplacing (file.sibling (backup.getFileName()), file);
}

bool Backup::isBackupName (const juce::String& fileName, const juce::String& name)
{
    return NumberedNames::isNameFor (fileName, backupLabel, name);
}
