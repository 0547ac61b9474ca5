#include <gtest/gtest.h>

#include "arrangements/LibraryMessages.h"
#include "arrangements/UnsavedListsRig.h"
#include "core/SameBytes.h"

// Only the names the plug-in numbers beside a library are lists of kept
// changes: a library of the user's own under any other name stays as it is,
// and no library is saved under a list's name.
namespace
{
    class ListNamesTest : public UnsavedListsRig
    {
    protected:
        void SetUp() override
        {
            leave();
            ASSERT_TRUE (replaceFileContent (getLibraryFile(), imageOf ({ "A" })));
        }
    };
}

// A library the user saved as "Lib unsaved taken live.zt6arrlib" was taken
// for a claimed list: merged into the library, then deleted. A list an
// earlier version claimed under a name of its own (a Uuid's 32 hex digits)
// is still taken up.
TEST_F (ListNamesTest, AUsersOwnFileAtANameTheListsDoNotNumberStaysWhereItIs)
{
    const auto usersOwn = kept ("Lib unsaved taken live.zt6arrlib");
    const auto earlierClaim = kept ("Lib unsaved taken 0123456789abcdef0123456789abcdef.zt6arrlib");
    const auto mine = imageOf ({ "Mine" });
    ASSERT_TRUE (replaceFileContent (usersOwn, mine));
    ASSERT_TRUE (replaceFileContent (earlierClaim, listAdding ({ "Claimed" })));

    build();
    EXPECT_EQ (told(), takenUp());
    EXPECT_EQ (rowNames().joinIntoString (", "), "A, Claimed");
    EXPECT_EQ (namesIn (getLibraryFile()), rowNames());

    juce::MemoryBlock stays;
    ASSERT_EQ (OpenedFile (usersOwn).readAll (stays, LibraryFile::largestFile), FileRead::whole);
    EXPECT_TRUE (sameBytes (stays, mine));
    EXPECT_FALSE (earlierClaim.exists());
}

// SAVE onto a name a kept or claimed list takes, beside this library or any
// other, writes nothing and says why; a name like one is saved.
TEST_F (ListNamesTest, SaveRefusesTheNameOfAListAndSaysWhy)
{
    struct Case
    {
        juce::File chosen;
        bool refused;
    };

    const auto elsewhere = home.home().getChildFile ("studio");
    const Case cases[] {
        { kept ("Lib unsaved.zt6arrlib"), true },
        { kept ("Lib unsaved(3).zt6arrlib"), true },
        { kept ("Lib unsaved taken 2.zt6arrlib"), true },
        { elsewhere.getChildFile ("Studio unsaved.zt6arrlib"), true },
        { elsewhere.getChildFile ("Studio unsaved taken 0123456789abcdef0123456789abcdef.zt6arrlib"), true },
        { kept ("Lib unsaved taken live.zt6arrlib"), false },
        { elsewhere.getChildFile ("Unsaved songs.zt6arrlib"), false },
    };

    build();
    ASSERT_TRUE (elsewhere.createDirectory());

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.chosen.getFileName());
        chooser.answer = c.chosen;
        press (LibClass::save);

        EXPECT_EQ (told(), c.refused ? LibraryMessages::notSavedUnderAListName (c.chosen.getFileName()) : juce::String());
        EXPECT_EQ (c.chosen.existsAsFile(), ! c.refused);
    }
}
