#include <gtest/gtest.h>

#include <optional>
#include <sys/stat.h>

#include "core/MidiCntrState.h"
#include "core/SettingsList.h"
#include "support/ScopedTempHome.h"
#include "support/ScopedUmask.h"

// The plug-in's folder ("~/Velmar ZT6"), as each instance reaches it: once,
// at its start. The plug-in makes it for its user alone, and the folder an
// instance read its files from is the one it writes them to at its end.
namespace
{
    mode_t modeOf (const juce::File& file)
    {
        struct stat info {};
        ::stat (file.getFullPathName().toRawUTF8(), &info);
        return info.st_mode & 07777;
    }

    juce::StringArray namesIn (const juce::File& folder)
    {
        juce::StringArray names;

        for (const auto& file : folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
            names.add (file.getFileName());

        names.sort (false);
        return names;
    }
}

// A user's own data folder is theirs alone, as a desktop makes one; a folder
// that stands there keeps the mode its user gave it.
TEST (InstanceFolder, ThePlugInsFolderIsMadeForItsUserAloneAndOneThatStandsKeepsItsMode)
{
    const ScopedUmask usual (022);

    struct Case
    {
        const char* what;
        std::optional<mode_t> standing;
        mode_t after;
    };

    const Case cases[] {
        { "made by the plug-in",   {},    0700 },
        { "standing, 0755",        0755,  0755 },
        { "standing, 0750",        0750,  0750 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ScopedTempHome home;

        if (c.standing.has_value())
        {
            ASSERT_TRUE (home.pluginFolder().createDirectory());
            ASSERT_EQ (::chmod (home.pluginFolder().getFullPathName().toRawUTF8(), *c.standing), 0);
        }

        {
            MidiCntrState instance;
        }

        EXPECT_TRUE (settingsListFile (home.pluginFolder()).existsAsFile()) << "the instance's files are there";
        EXPECT_EQ (modeOf (home.pluginFolder()), c.after);
    }
}

// Another folder put at the folder's path while an instance runs (a sync
// tool's, say) takes none of its files: they go where the instance read
// them. A folder removed meanwhile is made again at its path and takes what
// the instance writes as it ends.
TEST (InstanceFolder, AnInstanceWritesItsFilesToTheFolderItReadThemFrom)
{
    for (const bool putAnotherInItsPlace : { true, false })
    {
        SCOPED_TRACE (putAnotherInItsPlace ? "another folder put in its place" : "removed");
        ScopedTempHome home;
        const auto folder = home.pluginFolder(), movedAway = home.home().getChildFile ("Velmar ZT6 before");

        {
            MidiCntrState first;
        }

        const auto filesOfAnInstance = namesIn (folder);
        juce::StringArray writtenAtItsEnd;

        for (const auto& file : { settingsListFile (folder), getProgramDataFilePath (folder), getSetupDataFilePath (folder),
                                  getFxChainDataFilePath (folder) })
            writtenAtItsEnd.add (file.getFileName());

        writtenAtItsEnd.sort (false);

        {
            MidiCntrState instance;

            if (putAnotherInItsPlace)
            {
                ASSERT_TRUE (folder.moveFileTo (movedAway));
                ASSERT_TRUE (folder.createDirectory());
            }
            else
            {
                ASSERT_TRUE (folder.deleteRecursively());
            }
        }

        if (putAnotherInItsPlace)
        {
            EXPECT_EQ (namesIn (folder), juce::StringArray());
            EXPECT_EQ (namesIn (movedAway), filesOfAnInstance);
        }
        else
        {
            EXPECT_EQ (namesIn (folder), writtenAtItsEnd);
        }
    }
}
