#include <gtest/gtest.h>

#include <cstdio>

#include "core/RememberedFile.h"
#include "support/FreedFileNumbers.h"
#include "support/ScopedTempHome.h"

namespace
{
    std::string namesIn (const juce::File& folder)
    {
        juce::StringArray names;

        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
            names.add (entry.getFile().getFileName());

        names.sort (false);
        return names.joinIntoString (", ").toStdString();
    }
}

// Two instances read one file they could not take; the first backs it up
// and writes its own over it. Once the read file is gone, a file system gives
// its number to the next new file, often at once. A file that takes it and is
// put in the path's place is not the file read: the second instance writes
// over it without backing it up.
TEST (RememberedFile, AFileReplacedSinceTheReadIsNotBackedUpThoughItMayHaveTheReadFilesNumber)
{
    ScopedTempHome home;
    const auto folder = home.home().getChildFile ("kept");
    ASSERT_TRUE (folder.createDirectory());

    SKIP_UNLESS_FREED_NUMBERS_ARE_REUSED_IN (folder);

    const auto path = folder.getChildFile ("bank.dat");
    const auto backup = folder.getChildFile ("bank backup.dat");
    const juce::MemoryBlock damaged ("damaged bank", 12), first ("first", 5), second ("second", 6);
    const auto refuseAll = [] (const juce::MemoryBlock&) { return false; };

    struct Case { const char* what; juce::int64 largest; RememberedFile::ContentCheck takes; };

    for (const auto& c : { Case { "damaged", 1024, refuseAll }, Case { "too large", 4, nullptr } })
    {
        SCOPED_TRACE (c.what);
        ASSERT_TRUE (path.replaceWithData (damaged.getData(), damaged.getSize()));
        const auto readNumber = FreedFileNumbers::numberOf (path);

        const InstanceFolder firstsFolder (folder), secondsFolder (folder);
        RememberedFile firstInstance (firstsFolder, path, c.largest), secondInstance (secondsFolder, path, c.largest);
        juce::MemoryBlock content;
        firstInstance.read (content, c.takes);
        secondInstance.read (content, c.takes);

        ASSERT_TRUE (firstInstance.write (first));
        juce::MemoryBlock kept;
        ASSERT_TRUE (backup.loadFileAsData (kept));
        EXPECT_TRUE (kept == damaged);
        // The user takes the kept file away, which frees its number too.
        ASSERT_TRUE (backup.deleteFile());

        const auto newcomer = FreedFileNumbers::newFileNumbered (folder, readNumber);
        ASSERT_EQ (std::rename (newcomer.getFullPathName().toRawUTF8(), path.getFullPathName().toRawUTF8()), 0);

        ASSERT_TRUE (secondInstance.write (second));
        EXPECT_EQ (namesIn (folder), "bank.dat") << "what was put there since is not backed up";
        EXPECT_EQ (path.loadFileAsString(), "second");
    }
}
