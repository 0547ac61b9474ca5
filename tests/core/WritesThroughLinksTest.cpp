#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

#include "arrangements/DefaultLibrary.h"
#include "core/FileContent.h"
#include "core/KeptAside.h"
#include "core/KeptFile.h"
#include "core/WriterLock.h"
#include "support/NodeInTheWay.h"
#include "support/ScopedTempHome.h"

// A file the plug-in keeps may be a link the user made to somewhere else.
// Only a plain file there (or nothing yet) takes what is written through the
// link, or at the path itself: a device, a pipe, a socket or a folder is
// someone else's, and every writer, and every keeping aside before a write,
// leaves it as it stands, unopened, and tells that it failed, as for a loop
// of links.
namespace
{
    class WritesThroughLinks : public ::testing::TestWithParam<NodeKind>
    {
    protected:
        ScopedTempHome home;
        NodeInTheWay node { GetParam(), home.home().getChildFile ("elsewhere").getChildFile ("node") };
        const juce::File link = home.home().getChildFile ("Lib.zt6arrlib");
    };

    const juce::MemoryBlock bytes ("new content", 11);

    struct Writer
    {
        const char* what;
        std::function<bool (const juce::File&)> toldDone;   // whether it told that it wrote or kept
    };

    const Writer writers[] {
        { "a replacement",            [] (const juce::File& f) { return replaceFileContent (f, bytes); } },
        { "a replacement if changed", [] (const juce::File& f) { return replaceFileContentIfChanged (f, bytes); } },
        { "a kept file, read first",  [] (const juce::File& f)
                                      {
                                          KeptFile kept (f, smallFileRoom);
                                          juce::MemoryBlock content;
                                          kept.read (content);
                                          return kept.writeIfChanged (bytes);
                                      } },
        { "the default library",      [] (const juce::File& f)
                                      {
                                          DefaultLibrary file (f);
                                          LibraryFile library;
                                          file.read (library);
                                          library.addEntry ("New", bytes);
                                          const auto written = file.write (library);
                                          return written.ok || ! written.keptAside.isEmpty();
                                      } },
        { "a copy kept aside",        [] (const juce::File& f) { return KeptAside::copy (f, bytes) != juce::File(); } },
        { "the file moved aside",     [] (const juce::File& f) { return KeptAside::move (f) != juce::File(); } },
        { "a clearing for a write",   [] (const juce::File& f) { return KeptAside::clearForReplacement (f); } },
        { "the writer lock",          [] (const juce::File& f) { return WriterLock (f, 0).isHeld(); } },
    };
}

// At the path itself, or through one link or two, the same.
TEST_P (WritesThroughLinks, WhatIsNotAPlainFileIsLeftAsItStandsAndTheWriteToldAsFailed)
{
    SKIP_UNLESS_MADE (node);
    const auto hop = home.home().getChildFile ("hop");

    for (const int links : { 0, 1, 2 })
    {
        const auto path = links == 0 ? node.at() : link;
        const auto named = links == 2 ? hop : node.at();

        if (links == 2)
            ASSERT_EQ (::symlink (node.at().getFullPathName().toRawUTF8(), hop.getFullPathName().toRawUTF8()), 0);

        if (links > 0)
            ASSERT_EQ (::symlink (named.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);

        for (const auto& writer : writers)
        {
            SCOPED_TRACE (juce::String (writer.what) + " through " + juce::String (links) + " links");
            EXPECT_FALSE (writer.toldDone (path));
            EXPECT_TRUE (node.standsAsMade());

            if (links > 0)
                EXPECT_EQ (link.getLinkedTarget(), named) << "the link stands as it stood";

            EXPECT_EQ (home.home().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1 + links)
                << "nothing beside the links but the node's folder";
        }

        link.deleteFile();
        hop.deleteFile();
    }
}

INSTANTIATE_TEST_SUITE_P (EveryNode, WritesThroughLinks, ALL_NODE_KINDS, nodeKindName);

