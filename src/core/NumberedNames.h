#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>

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
    // (NameBeside); the one earlier versions gave it where that differs
    // (none where it does not); whether a name is either of them, and its
    // number (0 for another name).
    juce::String nameFor (const juce::String& fileName, const juce::String& label, int number);
    juce::String earlierNameFor (const juce::String& fileName, const juce::String& label, int number);
    bool isNameFor (const juce::String& fileName, const juce::String& label, const juce::String& name);
    int numberIn (const juce::String& fileName, const juce::String& label, const juce::String& name);

    // Each number a name can take, from `first`, until `visit` gives false:
    // the one walk over numbered names.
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
        FileProblem problem = FileProblem::namesUsedUp;   // why not: every name was taken, unless another cause ended the walk

        explicit operator bool() const noexcept { return name.isReached(); }
    };

    using NameAt = std::function<ReachedFile (int number)>;
    using Place = std::function<FileWritten (const ReachedFile&)>;

    // The names a listing of a folder found there, and those placed since.
    using Listed = std::unordered_set<std::string>;

    // Names placed in turn, by one that places many in one folder. Each walk
    // starts past the names the walks before it found taken, so that the
    // thousands a folder may hold are not each walked past all those before,
    // and a run that found every name taken walks no more. Where the folder
    // was listed, a name is free when neither the listing nor a placing since
    // took it: found without a look at any (a name taken since the listing is
    // a writer that took it first).
    struct Run
    {
        std::shared_ptr<Listed> listed;   // none where the folder was not listed: each name is looked at
        int next = 1;
    };

    // Puts something at the first of the names, from the run's next, where
    // nothing stands: `place` puts it at the name it is given and tells how
    // that went. Another writer may take a free name between the look and
    // the placing: the next one is tried, a few times at most, then that is
    // the cause told. A look or a placing that fails for any other cause
    // ends the walk, and tells that cause.
    Placed placeAtFirstFree (const NameAt& nameAt, const Place& place, Run& run);
    Placed placeAtFirstFree (const NameAt& nameAt, const Place& place);

    // Moves a file to the first of the names where nothing stands, never over
    // what stands at one (moveWithoutReplacing): the one move to a free name.
    Placed moveToFirstFree (const ReachedFile& file, const NameAt& nameAt, Run& run);
    Placed moveToFirstFree (const ReachedFile& file, const NameAt& nameAt);

    // The names of a listing, to place names among.
    std::shared_ptr<Listed> listedFrom (const juce::StringArray& names);
}
