#include "core/NumberedNames.h"
#include "core/NameBeside.h"

#include <cerrno>
#include <sys/stat.h>

namespace
{
    constexpr int racesLost = 10;

    juce::String labelNumbered (const juce::String& label, int number)
    {
        return number > 1 ? label + "(" + juce::String (number) + ")" : label;
    }

    // What earlier versions named so is found too (NameBeside::isWithin).
    bool isNumbered (const juce::String& fileName, const juce::String& label, int number, const juce::String& name)
    {
        return NameBeside::isWithin (name, fileName, {}, labelNumbered (label, number));
    }
}

juce::String NumberedNames::nameFor (const juce::String& fileName, const juce::String& label, int number)
{
    return NameBeside::within (fileName, {}, labelNumbered (label, number));
}

juce::String NumberedNames::earlierNameFor (const juce::String& fileName, const juce::String& label, int number)
{
    return NameBeside::earlierWithin (fileName, {}, labelNumbered (label, number));
}

// A name cut short holds as much of the file's name as its number leaves
// room for: each number a "(" may open is made again and compared.
int NumberedNames::numberIn (const juce::String& fileName, const juce::String& label, const juce::String& name)
{
    if (! name.contains (label))
        return 0;

    if (isNumbered (fileName, label, 1, name))
        return 1;

    for (int open = name.indexOfChar ('('); open >= 0; open = name.indexOfChar (open + 1, '('))
    {
        const auto digits = name.substring (open + 1).initialSectionContainingOnly ("0123456789");
        const int number = digits.getIntValue();

        if (number > 1 && number <= lastNumber && juce::String (number) == digits && isNumbered (fileName, label, number, name))
            return number;
    }

    return 0;
}

bool NumberedNames::isNameFor (const juce::String& fileName, const juce::String& label, const juce::String& name)
{
    return numberIn (fileName, label, name) > 0;
}

// Every name the walk passes is taken, or was placed at: the run's next walk
// starts past it.
NumberedNames::Placed NumberedNames::placeAtFirstFree (const NameAt& nameAt, const Place& place, Run& run)
{
    Placed placed;
    int lost = 0;

    eachNumber ([&] (int number)
    {
        const auto name = nameAt (number);
        bool taken = false;

        if (run.listed != nullptr)
        {
            taken = run.listed->count (name.name()) != 0;
        }
        else if (const auto look = name.look(); ! look.isFree())
        {
            if (! look.isTaken())
            {
                placed.problem = problemOf (look.error);
                return false;
            }

            taken = true;
        }

        if (! taken)
        {
            if (const auto written = place (name))
            {
                placed = { name, FileProblem::none };
            }
            else
            {
                placed.problem = written.problem;

                // Nothing took the name: the placing itself failed (a full disk).
                if (! name.look().isTaken())
                    return false;

                ++lost;
            }
        }

        run.next = number + 1;

        if (run.listed != nullptr)
            run.listed->insert (name.name());

        return ! placed && lost < racesLost;
    }, run.next);

    return placed;
}

NumberedNames::Placed NumberedNames::placeAtFirstFree (const NameAt& nameAt, const Place& place)
{
    Run run;
    return placeAtFirstFree (nameAt, place, run);
}

NumberedNames::Placed NumberedNames::moveToFirstFree (const ReachedFile& file, const NameAt& nameAt, Run& run)
{
    return placeAtFirstFree (nameAt, [&file] (const ReachedFile& name) { return moveWithoutReplacing (file, name); }, run);
}

NumberedNames::Placed NumberedNames::moveToFirstFree (const ReachedFile& file, const NameAt& nameAt)
{
    Run run;
    return moveToFirstFree (file, nameAt, run);
}

std::shared_ptr<NumberedNames::Listed> NumberedNames::listedFrom (const juce::StringArray& names)
{
    auto listed = std::make_shared<Listed>();
    listed->reserve ((size_t) names.size());

    for (const auto& name : names)
        listed->insert (name.toStdString());

    return listed;
}
