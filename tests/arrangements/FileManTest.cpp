/*
 * These tests drive FileMan::browse through an AnsweringFileChooser, which records each request
 * (caption, patterns, initial file, flags) and replies with a preset file. They then check the
 * caption, wildcards and chosenFile that FileMan keeps afterwards. Each fixture runs under its own
 * ScopedTempHome, so the dialog folder is a fresh temporary one. The file also tests the replace
 * question asked through FileChooserService::standard(), with an AnsweringQuestionBox capturing
 * each question, and the static byte search FileMan::findText.
 */
#include <gtest/gtest.h>

#include "arrangements/FileMan.h"
#include "support/AnsweringFileChooser.h"
#include "support/AnsweringQuestionBox.h"
#include "support/ScopedTempHome.h"

namespace
{
    using Browser = juce::FileBrowserComponent;
    // The flags each recorded request must carry; only saves ask the dialog to warn about
    // overwriting.
    constexpr int saveFlags = Browser::saveMode | Browser::canSelectFiles | Browser::warnAboutOverwriting;
    constexpr int loadFlags = Browser::openMode | Browser::canSelectFiles;

    class FileManTest : public ::testing::Test
    {
    protected:
        // The folder under the temporary home where saves must propose their name and loads must
        // start.
        juce::File dialogFolder() const { return home.home().getChildFile (".config"); }

        // Members are built in declaration order, so the temporary home and the chooser exist
        // before files is constructed, and they are destroyed after it.
        ScopedTempHome home;
        AnsweringFileChooser chooser;
        FileMan files;
    };
}

TEST_F (FileManTest, EachKindAsksWithItsCaptionAndWildcard)
{
    // Each row gives a mode, a kind, and the caption and single wildcard expected both in the
    // chooser's request and in FileMan's own fields.
    struct Case { int mode; FileKind kind; const char* caption; const char* wildcard; };
    const Case cases[] =
    {
        { 98, 8,   "Load Arrangement",      "*.zt6arr" },
        { 99, 108, "Save Arrangement",      "*.zt6arr" },
        { 98, 9,   "Load Arrangements",     "*.zt6arrlib" },
        { 99, 109, "Save Arrangements",     "*.zt6arrlib" },
        { 98, 10,  "Load Arrangement Bank", "*.fxb" },
        { 99, 110, "Save Arrangement Bank", "*.fxb" },
        { 98, 11,  "Load VST Program",      "*.fxp" },
        { 99, 111, "Save VST Program",      "*.fxp" },
    };

    for (auto& c : cases)
    {
        // Clearing first lets the size check below prove that one browse call makes exactly one
        // request.
        chooser.requests.clear();
        files.browse (c.mode, c.kind, "Untitled");

        ASSERT_EQ (chooser.requests.size(), 1u) << c.kind;
        EXPECT_EQ (chooser.requests[0].caption, c.caption) << c.kind;
        EXPECT_EQ (chooser.requests[0].patterns, c.wildcard) << c.kind;
        EXPECT_EQ (files.caption, c.caption) << c.kind;
        EXPECT_EQ (files.wildcards, juce::StringArray (c.wildcard)) << c.kind;
    }
}

// The chooser has an answer ready, so an empty request list and an unchanged chosenFile show that
// mode 97 never reached the dialog.
TEST_F (FileManTest, AModeOtherThanLoadOrSaveShowsNoDialog)
{
    chooser.answer = dialogFolder().getChildFile ("x.fxp");

    EXPECT_FALSE (files.browse (97, 11, {}));
    EXPECT_TRUE (chooser.requests.empty());
    EXPECT_EQ (files.chosenFile, juce::File());
}

// Expected results: "Set A" becomes "Set A.zt6arrlib", "drums.x" becomes "drums.x.fxp", "bank."
// becomes "bank..fxb". "drums.syx" and ".zt6arr" come back unchanged.
TEST_F (FileManTest, ASavedNameWithoutARealExtensionGetsTheKinds)
{
    struct Case { FileKind kind; const char* typed; const char* chosen; };
    const Case cases[] =
    {
        { 109, "Set A",     "Set A.zt6arrlib" },
        { 111, "drums.x",   "drums.x.fxp" },
        { 111, "drums.syx", "drums.syx" },
        { 110, "bank.",     "bank..fxb" },
        { 108, ".zt6arr",   ".zt6arr" },
    };

    for (auto& c : cases)
    {
        chooser.answer = home.home().getChildFile (c.typed);

        ASSERT_TRUE (files.browse (99, c.kind, "Untitled")) << c.typed;
        EXPECT_EQ (files.chosenFile, home.home().getChildFile (c.chosen)) << c.typed;
    }
}

// A load takes no extension even when the picked name, here "bank.txt", does not match the kind's
// "*.fxb".
TEST_F (FileManTest, ALoadedFileComesBackAsPicked)
{
    chooser.answer = home.home().getChildFile ("bank.txt");

    ASSERT_TRUE (files.browse (98, 10, {}));
    EXPECT_EQ (files.chosenFile, chooser.answer);
}

TEST_F (FileManTest, ACancelKeepsTheFilePickedBefore)
{
    const auto earlier = home.home().getChildFile ("earlier.fxb");
    chooser.answer = earlier;
    ASSERT_TRUE (files.browse (98, 10, {}));

    // An empty File is how the chooser answers a cancel.
    chooser.answer = juce::File();
    EXPECT_FALSE (files.browse (99, 111, "Other"));
    EXPECT_EQ (files.chosenFile, earlier);
    // The caption already follows the cancelled request, even though chosenFile does not.
    EXPECT_EQ (files.caption, "Save VST Program");
}

// The save request proposes "Hip Hop" inside the dialog folder. The load request ignores the name
// it was given and starts at the folder itself.
TEST_F (FileManTest, SavesProposeTheNameInTheApplicationDataFolderAndLoadsStartThere)
{
    files.browse (99, 111, "Hip Hop");
    files.browse (98, 11, "ignored");

    ASSERT_EQ (chooser.requests.size(), 2u);
    EXPECT_EQ (chooser.requests[0].initialFile, dialogFolder().getChildFile ("Hip Hop"));
    EXPECT_EQ (chooser.requests[0].flags, saveFlags);
    EXPECT_EQ (chooser.requests[1].initialFile, dialogFolder());
    EXPECT_EQ (chooser.requests[1].flags, loadFlags);
}

TEST_F (FileManTest, AProposedNameCannotLeadOutOfTheFolder)
{
    // The separators and ".." segments in this name must not move the proposed file out of the
    // dialog folder.
    files.browse (99, 111, "../../AC/DC");

    ASSERT_EQ (chooser.requests.size(), 1u);
    EXPECT_EQ (chooser.requests[0].initialFile.getParentDirectory(), dialogFolder());
}

// Kind 42 matches no row of the table above. It gets an empty pattern, keeps the caption of the
// previous browse and adds no extension to "Live Set".
TEST_F (FileManTest, AnUnknownKindOffersAllFilesUnderTheLastCaption)
{
    files.browse (98, 9, {});
    chooser.answer = home.home().getChildFile ("Live Set");

    ASSERT_TRUE (files.browse (99, 42, "Untitled"));
    EXPECT_EQ (chooser.requests.back().patterns, "");
    EXPECT_EQ (chooser.requests.back().caption, "Load Arrangements");
    EXPECT_TRUE (files.wildcards.isEmpty());
    EXPECT_EQ (files.chosenFile, chooser.answer) << "no extension to add";
}

// The dialog asks about replacing the name as typed ("Set A"); once the
// extension is added the name may be another file that exists, and the user is
// asked about that one too, for every kind of file saved.
TEST_F (FileManTest, ASaveWhoseExtensionWasAddedAsksBeforeReplacingAFile)
{
    const auto folder = home.home().getChildFile ("songs");
    ASSERT_TRUE (folder.createDirectory());

    for (auto [kind, extension] : { std::pair<FileKind, const char*> { 108, ".zt6arr" }, { 109, ".zt6arrlib" },
                                    { 110, ".fxb" }, { 111, ".fxp" } })
    {
        const auto existing = folder.getChildFile (juce::String ("Set A") + extension);
        ASSERT_TRUE (existing.replaceWithText ("kept"));
        chooser.answer = folder.getChildFile ("Set A");
        // Only the questions this kind's calls cause are counted, since the folder keeps every
        // earlier kind's file.
        chooser.replaceQuestions.clear();

        chooser.replaceAnswer = false;
        EXPECT_FALSE (files.browse (FileMan::saveMode, kind, "Untitled")) << kind << ": declined";
        ASSERT_EQ (chooser.replaceQuestions.size(), 1u) << kind;
        EXPECT_EQ (chooser.replaceQuestions[0], existing);

        chooser.replaceAnswer = true;
        EXPECT_TRUE (files.browse (FileMan::saveMode, kind, "Untitled")) << kind << ": agreed";
        EXPECT_EQ (files.chosenFile, existing);

        chooser.answer = folder.getChildFile ("Set B");
        EXPECT_TRUE (files.browse (FileMan::saveMode, kind, "Untitled"));
        // The two questions are the declined one and the agreed one; "Set B" exists under no name,
        // so nothing more is asked.
        EXPECT_EQ (chooser.replaceQuestions.size(), 2u) << kind << ": a new name asks nothing";

        chooser.answer = existing;
        EXPECT_TRUE (files.browse (FileMan::saveMode, kind, "Untitled"));
        EXPECT_EQ (chooser.replaceQuestions.size(), 2u) << kind << ": the dialog itself asked about a name typed whole";
    }
}

namespace
{
    // A box put up some other way than through the question box service is
    // closed as soon as it shows, so that the test fails at once instead of
    // waiting for a user who never comes.
    class BoxesOfOtherWaysClosed : private juce::Timer
    {
    public:
        // Every 10 ms the timer looks for a modal component and dismisses it.
        BoxesOfOtherWaysClosed() { startTimer (10); }
        ~BoxesOfOtherWaysClosed() override { stopTimer(); }

        int closed = 0;

    private:
        void timerCallback() override
        {
            if (auto* box = juce::Component::getCurrentlyModalComponent())
            {
                box->exitModalState (0);
                ++closed;
            }
        }
    };
}

// The standard question before a file is replaced is the plug-in's own box,
// where Return replaces and Escape cancels; it names the file as every
// message does, so that a name of a few hundred bytes keeps its start and
// its end and the question shows whole.
TEST (ReplaceQuestion, AFileIsAskedAboutInThePluginsBoxByANameThatFits)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory);
    const juce::String longName ("Tour " + juce::String::repeatedString ("a", 240) + " last.zt6arrlib");
    AnsweringQuestionBox box;
    // It stays alive for the whole test, so any box shown outside the service is closed and
    // counted.
    const BoxesOfOtherWaysClosed otherBoxes;

    // Each answer is tried with a short name and with a long one, so four questions are recorded.
    for (const bool agreed : { true, false })
    {
        box.answerGoesOn = agreed;
        EXPECT_EQ (FileChooserService::standard().confirmReplace (folder.getChildFile ("Set A.zt6arrlib")), agreed);
        EXPECT_EQ (FileChooserService::standard().confirmReplace (folder.getChildFile (longName)), agreed);
    }

    EXPECT_EQ (otherBoxes.closed, 0);
    ASSERT_EQ (box.asked.size(), 4u);
    const auto& shortOne = box.asked[0];
    EXPECT_EQ (shortOne.title, "File already exists");
    EXPECT_EQ (shortOne.text, "Set A.zt6arrlib already exists. Replace it?");
    EXPECT_EQ (shortOne.goOnAnswer, "Replace");
    EXPECT_TRUE (shortOne.returnGoesOn) << "Return replaces, as it did";

    const auto& longOne = box.asked[1];
    EXPECT_TRUE (longOne.text.startsWith ("Tour aaa")) << longOne.text;
    EXPECT_TRUE (longOne.text.endsWith ("a last.zt6arrlib already exists. Replace it?")) << longOne.text;
    // Being shorter than the name while keeping its first and last characters shows that the name
    // was cut in its middle.
    EXPECT_LT (longOne.text.length(), longName.length()) << "the name is told whole";
}

TEST (FindText, FindsAMarkerOnlyWhereItStartsWithinTheLimit)
{
    const juce::String marker = "ZT6PluginSettings";

    auto dataWithMarkerAt = [&marker] (int offset, int size)
    {
        // The block is zero-filled to size, with the marker's bytes copied in at offset.
        juce::MemoryBlock data ((size_t) size, true);
        data.copyFrom (marker.toRawUTF8(), offset, (size_t) marker.length());
        return data;
    };

    struct Case { const char* what; juce::String text; juce::MemoryBlock data; int limit; int found; };
    const Case cases[] =
    {
        { "at the start",            marker, dataWithMarkerAt (0, 400),   300, 0 },
        { "at the last start",       marker, dataWithMarkerAt (299, 400), 300, 299 },
        { "one past the last start", marker, dataWithMarkerAt (300, 400), 300, -1 },
        { "a limit of 0 tries 0",    marker, dataWithMarkerAt (0, 20),    0,   0 },
        { "a limit of 0 only 0",     marker, dataWithMarkerAt (1, 20),    0,   -1 },
        { "data shorter than text",  marker, juce::MemoryBlock (marker.toRawUTF8(), 16), 300, -1 },
        { "ends of the text only",   marker, juce::MemoryBlock ("ZxxxxxxxxxxxxxxxsZT6", 20), 300, -1 },
        { "one character",           "Z",    dataWithMarkerAt (0, 400),   300, -1 },
        { "the second of two",       "ab",   juce::MemoryBlock ("xaxabab", 7), 10, 3 },
    };

    // The case description is streamed with each failure, to show which row broke.
    for (auto& c : cases)
        EXPECT_EQ (FileMan::findText (c.text, c.data, c.limit), c.found) << c.what;
}
