#include "core/KeptAside.h"
#include "core/FileContent.h"
#include "core/FileNameParts.h"

#include <cerrno>
#include <sys/stat.h>

namespace
{
    // Another instance may take a free name between the look and the write.
    constexpr int racesLost = 10;

    const juce::String backupLabel (" backup");

    // Only a plain file, or nothing yet, is the plug-in's to keep aside.
    bool mayBeKeptAside (const ReachedFile& file)
    {
        struct stat info;
        const int error = file.lookAt (info);
        return file.isReached() && (error == ENOENT || (error == 0 && S_ISREG (info.st_mode)));
    }

    // `placeAt` puts what is kept at a free name beside the file and returns
    // whether it did. Anything at all takes a name, a dangling link or a
    // folder too: the look does not follow links.
    template <typename PlaceAt>
    juce::File keepAside (const ReachedFile& file, const juce::String& label, PlaceAt&& placeAt)
    {
        if (! mayBeKeptAside (file))
            return {};

        const auto fileName = juce::String::fromUTF8 (file.name());
        int lost = 0;

        for (int number = 1; number <= KeptAside::lastNumber && lost < racesLost; ++number)
        {
            const auto backup = file.sibling (KeptAside::nameFor (fileName, label, number));
            struct stat info;
            const int look = backup.lookAt (info);

            if (look == 0)
                continue;

            if (look != ENOENT)
                break;

            if (placeAt (backup))
                return backup.path();

            // Nothing took the name: the placing itself failed (a full disk).
            if (! backup.isTaken())
                break;

            ++lost;
        }

        return {};
    }
}

juce::String KeptAside::nameFor (const juce::String& fileName, const juce::String& label, int number)
{
    const auto suffix = number > 1 ? "(" + juce::String (number) + ")" : juce::String();
    return FileNameParts::stemOf (fileName) + label + suffix + FileNameParts::extensionOf (fileName);
}

juce::File KeptAside::copyAs (const ReachedFile& file, const juce::String& label, const juce::MemoryBlock& content,
                              mode_t alsoLetting)
{
    return keepAside (file, label, [&] (const ReachedFile& backup)
    {
        return (bool) createFileContent (backup, content, file, alsoLetting);
    });
}

juce::File KeptAside::copy (const ReachedFile& file, const juce::MemoryBlock& content)
{
    return copyAs (file, backupLabel, content);
}

juce::File KeptAside::move (const ReachedFile& file)
{
    return keepAside (file, backupLabel, [&file] (const ReachedFile& backup)
    {
        return (bool) moveWithoutReplacing (file, backup);
    });
}

juce::File KeptAside::moveAs (const ReachedFile& other, const ReachedFile& file)
{
    return keepAside (file, backupLabel, [&other] (const ReachedFile& backup)
    {
        return (bool) moveWithoutReplacing (other, backup);
    });
}

bool KeptAside::clearForReplacement (const ReachedFile& file)
{
    return mayBeKeptAside (file) && (move (file) != juce::File() || ! existsAsFile (file));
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
