#include <gtest/gtest.h>

#include "core/ApplicationDataFolder.h"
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
