#include <gtest/gtest.h>

#include <functional>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "core/RememberedFile.h"
#include "core/TemporaryBeside.h"
#include "support/FileCallPause.h"
#include "support/FileState.h"
#include "support/ScopedTempHome.h"

namespace
{
    const char* nameOf (FileRead read)
    {
        switch (read)
        {
            case FileRead::notAFile:   return "not a file";
            case FileRead::incomplete: return "incomplete";
            case FileRead::whole:      return "whole";
        }

        return "?";
    }

    bool fileContentIs (const juce::File& file, const juce::MemoryBlock& expected)
    {
        juce::MemoryBlock content;
        return file.loadFileAsData (content) && content == expected;
    }
}

// What a reader finds decides whether a file is created, rewritten or left:
// nothing there and a folder are "not a file"; a file that cannot be read whole
// is one; an empty file is read whole.
TEST (FileContent, ReadsWholeFilesAndTellsWhatElseStandsThere)
{
    ScopedTempHome home;
    const auto folder = home.home();
    folder.getChildFile ("empty").create();
    folder.getChildFile ("short").replaceWithText ("abc");
    folder.getChildFile ("longer").replaceWithText ("0123456789");
    folder.getChildFile ("folder").createDirectory();
    ASSERT_EQ (mkfifo (folder.getChildFile ("pipe").getFullPathName().toRawUTF8(), 0600), 0);

    struct Case
    {
        const char* name;
        juce::int64 largest;
        FileRead expected;
        const char* content;
    };

    const Case cases[] {
        { "missing",      1000, FileRead::notAFile,   "" },
        { "folder",       1000, FileRead::notAFile,   "" },
        { "empty",        1000, FileRead::whole,      "" },
        { "short",        1000, FileRead::whole,      "abc" },
        { "short",        3,    FileRead::whole,      "abc" },
        { "short",        2,    FileRead::incomplete, "" },
        { "longer",       1000, FileRead::whole,      "0123456789" },
        { "longer",       9,    FileRead::incomplete, "" },
        { "pipe",         1000, FileRead::incomplete, "" },   // found out without waiting for a writer
        { "missing/file", 1000, FileRead::notAFile,   "" },
        { "short/file",   1000, FileRead::notAFile,   "" },
    };

    for (const auto& c : cases)
    {
        juce::MemoryBlock content ("old", 3);
        const auto read = readFileContent (folder.getChildFile (c.name), content, c.largest);
        EXPECT_STREQ (nameOf (read), nameOf (c.expected)) << c.name << " up to " << c.largest;
        EXPECT_EQ (content.toString(), c.content) << c.name << " up to " << c.largest;
    }

    EXPECT_FALSE (existsAsFile (folder.getChildFile ("missing")));
    EXPECT_FALSE (existsAsFile (folder.getChildFile ("folder")));
    EXPECT_TRUE (existsAsFile (folder.getChildFile ("empty")));
    EXPECT_TRUE (existsAsFile (folder.getChildFile ("pipe")));
}

// A file that holds fewer bytes than its size said when it was opened (cut
// short by another program meanwhile) is not read whole, and is told as such.
TEST (FileContent, AFileCutShortWhileItIsReadIsToldAsSuch)
{
    ScopedTempHome home;
    const auto file = home.home().getChildFile ("shrinking");
    ASSERT_TRUE (file.replaceWithText ("0123456789"));

    OpenedFile in (file);
    ASSERT_TRUE (in.isOpen());
    ASSERT_EQ (::truncate (file.getFullPathName().toRawUTF8(), 4), 0);

    juce::MemoryBlock content;
    EXPECT_STREQ (nameOf (in.readAll (content, 1000)), nameOf (FileRead::incomplete));
    EXPECT_EQ (in.problem(), FileProblem::shorterThanItsSize);
}

// A kept file is written when its bytes differ from what this side last read
// or wrote, or when it is gone; what someone else wrote there meanwhile stays
// while this side has nothing new to write.
TEST (FileContent, AKeptFileIsWrittenOnlyWhenItsBytesChangedOrItIsGone)
{
    ScopedTempHome home;
    const auto path = home.home().getChildFile ("kept/file.dat");
    const juce::MemoryBlock first ("first", 5), second ("second", 6), other ("other", 5);

    const InstanceFolder folder (path.getParentDirectory());
    RememberedFile kept (folder, path, 1024);
    juce::MemoryBlock content;
    EXPECT_EQ (kept.read (content), FileRead::notAFile);

    EXPECT_TRUE (kept.writeIfChanged (first));
    EXPECT_TRUE (fileContentIs (path, first));

    auto state = datedInThePast (path);
    EXPECT_TRUE (kept.writeIfChanged (first));
    EXPECT_TRUE (FileState::of (path) == state) << "unchanged bytes are not written again";

    ASSERT_TRUE (path.replaceWithData (other.getData(), other.getSize()));
    state = datedInThePast (path);
    EXPECT_TRUE (kept.writeIfChanged (first));
    EXPECT_TRUE (FileState::of (path) == state) << "what another wrote stays while this side changed nothing";

    EXPECT_TRUE (kept.writeIfChanged (second));
    EXPECT_TRUE (fileContentIs (path, second));

    ASSERT_TRUE (path.deleteFile());
    EXPECT_TRUE (kept.writeIfChanged (second));
    EXPECT_TRUE (fileContentIs (path, second)) << "a file gone meanwhile is written again";

    RememberedFile reader (folder, path, 1024);
    ASSERT_EQ (reader.read (content), FileRead::whole);
    EXPECT_TRUE (content == second);
    state = datedInThePast (path);
    EXPECT_TRUE (reader.writeIfChanged (second));
    EXPECT_TRUE (FileState::of (path) == state) << "the bytes read count as known";
}

// A write goes through a temporary file beside the target: it creates a missing
// folder, replaces what was there, and leaves nothing else behind, also when
// it fails because a folder stands in the file's place.
TEST (FileContent, AReplacedFileHoldsTheNewBytesAndNothingIsLeftBeside)
{
    ScopedTempHome home;
    const auto folder = home.home().getChildFile ("made/on demand");
    const auto target = folder.getChildFile ("bank.dat");
    const juce::MemoryBlock first ("first bytes", 11), second ("second", 6), none;

    const auto namesInFolder = [&folder]
    {
        juce::StringArray names;

        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
            names.add (entry.getFile().getFileName());

        names.sort (false);
        return names;
    };

    ASSERT_TRUE (replaceFileContent (target, first));
    EXPECT_TRUE (fileContentIs (target, first));

    ASSERT_TRUE (replaceFileContent (target, second));
    EXPECT_TRUE (fileContentIs (target, second));

    ASSERT_TRUE (replaceFileContent (target, none));
    EXPECT_TRUE (target.existsAsFile());
    EXPECT_EQ (target.getSize(), 0);
    EXPECT_EQ (namesInFolder(), juce::StringArray ({ "bank.dat" }));

    const auto standing = folder.getChildFile ("a folder");
    ASSERT_TRUE (standing.getChildFile ("inside").create());
    EXPECT_FALSE (replaceFileContent (standing, first));
    EXPECT_TRUE (standing.getChildFile ("inside").existsAsFile());
    EXPECT_EQ (namesInFolder(), juce::StringArray ({ "a folder", "bank.dat" }));

    const auto blocked = home.home().getChildFile ("a file").getChildFile ("bank.dat");
    ASSERT_TRUE (blocked.getParentDirectory().create());
    EXPECT_FALSE (replaceFileContent (blocked, first)) << "a file where the folder should be";
}

// The temporary file beside a target must fit the file system's name limit
// (255 bytes) whatever the target's name, or a long name could never be saved.
TEST (FileContent, ATargetOfAnyAllowedNameLengthIsWritten)
{
    ScopedTempHome home;
    const juce::MemoryBlock bytes ("content", 7);
    const auto umlaut = juce::String::fromUTF8 ("\xc3\xa4");   // two bytes in a name

    struct Case { const char* what; juce::String name; };
    const Case cases[] {
        { "242 bytes",                  juce::String::repeatedString ("a", 232) + ".zt6arrlib" },
        { "255 bytes",                  juce::String::repeatedString ("b", 245) + ".zt6arrlib" },
        { "255 bytes without a dot",    juce::String::repeatedString ("c", 255) },
        { "a long extension",           "d." + juce::String::repeatedString ("e", 253) },
        { "two-byte characters",        juce::String::repeatedString (umlaut, 122) + ".fxb" + "xyz" },
    };

    for (auto& c : cases)
    {
        ASSERT_LE (c.name.getNumBytesAsUTF8(), 255u) << c.what;
        const auto target = home.home().getChildFile (c.name);

        EXPECT_TRUE (replaceFileContent (target, bytes)) << c.what;
        EXPECT_TRUE (fileContentIs (target, bytes)) << c.what;
        EXPECT_EQ (home.home().getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"),
                   home.home().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"))
            << c.what << ": no temporary file is left";
        target.deleteFile();
    }
}

namespace
{
    struct stat lookAt (const juce::File& file)
    {
        struct stat info {};
        ::lstat (file.getFullPathName().toRawUTF8(), &info);
        return info;
    }

    juce::String linkText (const juce::File& link)
    {
        char named[4096];
        const auto length = ::readlink (link.getFullPathName().toRawUTF8(), named, sizeof (named));
        return length < 0 ? juce::String() : juce::String::fromUTF8 (named, (int) length);
    }

    bool makeLink (const juce::String& to, const juce::File& at)
    {
        return ::symlink (to.toRawUTF8(), at.getFullPathName().toRawUTF8()) == 0;
    }
}

// A user who keeps the file elsewhere through a symbolic link (a synced
// folder, say) keeps the link: the file it names takes the new bytes, through
// any number of links and also when it does not exist yet. A loop of links
// is not taken for a file and is left as it stands.
TEST (FileContent, AReplacedLinkStaysALinkAndTheFileItNamesTakesTheBytes)
{
    ScopedTempHome home;
    const auto folder = home.home().getChildFile ("plugin");
    const auto elsewhere = home.home().getChildFile ("synced");
    ASSERT_TRUE (folder.createDirectory());
    ASSERT_TRUE (elsewhere.createDirectory());
    const juce::MemoryBlock old ("old", 3), bytes ("new bytes", 9);

    struct Case
    {
        const char* what;
        juce::String linkTo;                 // what the link at "plugin/file.dat" says
        const char* realFile;                // where the bytes must land, under the home folder
        const char* secondLink = nullptr;    // a second link in the chain, at this place under the home folder
        juce::String secondLinkTo = {};
    };

    const auto absolute = elsewhere.getChildFile ("real.dat").getFullPathName();

    const Case cases[] {
        { "an absolute link",            absolute,                "synced/real.dat" },
        { "a relative link",             "../synced/real.dat",    "synced/real.dat" },
        { "a link to a link",            "../synced/hop.dat",     "synced/real.dat", "synced/hop.dat", "real.dat" },
        { "a link to no file yet",       "../synced/new/real.dat", "synced/new/real.dat" },
    };

    for (const auto& c : cases)
    {
        const auto link = folder.getChildFile ("file.dat");
        const auto real = home.home().getChildFile (c.realFile);
        ASSERT_TRUE (makeLink (c.linkTo, link)) << c.what;

        if (c.secondLink != nullptr)
            ASSERT_TRUE (makeLink (c.secondLinkTo, home.home().getChildFile (c.secondLink))) << c.what;

        if (real.getParentDirectory().isDirectory())
            ASSERT_TRUE (real.replaceWithData (old.getData(), old.getSize())) << c.what;

        ASSERT_TRUE (replaceFileContent (link, bytes)) << c.what;

        EXPECT_TRUE (S_ISLNK (lookAt (link).st_mode)) << c.what << ": still a link";
        EXPECT_EQ (linkText (link), c.linkTo) << c.what;
        EXPECT_TRUE (fileContentIs (real, bytes)) << c.what;
        EXPECT_TRUE (fileContentIs (link, bytes)) << c.what;
        EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1) << c.what << ": nothing beside the link";

        link.deleteFile();
        elsewhere.deleteRecursively();
        ASSERT_TRUE (elsewhere.createDirectory());
    }

    const auto loop = folder.getChildFile ("loop.dat");
    ASSERT_TRUE (makeLink ("loop.dat", loop));
    EXPECT_FALSE (replaceFileContent (loop, bytes));
    EXPECT_EQ (linkText (loop), "loop.dat");
}

// A file the user made private stays private, and one another user owns
// stays theirs where the process may keep it so (root may). A copy made to
// back a file up looks like the file it copies.
TEST (FileContent, AReplacedOrCopiedFileKeepsTheModeAndOwnerOfTheOriginal)
{
    ScopedTempHome home;
    const juce::MemoryBlock old ("old", 3), bytes ("new bytes", 9);
    const auto target = home.home().getChildFile ("private.dat");

    for (const mode_t mode : { 0600, 0640, 0604, 0444 })
    {
        ASSERT_TRUE (replaceFileContent (target, old));
        ASSERT_EQ (::chmod (target.getFullPathName().toRawUTF8(), mode), 0);

        ASSERT_TRUE (replaceFileContent (target, bytes)) << std::oct << mode;
        EXPECT_EQ (lookAt (target).st_mode & 07777, mode) << std::oct << mode;
        EXPECT_TRUE (fileContentIs (target, bytes));

        const auto copy = home.home().getChildFile ("copy.dat");
        ASSERT_TRUE (createFileContent (ReachedFile::reach (copy), bytes, ReachedFile::reach (target)));
        EXPECT_EQ (lookAt (copy).st_mode & 07777, mode) << std::oct << mode << ": the copy";
        copy.deleteFile();
        target.deleteFile();
    }

    const auto linked = home.home().getChildFile ("linked.dat");
    ASSERT_TRUE (replaceFileContent (target, old));
    ASSERT_EQ (::chmod (target.getFullPathName().toRawUTF8(), 0600), 0);
    ASSERT_TRUE (makeLink ("private.dat", linked));
    ASSERT_TRUE (replaceFileContent (linked, bytes));
    EXPECT_EQ (lookAt (target).st_mode & 07777, 0600u) << "the mode of the file the link names";

    constexpr uid_t someoneElse = 65534;

    if (::chown (target.getFullPathName().toRawUTF8(), someoneElse, someoneElse) != 0)
        GTEST_SKIP() << "this user may not give a file away, so no owner can be kept: " << std::strerror (errno);

    ASSERT_TRUE (replaceFileContent (target, old));
    EXPECT_EQ (lookAt (target).st_uid, someoneElse);
    EXPECT_EQ (lookAt (target).st_gid, someoneElse);
}

// A write killed between creating its temporary file and moving it leaves
// the temporary beside the target. The next write to that target removes it,
// once it is old enough that no process can still be writing it, and touches
// nothing else: not another file's temporaries, not a name of that form that
// is not a file, not a name that only resembles one.
TEST (FileContent, TemporariesThatACrashedWriteLeftGoAtTheNextWriteToTheirFile)
{
    ScopedTempHome home;
    const auto folder = home.home();
    const auto target = folder.getChildFile ("Lib.zt6arrlib");
    const auto longTarget = folder.getChildFile (juce::String::repeatedString ("b", 245) + ".zt6arrlib");
    const juce::MemoryBlock bytes ("bytes", 5);

    const auto oldEnough = juce::Time::getCurrentTime() - juce::RelativeTime::seconds (TemporaryBeside::leftAfterSeconds + 60);
    const auto plant = [&] (const juce::String& name, bool old)
    {
        // Written straight, as the crashed write did: the framework's own
        // writer would need a temporary name longer than the longest here.
        const auto file = folder.getChildFile (name);
        juce::FileOutputStream (file).writeText ("left", false, false, nullptr);

        if (old)
            file.setLastModificationTime (oldEnough);

        return file;
    };

    struct Case { juce::String name; bool old; bool removed; const char* what; };
    const auto longLeftOver = TemporaryBeside::drawName (longTarget.getFileName());

    const Case cases[] {
        { ".Lib_temp1a2b3c4d.zt6arrlib",  true,  true,  "left by a crash" },
        { ".Lib_temp0.zt6arrlib",         true,  true,  "left by a crash, a short number" },
        { longLeftOver,                   true,  true,  "left by a crash, beside a long name cut short" },
        { ".Lib_temp5e6f.zt6arrlib",      false, false, "young: another process may be writing it" },
        { ".Other_temp1a2b.zt6arrlib",    true,  false, "another file's" },
        { ".Lib_temp1a2b.zt6arrbank",     true,  false, "another extension" },
        { ".Lib_tempXYZ.zt6arrlib",       true,  false, "no number" },
        { ".Lib_temp01a.zt6arrlib",       true,  false, "a number never drawn" },
        { ".Lib_temp123456789.zt6arrlib", true,  false, "too long a number" },
        { "Lib_temp1a2b.zt6arrlib",       true,  false, "not hidden" },
        { ".Lib_temp1a2b.zt6arrlib.part", true,  false, "more after the extension" },
    };

    for (const auto& c : cases)
        plant (c.name, c.old);

    const auto folderInTheWay = folder.getChildFile (".Lib_temp77.zt6arrlib");
    ASSERT_TRUE (folderInTheWay.createDirectory());
    const auto linkInTheWay = folder.getChildFile (".Lib_temp78.zt6arrlib");
    ASSERT_TRUE (makeLink ("Lib.zt6arrlib", linkInTheWay));

    ASSERT_TRUE (replaceFileContent (target, bytes));
    ASSERT_TRUE (replaceFileContent (longTarget, bytes));

    for (const auto& c : cases)
        EXPECT_EQ (folder.getChildFile (c.name).existsAsFile(), ! c.removed) << c.what << ": " << c.name;

    EXPECT_TRUE (folderInTheWay.isDirectory());
    EXPECT_TRUE (S_ISLNK (lookAt (linkInTheWay).st_mode));
    EXPECT_TRUE (fileContentIs (target, bytes));
}

// Looking for them lists the whole folder, which on a network folder costs
// more than the write: the first write to a file looks, and those after it
// within the time a temporary takes to count as left list nothing.
TEST (FileContent, OnlyTheFirstWriteToAFileInAWhileListsItsFolder)
{
    ScopedTempHome home;
    const auto target = home.home().getChildFile ("Lib.zt6arrlib");
    const FileCallPause::ListingsCounted listings;

    for (const auto* bytes : { "first", "second", "third", "fourth" })
        ASSERT_TRUE (replaceFileContent (target, juce::MemoryBlock (bytes, std::strlen (bytes))));

    EXPECT_EQ (listings.count(), 1);
    EXPECT_TRUE (fileContentIs (target, juce::MemoryBlock ("fourth", 6)));
}
