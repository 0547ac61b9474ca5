/*
 * Keeps a file aside at a free numbered backup name beside it: by copying content already read, by
 * moving the file itself, or by moving another file to that name. Each entry point hands keepAside
 * a placer. keepAside first stops at whatever whatStandsInTheWay reports, then has NumberedNames
 * try candidate names from firstNumber upward with that placer. The result carries the backup's
 * path and number, or the problem that stopped it.
 */
#include "core/KeptAside.h"
#include "core/FileContent.h"
#include "core/NumberedNames.h"


namespace
{
    const juce::String backupLabel (" backup");

    // `placeAt` puts what is kept at a free name beside the file and tells
    // how that went.
    template <typename PlaceAt>
    KeptAside::Kept keepAside (const ReachedFile& file, PlaceAt&& placeAt, int firstNumber = 1)
    {
        // Only a plain file, or nothing yet, is the plug-in's to keep aside.
        if (const auto problem = whatStandsInTheWay (file); problem != FileProblem::none)
            return { {}, problem };

        const auto fileName = juce::String::fromUTF8 (file.name());
        const auto placed = NumberedNames::placeAtFirstFree ([&] (int number)
        {
            // Each candidate is a sibling in the file's own reached folder, named from the file's
            // name, the " backup" label and the number.
            return file.sibling (NumberedNames::nameFor (fileName, backupLabel, number));
        }, placeAt, firstNumber);

        return placed ? KeptAside::Kept { placed.name.path(), FileProblem::none, placed.number }
                      : KeptAside::Kept { {}, placed.problem };
    }
}

KeptAside::Kept KeptAside::copy (const ReachedFile& file, const juce::MemoryBlock& content)
{
    return keepAside (file, [&] (const ReachedFile& backup)
    {
        return createFileContent (backup, content, file);
    });
}

KeptAside::Kept KeptAside::move (const ReachedFile& file)
{
    return keepAside (file, [&file] (const ReachedFile& backup)
    {
        return moveWithoutReplacing (file, backup);
    });
}

KeptAside::Kept KeptAside::moveAs (const ReachedFile& other, const ReachedFile& file, int firstNumber)
{
    return keepAside (file, [&other] (const ReachedFile& backup)
    {
        return moveWithoutReplacing (other, backup);
    }, firstNumber);
}

KeptAside::Kept KeptAside::clearForReplacement (const ReachedFile& file)
{
    auto kept = move (file);

    // Gone meanwhile, or never there: nothing is in the write's way.
    if (! kept && file.isReached() && ! file.isTaken())
        kept.problem = FileProblem::none;

    return kept;
}

bool KeptAside::moveBack (const juce::File& backup, const ReachedFile& file)
{
    // Only the backup's file name is used, taken as a sibling of the file's name. Moving without
    // replacing leaves in place anything that took the file's name meanwhile.
    return file.isReached() && moveWithoutReplacing (file.sibling (backup.getFileName()), file);
}

bool KeptAside::isBackupName (const juce::String& fileName, const juce::String& name)
{
    return NumberedNames::isNameFor (fileName, backupLabel, name);
}
