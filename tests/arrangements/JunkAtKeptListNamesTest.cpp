#include <gtest/gtest.h>

#include "arrangements/UnsavedListsRig.h"
#include "core/NumberedNames.h"

// Files that hold no kept list, at the names kept lists take: another member
// of a shared folder makes them, again and again. However many there are, a
// page opens in moments; each is kept aside, and told, and one made again
// with the same bytes takes no new name.
namespace
{
    class JunkAtKeptListNamesTest : public UnsavedListsRig
    {
    protected:
        static juce::String nameAt (const juce::String& label, int number)
        {
            return NumberedNames::nameFor (getLibraryFile().getFileName(), label, number);
        }

        static juce::MemoryBlock junk (int number)
        {
            const auto text = "junk " + juce::String (number);
            return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
        }

        static int namesInFolder()
        {
            return getLibraryFile().getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories);
        }
    };
}

// Under the sanitizers a thousand of them took 22 s to open over, the next
// opening longer, as walks over every name from the first made it quadratic.
TEST_F (JunkAtKeptListNamesTest, AThousandJunkListsAreKeptAsideInMomentsAndOnlyOnce)
{
    constexpr int lists = 1000;
    constexpr juce::uint32 longestOpening = 4000, longestOpeningAndClosing = 6000;
    const auto makeJunk = [this]
    {
        for (int number = 1; number <= lists; ++number)
            ASSERT_TRUE (kept (nameAt (" unsaved", number)).replaceWithData (junk (number).getData(), junk (number).getSize()));
    };

    reopenOver (imageOf ({ "A" }));
    leave();
    makeJunk();
    int namesAfterTheFirst = 0;

    for (const bool first : { true, false })
    {
        SCOPED_TRACE (first ? "the first opening" : "the junk made again");
        const auto opening = juce::Time::getMillisecondCounter();
        build();
        EXPECT_LT (juce::Time::getMillisecondCounter() - opening, longestOpening) << "ms to open";
        EXPECT_EQ (told(), "1000 lists of changes kept beside Lib.zt6arrlib could not be read whole: the changes they "
                           "kept are not in the library. They were kept as Lib unsaved backup.zt6arrlib, "
                           "Lib unsaved backup(2).zt6arrlib, Lib unsaved backup(3).zt6arrlib and 997 more.");
        EXPECT_EQ (rowNames(), juce::StringArray ({ "A" }));
        leave();
        EXPECT_LT (juce::Time::getMillisecondCounter() - opening, longestOpeningAndClosing) << "ms to open and close";
        EXPECT_TRUE (keptListsFound().empty());

        for (int number = 1; number <= lists; ++number)
        {
            juce::MemoryBlock keptAside;
            ASSERT_TRUE (kept (nameAt (" unsaved backup", number)).loadFileAsData (keptAside)) << number;
            ASSERT_EQ (keptAside, junk (number)) << number;
        }

        if (first)
        {
            namesAfterTheFirst = namesInFolder();
            makeJunk();
        }
    }

    EXPECT_EQ (namesInFolder(), namesAfterTheFirst) << "the junk made again is kept aside as it was, under no new name";
}
