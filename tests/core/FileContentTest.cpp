#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

#include "core/KeptFile.h"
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

    // Each reader must find the same: the one that looks first, the one that
    // reads a small file at once, and that one with a room the file fills.
    const struct
    {
        const char* name;
        std::function<FileRead (const juce::File&, juce::MemoryBlock&, juce::int64)> read;
    } readers[] {
        { "looking first", [] (auto& file, auto& content, auto largest) { return readFileContent (file, content, largest); } },
        { "small file", [] (auto& file, auto& content, auto largest) { return readSmallFileContent (file, content, largest); } },
        { "small file, room of 2", [] (auto& file, auto& content, auto largest) { return readSmallFileContent (file, content, largest, 2); } },
        { "small file, room of 3", [] (auto& file, auto& content, auto largest) { return readSmallFileContent (file, content, largest, 3); } },
    };

    for (const auto& reader : readers)
    {
        for (const auto& c : cases)
        {
            juce::MemoryBlock content ("old", 3);
            const auto read = reader.read (folder.getChildFile (c.name), content, c.largest);
            EXPECT_STREQ (nameOf (read), nameOf (c.expected)) << reader.name << ": " << c.name << " up to " << c.largest;
            EXPECT_EQ (content.toString(), c.content) << reader.name << ": " << c.name << " up to " << c.largest;
        }
    }

    EXPECT_FALSE (existsAsFile (folder.getChildFile ("missing")));
    EXPECT_FALSE (existsAsFile (folder.getChildFile ("folder")));
    EXPECT_TRUE (existsAsFile (folder.getChildFile ("empty")));
    EXPECT_TRUE (existsAsFile (folder.getChildFile ("pipe")));
}

// A kept file is written when its bytes differ from what this side last read
// or wrote, or when it is gone; what someone else wrote there meanwhile stays
// while this side has nothing new to write.
TEST (FileContent, AKeptFileIsWrittenOnlyWhenItsBytesChangedOrItIsGone)
{
    ScopedTempHome home;
    const auto path = home.home().getChildFile ("kept/file.dat");
    const juce::MemoryBlock first ("first", 5), second ("second", 6), other ("other", 5);

    KeptFile kept (path);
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

    KeptFile reader (path);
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
