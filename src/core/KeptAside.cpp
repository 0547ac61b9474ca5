#include "core/KeptAside.h"
#include "core/FileContent.h"
#include "core/FileNameParts.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

namespace
{
    // Another instance may take a free name between the look and the write.
    constexpr int racesLost = 10;

    const juce::String backupLabel (" backup");

    // `placeAt` puts what is kept at a free name beside the file and tells
    // how that went. Anything at all takes a name, a dangling link or a
    // folder too: the look does not follow links.
    template <typename PlaceAt>
    KeptAside::Kept keepAside (const ReachedFile& file, const juce::String& label, PlaceAt&& placeAt, int firstNumber = 1)
    {
        // Only a plain file, or nothing yet, is the plug-in's to keep aside.
        KeptAside::Kept kept { {}, whatStandsInTheWay (file) };

        if (kept.problem != FileProblem::none)
            return kept;

        const auto fileName = juce::String::fromUTF8 (file.name());
        kept.problem = FileProblem::failed;
        int lost = 0;

        for (int number = std::max (firstNumber, 1); number <= KeptAside::lastNumber && lost < racesLost; ++number)
        {
            const auto backup = file.sibling (KeptAside::nameFor (fileName, label, number));
            struct stat info;
            const int look = backup.lookAt (info);

            if (look == 0)
                continue;

            if (look != ENOENT)
                return { {}, problemOf (look) };

            const FileWritten placed = placeAt (backup);

            if (placed)
                return { backup.path(), FileProblem::none, number };

            kept.problem = placed.problem;

            // Nothing took the name: the placing itself failed (a full disk).
            if (! backup.isTaken())
                break;

            ++lost;
        }

        return kept;
    }
}

juce::String KeptAside::nameFor (const juce::String& fileName, const juce::String& label, int number)
{
    const auto suffix = number > 1 ? "(" + juce::String (number) + ")" : juce::String();
    return FileNameParts::stemOf (fileName) + label + suffix + FileNameParts::extensionOf (fileName);
}

KeptAside::Kept KeptAside::copy (const ReachedFile& file, const juce::MemoryBlock& content)
{
    return keepAside (file, backupLabel, [&] (const ReachedFile& backup)
    {
        return createFileContent (backup, content, file);
    });
}

KeptAside::Kept KeptAside::move (const ReachedFile& file)
{
    return keepAside (file, backupLabel, [&file] (const ReachedFile& backup)
    {
        return moveWithoutReplacing (file, backup);
    });
}

KeptAside::Kept KeptAside::moveAs (const ReachedFile& other, const ReachedFile& file, int firstNumber)
{
    return keepAside (file, backupLabel, [&other] (const ReachedFile& backup)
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
    return file.isReached() && moveWithoutReplacing (file.sibling (backup.getFileName()), file);
}

bool KeptAside::isNameFor (const juce::String& fileName, const juce::String& label, const juce::String& name)
{
    const auto stem = FileNameParts::stemOf (fileName) + label, extension = FileNameParts::extensionOf (fileName);

    if (name == stem + extension)
        return true;

    if (! name.startsWith (stem + "(") || ! name.endsWith (")" + extension))
        return false;

    const auto digits = name.substring (stem.length() + 1, name.length() - extension.length() - 1);
    const int number = digits.getIntValue();
    return digits.containsOnly ("0123456789") && number > 1 && number <= lastNumber && juce::String (number) == digits;
}

bool KeptAside::isBackupName (const juce::String& fileName, const juce::String& name)
{
    return isNameFor (fileName, backupLabel, name);
}
