#pragma once

#include <algorithm>
#include <functional>

#include <juce_core/juce_core.h>

#include "core/FileContent.h"
#include "core/ReachedFile.h"

// The names the plug-in gives, beside a file, to what it keeps there for a
// reason (a backup): "<stem><label><ext>", then "<stem><label>(2)<ext>"...
// Anything at all takes a name (a file, a folder, a link, one that leads
// nowhere too), so nothing kept is ever replaced.
namespace NumberedNames
{
    // The highest number a name is given: a folder holding this many of one
    // file's names is past reason.
    constexpr int lastNumber = 10000;

    // The name by number (from 1), cut short as every name beside a file is
    // (NameBeside).
    juce::String nameFor (const juce::String& fileName, const juce::String& label, int number);

    // Each number a name can take, from 1, until `visit` gives false.
    template <typename Visit>
    void eachNumber (Visit&& visit)
    {
        for (int number = 1; number <= lastNumber; ++number)
            if (! visit (number))
                return;
    }

    struct Placed
    {
        ReachedFile name;                           // not reached when nothing was placed
        FileProblem problem = FileProblem::namesUsedUp;   // why not: every name was taken, unless another cause ended the walk

        explicit operator bool() const noexcept { return name.isReached(); }
    };

    using NameAt = std::function<ReachedFile (int number)>;
    using Place = std::function<FileWritten (const ReachedFile&)>;

    // Puts something at the first of the names where nothing stands: `place`
    // puts it at the name it is given and tells how that went. Another
    // writer may take a free name between the look and the placing: the next
    // one is tried, a few times at most, then that is the cause told. A look
    // or a placing that fails for any other cause ends the walk, and tells
    // that cause.
    Placed placeAtFirstFree (const NameAt& nameAt, const Place& place);
}
