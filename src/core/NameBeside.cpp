#include "core/NameBeside.h"
#include "core/FileNameParts.h"

#include <algorithm>

namespace
{
    // FNV-1a over the name's bytes: the same for one name on every machine
    // and in every process.
    juce::String hashOf (const juce::String& fileName)
    {
        juce::uint32 hash = 2166136261u;

        for (auto* byte = fileName.toRawUTF8(); *byte != 0; ++byte)
            hash = (hash ^ (juce::uint8) *byte) * 16777619u;

        return juce::String::toHexString ((int) hash).paddedLeft ('0', 8);
    }

    // The text's first bytes, at most `bytes` of them, ending between two
    // characters: a character cut in two is no name a file system shows.
    juce::String firstBytesOf (const juce::String& text, size_t bytes)
    {
        if (text.getNumBytesAsUTF8() <= bytes)
            return text;

        const auto* utf8 = text.toRawUTF8();

        while (bytes > 0 && ((juce::uint8) utf8[bytes] & 0xc0) == 0x80)
            --bytes;

        return juce::String::fromUTF8 (utf8, (int) bytes);
    }

    juce::String fitted (const juce::String& fileName, const juce::String& before, const juce::String& part,
                         const juce::String& after)
    {
        const auto whole = before + part + after;

        if (whole.getNumBytesAsUTF8() <= NameBeside::longestName)
            return whole;

        const auto mark = "~" + hashOf (fileName);
        const auto added = before.getNumBytesAsUTF8() + mark.getNumBytesAsUTF8() + after.getNumBytesAsUTF8();
        return before + firstBytesOf (part, NameBeside::longestName - std::min (added, NameBeside::longestName)) + mark + after;
    }
}

juce::String NameBeside::around (const juce::String& fileName, const juce::String& before, const juce::String& after)
{
    return fitted (fileName, before, fileName, after);
}

juce::String NameBeside::within (const juce::String& fileName, const juce::String& before, const juce::String& middle)
{
    const auto stem = FileNameParts::stemOf (fileName), extension = FileNameParts::extensionOf (fileName);

    if (extension.getNumBytesAsUTF8() > longestKeptExtension
         && (before + fileName + middle).getNumBytesAsUTF8() > longestName)
        return fitted (fileName, before, fileName, middle);

    return fitted (fileName, before, stem, middle + extension);
}
