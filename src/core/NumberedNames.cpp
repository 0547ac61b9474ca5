#include "core/NumberedNames.h"
#include "core/FileNameParts.h"

#include <cerrno>
#include <sys/stat.h>

namespace
{
    constexpr int racesLost = 10;
}

juce::String NumberedNames::nameFor (const juce::String& fileName, const juce::String& label, int number)
{
    const auto suffix = number > 1 ? "(" + juce::String (number) + ")" : juce::String();
    return FileNameParts::stemOf (fileName) + label + suffix + FileNameParts::extensionOf (fileName);
}

bool NumberedNames::isNameFor (const juce::String& fileName, const juce::String& label, const juce::String& name)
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

NumberedNames::Placed NumberedNames::placeAtFirstFree (const NameAt& nameAt,
                                                       const std::function<FileWritten (const ReachedFile&)>& place,
                                                       int first)
{
    Placed placed;
    int lost = 0;

    eachNumber ([&] (int number)
    {
        const auto name = nameAt (number);

        if (const auto look = name.look(); ! look.isFree())
        {
            if (! look.isTaken())
                placed.problem = problemOf (look.error);

            return look.isTaken();
        }

        const auto written = place (name);

        if (written)
        {
            placed = { name, number, FileProblem::none };
            return false;
        }

        placed.problem = written.problem;

        // Nothing took the name: the placing itself failed (a full disk).
        return name.look().isTaken() && ++lost < racesLost;
    }, first);

    return placed;
}

NumberedNames::Placed NumberedNames::moveToFirstFree (const ReachedFile& file, const NameAt& nameAt, int first)
{
    return placeAtFirstFree (nameAt, [&file] (const ReachedFile& name) { return moveWithoutReplacing (file, name); }, first);
}
