#include "core/KeptAside.h"
#include "core/FileContent.h"

#include <cerrno>
#include <sys/stat.h>

namespace
{
    // Another instance may take a free name between the look and the write.
    constexpr int racesLost = 10;

    // A folder holding this many backups of one file is past reason.
    constexpr int lastNumber = 10000;

    enum class Name { free, taken, unknown };

    // Anything at all takes a name, a dangling link or a folder too: the look
    // does not follow links.
    Name lookAt (const juce::File& name)
    {
        struct stat info;

        if (::lstat (name.getFullPathName().toRawUTF8(), &info) == 0)
            return Name::taken;

        return errno == ENOENT ? Name::free : Name::unknown;
    }

    juce::File numbered (const juce::File& file, int number)
    {
        const auto name = file.getFileNameWithoutExtension() + " backup";
        const auto suffix = number > 1 ? "(" + juce::String (number) + ")" : juce::String();
        return file.getSiblingFile (name + suffix + file.getFileExtension());
    }

    template <typename PlaceAt>
    juce::File keepAside (const juce::File& file, PlaceAt&& placeAt)
    {
        int lost = 0;

        for (int number = 1; number <= lastNumber && lost < racesLost; ++number)
        {
            const auto backup = numbered (file, number);
            const auto look = lookAt (backup);

            if (look == Name::unknown)
                break;

            if (look == Name::taken)
                continue;

            if (placeAt (backup))
                return backup;

            // Nothing took the name: the placing itself failed (a full disk).
            if (lookAt (backup) != Name::taken)
                break;

            ++lost;
        }

        return {};
    }
}

juce::File KeptAside::copy (const juce::File& file, const juce::MemoryBlock& content)
{
    return keepAside (file, [&content, &file] (const juce::File& backup) { return createFileContent (backup, content, file); });
}

juce::File KeptAside::move (const juce::File& file)
{
    return keepAside (file, [&file] (const juce::File& backup) { return moveWithoutReplacing (file, backup); });
}

bool KeptAside::clearForReplacement (const juce::File& file)
{
    return move (file) != juce::File() || ! existsAsFile (file);
}

bool KeptAside::moveBack (const juce::File& backup, const juce::File& file)
{
    return moveWithoutReplacing (backup, file);
}
