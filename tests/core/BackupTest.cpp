/*
 * Checks the two ways of keeping a file aside, writing given bytes as a backup and moving the file
 * itself, against what may already stand at the backup name. Each case runs in a fresh temporary
 * home, makes the clutter, keeps "Lib.dat", then checks the name taken, the backup's content and
 * what happened to the clutter. A second test checks that a write which cannot complete returns an
 * empty file and leaves no visible trace.
 */
#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

#include "core/FileContent.h"
#include "core/Backup.h"
#include "support/ScopedFileSizeLimit.h"
#include "support/ScopedTempHome.h"

// A backup takes a name only where nothing at all stands, so that nothing
// the user or an earlier backup left there is replaced or written through.
namespace
{
    juce::MemoryBlock bytesOf (const char* text) { return { text, strlen (text) }; }

    juce::String contentOf (const juce::File& file)
    {
        juce::MemoryBlock content;
        return readFileContent (file, content, smallFileRoom) == FileRead::whole ? content.toString() : juce::String ("<none>");
    }

    // readlink succeeds on any symbolic link, even one whose target is gone, where exists() would
    // say false; only success matters, so the small buffer is enough.
    bool isLink (const juce::File& file)
    {
        char target[16];
        return ::readlink (file.getFullPathName().toRawUTF8(), target, sizeof (target)) >= 0;
    }

    struct Keeping
    {
        const char* what;
        std::function<juce::File (const juce::File&)> keep;
    };

    // Both expect "kept" as the backup's content: the written one is given those bytes, and the
    // moved file already holds them.
    const Keeping keepings[] {
        { "written", [] (const juce::File& file) { return Backup::write (ReachedFile::reach (file), bytesOf ("kept")).backup; } },
        { "move", [] (const juce::File& file) { return Backup::move (ReachedFile::reach (file)).backup; } },
    };
}

TEST (Backup, TakesTheFirstNameWhereNothingAtAllStands)
{
    struct Case
    {
        const char* standing;   // at "Lib backup.dat"
        std::function<void (const juce::File& first, const juce::File& folder)> make;
        const char* backup;
    };

    // A dangling link and a folder count as standing just like a real file, so each pushes the
    // backup to the next numbered name.
    const Case cases[] {
        { "nothing",            [] (auto&, auto&) {},                                                        "Lib backup.dat" },
        { "an earlier backup",  [] (auto& first, auto&) { first.replaceWithText ("older"); },                "Lib backup(2).dat" },
        { "a link to nowhere",  [] (auto& first, auto& folder) {
                                    ASSERT_EQ (::symlink (folder.getChildFile ("gone").getFullPathName().toRawUTF8(),
                                                          first.getFullPathName().toRawUTF8()), 0); },      "Lib backup(2).dat" },
        { "a folder",           [] (auto& first, auto&) { first.createDirectory(); },                        "Lib backup(2).dat" },
        { "two earlier ones, a link to nowhere at the second",
                                [] (auto& first, auto& folder) {
                                    first.replaceWithText ("older");
                                    ASSERT_EQ (::symlink (folder.getChildFile ("gone").getFullPathName().toRawUTF8(),
                                                          first.getSiblingFile ("Lib backup(2).dat").getFullPathName().toRawUTF8()), 0); },
                                                                                                             "Lib backup(3).dat" },
    };

    for (const auto& keeping : keepings)
    {
        for (const auto& c : cases)
        {
            ScopedTempHome home;
            const auto folder = home.home();
            const auto file = folder.getChildFile ("Lib.dat"), first = folder.getChildFile ("Lib backup.dat");
            ASSERT_TRUE (file.replaceWithText ("kept"));
            c.make (first, folder);
            // Taken before keeping, so the check below proves the link, or non-link, at the first
            // name was neither replaced nor removed.
            const bool firstWasLink = isLink (first);

            const auto backup = keeping.keep (file);
            EXPECT_EQ (backup.getFileName(), juce::String (c.backup)) << keeping.what << " beside " << c.standing;
            EXPECT_EQ (contentOf (backup), "kept") << keeping.what << " beside " << c.standing;
            EXPECT_EQ (isLink (first), firstWasLink) << keeping.what << " beside " << c.standing << ": what stood there stays";
            // "gone" is never created by the test, so it exists afterwards only if a backup was
            // written through the dangling link.
            EXPECT_FALSE (folder.getChildFile ("gone").exists()) << keeping.what << " beside " << c.standing << ": nothing written through a link";
        }
    }
}

TEST (Backup, AFullDiskMakesNoBackupAndLeavesNothingBehind)
{
    ScopedTempHome home;
    const auto folder = home.home();
    const auto file = folder.getChildFile ("Lib.dat");
    ASSERT_TRUE (replaceFileContent (file, juce::MemoryBlock (1000, true)));

    {
        // Only 100 bytes may be written while this is in scope, so the 1000-byte backup cannot be
        // finished.
        ScopedFileSizeLimit fullDisk (100);
        EXPECT_EQ (Backup::write (ReachedFile::reach (file), juce::MemoryBlock (1000, true)).backup, juce::File());
    }

    // Only the original is listed: no partial backup was left under any visible name.
    EXPECT_EQ (folder.findChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, false, "*"),
               juce::Array<juce::File> { file });
}
