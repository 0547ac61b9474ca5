#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "arrangements/LibraryPageRig.h"

// A library file the user linked elsewhere (a synced folder) or made private
// keeps that through every write of the library page: the page's own write
// after ADD CURRENT, and SAVE onto the default file or onto a file of the
// user's.
namespace
{
    class LibraryLinksAndModesTest : public ::testing::Test, public LibraryPageRig
    {
    public:
        static mode_t modeOf (const juce::File& file)
        {
            struct stat info {};
            ::stat (file.getFullPathName().toRawUTF8(), &info);
            return info.st_mode & 07777;
        }

        void saveTo (const juce::File& file)
        {
            chooser.answer = file;
            press (LibClass::save);
        }
    };
}

TEST_F (LibraryLinksAndModesTest, ALinkedOrPrivateLibraryStaysSoThroughEveryWriteOfThePage)
{
    const auto synced = home.home().getChildFile ("synced");
    ASSERT_TRUE (synced.createDirectory());
    const auto usersFile = home.home().getChildFile ("Mine.zt6arrlib");

    struct Case
    {
        const char* what;
        juce::File file;    // the file the write goes to, as the page names it
        std::function<void (LibraryLinksAndModesTest&)> write;
    };

    const Case cases[] {
        { "ADD CURRENT",             getLibraryFile(), [] (auto& t) { addCurrent (*t.page, "Added"); } },
        { "SAVE onto the default",   getLibraryFile(), [] (auto& t) { addCurrent (*t.page, "Added");
                                                                       t.saveTo (getLibraryFile()); } },
        { "SAVE onto a user's file", usersFile,        [] (auto& t) { addCurrent (*t.page, "Added");
                                                                       t.saveTo (t.home.home().getChildFile ("Mine.zt6arrlib")); } },
    };

    for (const auto& c : cases)
    {
        for (const bool linked : { false, true })
        {
            const auto real = linked ? synced.getChildFile (c.file.getFileName()) : c.file;
            ASSERT_TRUE (replaceFileContent (real, imageOf ({ "Kept" }))) << c.what;
            ASSERT_EQ (::chmod (real.getFullPathName().toRawUTF8(), 0600), 0);

            if (linked)
                ASSERT_EQ (::symlink (real.getFullPathName().toRawUTF8(), c.file.getFullPathName().toRawUTF8()), 0);

            leave();
            build();
            c.write (*this);

            const auto how = juce::String (c.what) + (linked ? ", linked" : ", private");
            EXPECT_EQ (told(), "") << how;
            EXPECT_TRUE (rowNames().contains ("Added")) << how;
            EXPECT_EQ (namesIn (real), rowNames()) << how << ": the file the link names holds the list";
            EXPECT_EQ (c.file.isSymbolicLink(), linked) << how;
            EXPECT_EQ (modeOf (real), 0600u) << how;
            leave();

            c.file.deleteFile();
            real.deleteFile();
            getLibraryFile().deleteFile();
            build();
        }
    }
}
