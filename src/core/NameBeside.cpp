#include "core/NameBeside.h"
#include "core/FileNameParts.h"
#include "core/Sha256.h"

#include <algorithm>
#include <functional>

namespace
{
    constexpr size_t markDigits = 32;

    // 128 bits of the SHA-256 of the name's bytes: the same for one name on
    // every machine and in every process, and alike for two names only by a
    // chance no number of names in a folder comes near.
    juce::String markOf (const juce::String& fileName)
    {
        const auto digest = Sha256::of (fileName.toRawUTF8(), fileName.getNumBytesAsUTF8());
        return "~" + juce::String::toHexString (digest.data(), (int) markDigits / 2, 0);
    }

    bool isHexDigit (char c)
    {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    }

    // Whether the name holds "~" followed by a mark's hex digits.
    bool holdsAMark (const juce::String& name)
    {
        const auto* utf8 = name.toRawUTF8();
        size_t run = 0;
        bool afterTilde = false;

        for (auto* c = utf8; *c != 0; ++c)
        {
            if (afterTilde && isHexDigit (*c))
            {
                if (++run == markDigits)
                    return true;

                continue;
            }

            afterTilde = *c == '~';
            run = 0;
        }

        return false;
    }

    bool fits (const juce::String& name)
    {
        return name.getNumBytesAsUTF8() <= NameBeside::longestName;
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

    juce::String marked (const juce::String& before, const juce::String& part, const juce::String& mark, const juce::String& after)
    {
        const auto added = before.getNumBytesAsUTF8() + mark.getNumBytesAsUTF8() + after.getNumBytesAsUTF8();
        return before + firstBytesOf (part, NameBeside::longestName - std::min (added, NameBeside::longestName)) + mark + after;
    }

    // A name made beside a file: whole, or marked with a mark given.
    struct Shape
    {
        juce::String fileName, whole;
        std::function<juce::String (const juce::String& mark)> markedWith;
    };

    Shape aroundShape (const juce::String& fileName, const juce::String& before, const juce::String& after)
    {
        return { fileName, before + fileName + after,
                 [=] (const juce::String& mark) { return marked (before, fileName, mark, after); } };
    }

    // A long extension goes before the mark, so that what follows a mark is
    // never long enough to hold one.
    Shape withinShape (const juce::String& fileName, const juce::String& before, const juce::String& middle)
    {
        const auto stem = FileNameParts::stemOf (fileName), extension = FileNameParts::extensionOf (fileName);

        return { fileName, before + stem + middle + extension, [=] (const juce::String& mark)
        {
            if (extension.getNumBytesAsUTF8() > NameBeside::longestKeptExtension)
                return marked (before, fileName, mark, middle);

            return marked (before, stem, mark, middle + extension);
        } };
    }

    // The whole name where it fits and cannot be taken for a marked one,
    // else the one marked.
    juce::String made (const Shape& name)
    {
        return fits (name.whole) && ! holdsAMark (name.whole) ? name.whole : name.markedWith (markOf (name.fileName));
    }
}

juce::String NameBeside::around (const juce::String& fileName, const juce::String& before, const juce::String& after)
{
    return made (aroundShape (fileName, before, after));
}

juce::String NameBeside::within (const juce::String& fileName, const juce::String& before, const juce::String& middle)
{
    return made (withinShape (fileName, before, middle));
}

std::optional<NameBeside::MarkedParts> NameBeside::partsOf (const juce::String& name)
{
    const auto markLength = (int) markDigits + 1;

    for (int at = name.lastIndexOfChar ('~'); at >= 0; at = name.substring (0, at).lastIndexOfChar ('~'))
    {
        const auto mark = name.substring (at + 1, at + markLength);

        if (mark.length() == (int) markDigits && mark.containsOnly ("0123456789abcdef"))
            return MarkedParts { name.substring (0, at), name.substring (at + markLength) };
    }

    return {};
}
