#include "core/KeptAside.h"
#include "core/FileContent.h"

#include <cerrno>
#include <sys/stat.h>

namespace
{
    // Another instance may take a free name between the look and the write.
    constexpr int racesLost = 10;

    const juce::String backupLabel (" backup");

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

    // `placeAt` puts what is kept at a free name beside the file the path
    // names (the path's links followed) and returns whether it did.
    template <typename PlaceAt>
    juce::File keepAside (const juce::File& path, const juce::String& label, PlaceAt&& placeAt)
    {
        const auto file = fileWrittenThrough (path);

        if (! file.has_value())
            return {};

        int lost = 0;

        for (int number = 1; number <= KeptAside::lastNumber && lost < racesLost; ++number)
        {
            const auto backup = file->getSiblingFile (KeptAside::nameFor (*file, label, number));
            const auto look = lookAt (backup);

            if (look == Name::unknown)
                break;

            if (look == Name::taken)
                continue;

            if (placeAt (*file, backup))
                return backup;

            // Nothing took the name: the placing itself failed (a full disk).
            if (lookAt (backup) != Name::taken)
                break;

            ++lost;
        }

        return {};
    }
}

juce::String KeptAside::nameFor (const juce::File& file, const juce::String& label, int number)
{
    const auto suffix = number > 1 ? "(" + juce::String (number) + ")" : juce::String();
    return file.getFileNameWithoutExtension() + label + suffix + file.getFileExtension();
}

juce::File KeptAside::copyAs (const juce::File& file, const juce::String& label, const juce::MemoryBlock& content)
{
    return keepAside (file, label, [&content] (const juce::File& real, const juce::File& backup)
    {
        return createFileContent (backup, content, real);
    });
}

juce::File KeptAside::copy (const juce::File& file, const juce::MemoryBlock& content)
{
    return copyAs (file, backupLabel, content);
}

juce::File KeptAside::move (const juce::File& file)
{
    return keepAside (file, backupLabel, [] (const juce::File& real, const juce::File& backup)
    {
        return moveWithoutReplacing (real, backup);
    });
}

juce::File KeptAside::moveAs (const juce::File& other, const juce::File& file)
{
    return keepAside (file, backupLabel, [&other] (const juce::File&, const juce::File& backup)
    {
        return moveWithoutReplacing (other, backup);
    });
}

bool KeptAside::clearForReplacement (const juce::File& file)
{
    const auto real = fileWrittenThrough (file);
    return real.has_value() && (move (*real) != juce::File() || ! existsAsFile (*real));
}

bool KeptAside::moveBack (const juce::File& backup, const juce::File& file)
{
    const auto real = fileBehindLinks (file);
    return real.has_value() && moveWithoutReplacing (backup, *real);
}

bool KeptAside::isNameFor (const juce::File& file, const juce::String& label, const juce::String& name)
{
    const auto stem = file.getFileNameWithoutExtension() + label, extension = file.getFileExtension();

    if (name == stem + extension)
        return true;

    if (! name.startsWith (stem + "(") || ! name.endsWith (")" + extension))
        return false;

    const auto digits = name.substring (stem.length() + 1, name.length() - extension.length() - 1);
    const int number = digits.getIntValue();
    return digits.containsOnly ("0123456789") && number > 1 && number <= lastNumber && juce::String (number) == digits;
}
