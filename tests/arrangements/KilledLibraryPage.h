#pragma once

#include <gtest/gtest.h>

#include "support/ChildAsUser.h"

// A user's library page in a program of its own that dies, killed, at a
// chosen moment (the program tests/arrangements/killedpage), as the user
// running the test: right before the nth rename, link or removal of a name
// it makes from the page's opening on, or, where it makes fewer, once the
// page opened and added the entries named, while it is still open.
namespace KilledLibraryPage
{
    struct Run
    {
        bool opened = false;   // the page opened whole before the program was killed
        bool added = false;    // and added the entries
        juce::String output;
    };

    inline Run run (const juce::File& library, int dieBeforeNameChange, const juce::StringArray& entries = {})
    {
        juce::StringArray arguments { ZT6_KILLED_LIBRARY_PAGE, library.getFullPathName(), juce::String (dieBeforeNameChange) };
        arguments.addArray (entries);
        ChildAsUser page (arguments);
        EXPECT_TRUE (page.started());
        EXPECT_EQ (page.finish (120000), -1) << "the page's program ends killed: " << page.output();
        EXPECT_FALSE (page.output().contains ("Sanitizer")) << page.output();

        const auto lines = juce::StringArray::fromLines (page.output());
        return { lines.contains ("opened"), lines.contains ("added"), page.output() };
    }
}
