#pragma once

#include <algorithm>
#include <functional>

#include <juce_core/juce_core.h>

#include "core/FileContent.h"
#include "core/ReachedFile.h"

// The names the plug-in gives, beside a file, to what it keeps there for a
// reason (a backup, a list of changes): "<stem><label><ext>", then
// "<stem><label>(2)<ext>"... Anything at all takes a name (a file, a folder,
// a link, one that leads nowhere too), so nothing kept is ever replaced.
namespace NumberedNames
{
    // The highest number a name is given: a folder holding this many of one
    // file's names is past reason.
    constexpr int lastNumber = 10000;

    // The name by number (from 1), cut short as every name beside a file is
    // (NameBeside); whether a name is one of them, and its number (0 for
    // another name).
    juce::String nameFor (const juce::String& fileName, const juce::String& label, int number);
    bool isNameFor (const juce::String& fileName, const juce::String& label, const juce::String& name);
    int numberIn (const juce::String& fileName, const juce::String& label, const juce::String& name);

    // Each number a name can take, from `first`, until `visit` gives false:
    // the one walk over numbered names. One that takes many names in turn
    // starts each walk past the name the last one took, so that the
    // thousands a folder may hold are not each walked past all those before.
    template <typename Visit>
    void eachNumber (Visit&& visit, int first = 1)
    {
        for (int number = std::max (first, 1); number <= lastNumber; ++number)
            if (! visit (number))
                return;
    }

    struct Placed
    {
        ReachedFile name;                           // not reached when nothing was placed
        int number = 0;
        FileProblem problem = FileProblem::failed;  // why not

        explicit operator bool() const noexcept { return name.isReached(); }
    };

    using NameAt = std::function<ReachedFile (int number)>;

    // Puts something at the first of the names, from `first`, where nothing
    // stands: `place` puts it at the name it is given and tells how that went.
    // Another writer may take a free name between the look and the placing:
    // the next one is tried, a few times at most. A look or a placing that
    // fails for any other cause ends the walk, and tells that cause.
    Placed placeAtFirstFree (const NameAt& nameAt, const std::function<FileWritten (const ReachedFile&)>& place,
                             int first = 1);

    // Moves a file to the first of the names where nothing stands, never over
    // what stands at one (moveWithoutReplacing): the one move to a free name.
    Placed moveToFirstFree (const ReachedFile& file, const NameAt& nameAt, int first = 1);
}
