#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

#include "arrangements/DefaultLibrary.h"
#include "core/FileContent.h"
#include "core/KeptAside.h"
#include "core/KeptFile.h"
#include "support/NodeInTheWay.h"
#include "support/ScopedTempHome.h"

// A file the plug-in keeps may be a link the user made to somewhere else.
// Only a plain file there (or nothing yet) takes what is written through the
// link: a device, a pipe, a socket or a folder is someone else's, and every
// writer, and every keeping aside before a write, leaves it as it stands and
// tells that it failed, as for a loop of links.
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
    };
}

TEST_P (WritesThroughLinks, ALinkToWhatIsNotAPlainFileIsLeftAsItStandsAndTheWriteToldAsFailed)
{
    SKIP_UNLESS_MADE (node);

    for (const bool throughASecondLink : { false, true })
    {
        const auto hop = home.home().getChildFile ("hop");
        const auto named = throughASecondLink ? hop : node.at();
        ASSERT_EQ (::symlink (node.at().getFullPathName().toRawUTF8(), hop.getFullPathName().toRawUTF8()), 0);
        ASSERT_EQ (::symlink (named.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);

        for (const auto& writer : writers)
        {
            SCOPED_TRACE (juce::String (writer.what) + (throughASecondLink ? ", through a second link" : ""));
            EXPECT_FALSE (writer.toldDone (link));
            EXPECT_TRUE (node.standsAsMade());
            EXPECT_EQ (link.getLinkedTarget(), named) << "the link stands as it stood";
            EXPECT_EQ (home.home().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 3)
                << "nothing beside the link but the node's folder and the second link";
        }

        ASSERT_TRUE (link.deleteFile() && hop.deleteFile());
    }
}

INSTANTIATE_TEST_SUITE_P (EveryNode, WritesThroughLinks, ALL_NODE_KINDS, nodeKindName);
