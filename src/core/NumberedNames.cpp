/*
 * Places something at the first free numbered name: nameAt gives each name, place writes there,
 * and eachNumber steps through the numbers.
 */
#include "core/NumberedNames.h"
#include "core/NameBeside.h"

namespace
{
    constexpr int racesLost = 10;

    juce::String labelNumbered (const juce::String& label, int number)
    {
        // Number 1 keeps the bare label, while 3 gives label(3).
        return number > 1 ? label + "(" + juce::String (number) + ")" : label;
    }
}

juce::String NumberedNames::nameFor (const juce::String& fileName, const juce::String& label, int number)
{
    return NameBeside::within (fileName, {}, labelNumbered (label, number));
}

NumberedNames::Placed NumberedNames::placeAtFirstFree (const NameAt& nameAt, const Place& place)
{
    Placed placed;
    int lost = 0;

    eachNumber ([&] (int number)
    {
        const auto name = nameAt (number);

        if (const auto look = name.look(); ! look.isFree())
        {
            // A look that failed, so the name is neither free nor taken, ends the walk with that
            // cause.
            if (! look.isTaken())
                placed.problem = problemOf (look.error);

            return look.isTaken();
        }

        const auto written = place (name);

        if (written)
        {
            placed = { name, FileProblem::none };
            return false;
        }

        // A name taken since its look is a lost race: nine are retried, and the tenth ends the
        // walk with this problem.
        placed.problem = written.problem;

        // Nothing took the name: the placing itself failed (a full disk).
        return name.look().isTaken() && ++lost < racesLost;
    });

    return placed;
}
