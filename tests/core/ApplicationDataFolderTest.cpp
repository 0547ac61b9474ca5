#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include "core/ApplicationDataFolder.h"
#include "support/FreedFileNumbers.h"
#include "support/ScopedTempHome.h"

namespace
{
    juce::File frameworkAnswer()
    {
        return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
    }

    void writeUserFolders (const juce::File& home, const juce::String& text)
    {
        const auto file = home.getChildFile (".config/user-dirs.dirs");
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        ASSERT_TRUE (file.replaceWithText (text));
    }
}

// The folder is kept between calls, yet follows every change that moves the
// framework's answer: another HOME, a user-folders file that appears, changes
// or names a folder that comes into being later.
TEST (ApplicationDataFolder, FollowsHomeAndTheUserFoldersFile)
{
    ScopedTempHome first;
    const auto home = first.home();
    const auto elsewhere = home.getChildFile ("elsewhere");

    EXPECT_EQ (applicationDataFolder(), home.getChildFile (".config"));
    EXPECT_EQ (applicationDataFolder(), frameworkAnswer());

    writeUserFolders (home, "XDG_MUSIC_DIR=\"$HOME/Music\"\n");
    EXPECT_EQ (applicationDataFolder(), home.getChildFile (".config"));

    // Named, but not there yet: the framework keeps ~/.config until it is.
    writeUserFolders (home, "XDG_MUSIC_DIR=\"$HOME/Music\"\n  XDG_CONFIG_HOME=\"$HOME/elsewhere\"\n");
    EXPECT_EQ (applicationDataFolder(), home.getChildFile (".config"));

    ASSERT_TRUE (elsewhere.createDirectory());
    EXPECT_EQ (applicationDataFolder(), elsewhere);
    EXPECT_EQ (applicationDataFolder(), frameworkAnswer());

    {
        ScopedTempHome second;
        EXPECT_EQ (applicationDataFolder(), second.home().getChildFile (".config"));
    }

    EXPECT_EQ (applicationDataFolder(), elsewhere);

    ASSERT_TRUE (home.getChildFile (".config/user-dirs.dirs").deleteFile());
    EXPECT_EQ (applicationDataFolder(), home.getChildFile (".config"));
    EXPECT_EQ (applicationDataFolder(), frameworkAnswer());
}

// A user-folders file put in the place of the one read is read again, though
// it has the size, the date and (a file system reuses a freed number) the
// number of the one read.
TEST (ApplicationDataFolder, FollowsAUserFoldersFileInThePlaceOfTheOneReadThoughItLooksTheSame)
{
    ScopedTempHome scopedHome;
    const auto home = scopedHome.home();
    const auto config = home.getChildFile (".config");
    const auto userFolders = config.getChildFile ("user-dirs.dirs");
    const juce::String namingNone = "XDG_MUSIC_DIR=\"$HOME/Music\"\n";
    const juce::String namingElsewhere = "XDG_CONFIG_HOME=\"$HOME/cfg\"\n";
    ASSERT_EQ (namingNone.length(), namingElsewhere.length());
    ASSERT_TRUE (home.getChildFile ("cfg").createDirectory());

    writeUserFolders (home, namingNone);
    SKIP_UNLESS_FREED_NUMBERS_ARE_REUSED_IN (config);
    EXPECT_EQ (applicationDataFolder().getFullPathName(), config.getFullPathName());

    struct stat read {};
    ASSERT_EQ (::stat (userFolders.getFullPathName().toRawUTF8(), &read), 0);
    ASSERT_TRUE (userFolders.deleteFile());
    // As written above: the framework ends its lines with CR LF.
    const auto newcomer = FreedFileNumbers::newFileNumbered (config, read.st_ino, namingElsewhere.replace ("\n", "\r\n"));
    ASSERT_EQ (newcomer.getSize(), (juce::int64) read.st_size);
    ASSERT_TRUE (newcomer.moveFileTo (userFolders));
    const timespec times[] { read.st_atim, read.st_mtim };
    ASSERT_EQ (::utimensat (AT_FDCWD, userFolders.getFullPathName().toRawUTF8(), times, 0), 0);

    EXPECT_EQ (applicationDataFolder().getFullPathName(), home.getChildFile ("cfg").getFullPathName());
    EXPECT_EQ (applicationDataFolder().getFullPathName(), frameworkAnswer().getFullPathName());
}
