#include <gtest/gtest.h>

#include "arrangements/UnsavedListsRig.h"
#include "core/NumberedNames.h"
#include "support/ScopedUnreadableFile.h"

// What the page tells of changes kept beside the library: only what the
// library written holds is said to be in it, what waits is said to wait and
// why, and a message about many files says first what happened, names a few
// and counts the rest, none of them gone.
namespace
{
    class KeptListMessagesTest : public UnsavedListsRig
    {
    protected:
        // The files beside the library that a message names ("Lib unsaved...").
        static juce::StringArray filesNamedIn (const juce::String& message)
        {
            juce::StringArray named;

            for (int from = message.indexOf ("Lib "); from >= 0; from = message.indexOf (from + 1, "Lib "))
            {
                const int end = message.indexOf (from, ".zt6arrlib");

                if (end < 0)
                    break;

                named.add (message.substring (from, end + (int) std::strlen (".zt6arrlib")));
            }

            return named;
        }

        static juce::File keptNumbered (int number)
        {
            return kept (NumberedNames::nameFor (getLibraryFile().getFileName(), " unsaved", number));
        }

        static juce::String denied()
        {
            return "The library could not be saved to Lib.zt6arrlib: it could not be read (your rights do not let you read it), so it was left as it is. "
                   "Your changes are kept beside it until they can be saved to it.";
        }

        // The page goes while another writer holds the library, with an entry it added.
        void addAndLeaveWhileHeld (const juce::String& name)
        {
            const WriterLock otherWriter (getLibraryFile());
            addCurrent (*page, name);
            leave();
        }
    };
}

// Pages that went while the library was held kept 300 lists, one of which a
// claimer left as it ended; or lists that cannot be read whole, each backed
// up. One short message tells what became of them.
TEST_F (KeptListMessagesTest, AMessageAboutManyKeptListsSaysWhatHappenedFirstAndNamesOnlyAFewFilesThatExist)
{
    struct Case
    {
        const char* what;
        int whole, cutShort;
        juce::String told;
    };

    const Case cases[] {
        { "300 lists, one left claimed", 300, 0, takenUp (300) },
        { "5 lists cut short", 0, 5,
          "5 files at names where changes to Lib.zt6arrlib are kept hold no changes this page can read: they were "
          "moved to Lib unsaved backup.zt6arrlib, Lib unsaved backup(2).zt6arrlib, Lib unsaved backup(3).zt6arrlib "
          "and 2 more." },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        leave();
        getLibraryFile().getParentDirectory().deleteRecursively();
        ASSERT_TRUE (replaceFileContent (getLibraryFile(), imageOf ({ "A", "B", "C" })));
        juce::StringArray expectedRows { "A", "B", "C" };

        for (int number = 1; number <= c.whole; ++number)
        {
            expectedRows.add ("K" + juce::String (number));
            ASSERT_TRUE (replaceFileContent (keptNumbered (number), imageOf ({ expectedRows[expectedRows.size() - 1] })));
        }

        if (c.whole > 0)
            EXPECT_NE (claimKept (keptNumbered (c.whole)), nullptr);

        for (int number = 1; number <= c.cutShort; ++number)
            ASSERT_TRUE (replaceFileContent (keptNumbered (number), juce::MemoryBlock ("ZT6 library", 11)));

        build();
        const auto message = told();
        EXPECT_EQ (message, c.told);
        EXPECT_LE (filesNamedIn (message).size(), 3);

        for (const auto& name : filesNamedIn (message))
            EXPECT_TRUE (kept (name).existsAsFile()) << name << " is named, and gone";

        EXPECT_EQ (rowNames(), expectedRows);
        EXPECT_EQ (namesIn (getLibraryFile()), expectedRows);
    }
}

// The library's rights do not let the user read it, and a page kept a change.
// The next page tells the read at its opening, whether it opens in this
// process or a new one: a page of this process goes on with the closed page's
// own changes and shows them as not saved yet; one of a new process leaves the
// kept list untaken until it can read the library. Once the library can be
// read the change is in it, and a page of a new process says so.
TEST_F (KeptListMessagesTest, ChangesKeptBesideALibraryTheUserMayNotReadWaitForIt)
{
    for (const bool newProcess : { false, true })
    {
        SCOPED_TRACE (newProcess ? "in a new process" : "in the same process");
        reopenOver (imageOf ({ "Theirs" }));
        leave();

        {
            ScopedUnreadableFile unreadable (getLibraryFile());
            SKIP_UNLESS_UNREADABLE (unreadable);

            build();
            EXPECT_EQ (told(), "Lib.zt6arrlib could not be read: your rights do not let you read it. Its entries show here once it can be read; what you change meanwhile is saved into it then.");
            addCurrent (*page, "Mine");
            EXPECT_EQ (told(), denied());
            leave();

            if (newProcess)
                forgetClosedPages();

            build();
            const juce::String unread = "Lib.zt6arrlib could not be read: your rights do not let you read it. Its entries show here "
                                        "once it can be read; what you change meanwhile is saved into it then. ";

            if (newProcess)
            {
                EXPECT_EQ (told(), unread + "A list of changes kept beside it is taken up once it can be read.");
                EXPECT_EQ (rowNames(), juce::StringArray());
            }
            else
            {
                EXPECT_EQ (told(), unread + "Changes kept while Lib.zt6arrlib could not be saved are shown here, and not saved to it yet. "
                                   + denied());
                EXPECT_EQ (rowNames(), juce::StringArray ({ "Mine" }));
            }
            leave();
        }

        EXPECT_EQ (namesIn (getLibraryFile()), juce::StringArray ({ "Theirs" }));

        if (newProcess)
            forgetClosedPages();

        build();
        EXPECT_EQ (told(), takenUp());
        EXPECT_EQ (rowNames(), juce::StringArray ({ "Theirs", "Mine" }));
        EXPECT_EQ (namesIn (getLibraryFile()), rowNames());
    }
}

// A page went while the library was held and kept the user's change; another
// page (of another process) holds it claimed now, as it is or taken up into a
// list of its own. The user's next page does not show it yet, and says why;
// once that page ended without saving, the next one takes it up.
TEST_F (KeptListMessagesTest, AUsersOwnKeptChangeHeldByAnotherPageIsSaidToWait)
{
    const auto takenIntoAnotherList = []
    {
        auto first = claimKept (kept());
        auto changes = first->readChanges();
        EXPECT_TRUE (changes.has_value());
        LibraryFile theirs;
        theirs.takeImage (imageOf ({ "Theirs" }));
        changes->added.add (new juce::MemoryBlock (*theirs.entries[0]));
        EXPECT_TRUE (replaceFileContent (kept ("Lib unsaved(2).zt6arrlib"), KeptList::imageOf (*changes)));
        first->remove();
        return kept ("Lib unsaved(2).zt6arrlib");
    };

    struct Case
    {
        const char* what;
        std::function<juce::File()> heldList;
        juce::StringArray rowsAfter;
    };

    const Case cases[] {
        { "the list it kept", [] { return kept(); }, { "A", "B", "C", "Mine" } },
        { "a list that took it up", takenIntoAnotherList, { "A", "B", "C", "Mine", "Theirs" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        reopenOver (imageOf ({ "A", "B", "C" }));
        addAndLeaveWhileHeld ("Mine");
        auto otherPage = claimKept (c.heldList());
        ASSERT_NE (otherPage, nullptr);

        build();
        EXPECT_EQ (told(), "Your changes kept as your last library page closed are held by another page, which saves "
                           "them to Lib.zt6arrlib: they show here once it has.");
        EXPECT_EQ (rowNames(), juce::StringArray ({ "A", "B", "C" }));
        leave();

        otherPage.reset();
        build();
        EXPECT_EQ (told(), takenUp());
        EXPECT_EQ (rowNames(), c.rowsAfter);
        EXPECT_EQ (namesIn (getLibraryFile()), rowNames());
    }
}
