#include "core/KeptAside.h"
#include "core/FileContent.h"

namespace
{
    // Another instance may take a free name between the look and the write.
    constexpr int attempts = 10;

    template <typename PlaceAt>
    juce::File keepAside (const juce::File& file, PlaceAt&& placeAt)
    {
        const auto name = file.getSiblingFile (file.getFileNameWithoutExtension() + " backup" + file.getFileExtension());

        for (int i = 0; i < attempts; ++i)
        {
            const auto backup = name.getNonexistentSibling (true);

            if (placeAt (backup))
                return backup;

            if (! backup.exists())
                break;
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
