#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "core/FileNameParts.h"
#include "core/NameBeside.h"

// Two files never share a name the plug-in makes beside them (their lock,
// temporaries, backups, waiting files), by chance or by the shape of their
// names, while a name that is not long keeps the one it always had.
namespace
{
    // One kind of name made beside a file, and the file name a name of this
    // kind would be made from, were it made whole.
    struct Kind
    {
        const char* what;
        std::function<juce::String (const juce::String& fileName)> nameFor;
        std::function<juce::String (const juce::String& name)> fileNameShapedLike;
    };

    // ".<file name><after>".
    Kind hiddenAround (const char* what, const juce::String& after)
    {
        return { what,
                 [after] (const juce::String& fileName) { return NameBeside::around (fileName, ".", after); },
                 [after] (const juce::String& name) { return name.substring (1, name.length() - after.length()); } };
    }

    // "<before><stem><middle><extension>", or, for a name made within one
    // made within the file's, the middles of both in turn.
    Kind inside (const char* what, const juce::String& before, const juce::StringArray& middles)
    {
        return { what,
                 [before, middles] (const juce::String& fileName)
                 {
                     auto name = fileName;

                     for (const auto& middle : middles)
                         name = NameBeside::within (name, before, middle);

                     return name;
                 },
                 [before, middles] (const juce::String& name)
                 {
                     const auto extension = FileNameParts::extensionOf (name);
                     const auto middle = middles.joinIntoString ({});
                     return name.substring (before.length(), name.length() - extension.length() - middle.length()) + extension;
                 } };
    }

    const Kind kinds[] {
        hiddenAround ("the lock", ".lock"),
        hiddenAround ("a temporary of a long extension", "_temp1a2b3c4d"),
        inside ("a temporary", ".", { "_temp1a2b3c4d" }),
        inside ("a backup", {}, { " backup" }),
        inside ("a backup of a number", {}, { " backup(12)" }),
        inside ("a waiting file", {}, { " waiting 0123456789abcdef" }),
        inside ("a waiting file's backup", {}, { " waiting 0123456789abcdef", " backup" }),
    };

    const juce::String extension (".zt6arrlib");
}

TEST (NameBeside, NoTwoFilesShareANameMadeBesideThem)
{
    struct Pair
    {
        const char* what;
        juce::String one;
        std::function<juce::String (const Kind&, const juce::String& one)> other;
    };

    const auto beginning = juce::String::repeatedString ("d", 244);
    const auto longName = juce::String::repeatedString ("f", 245) + extension;

    const Pair pairs[] {
        { "two of the longest names that begin alike", beginning + "1" + extension,
          [&] (const Kind&, const juce::String&) { return beginning + "2" + extension; } },
        { "a long name, and one shaped like the name made beside it", longName,
          [] (const Kind& kind, const juce::String& one) { return kind.fileNameShapedLike (kind.nameFor (one)); } },
    };

    for (const auto& pair : pairs)
    {
        for (const auto& kind : kinds)
        {
            SCOPED_TRACE (juce::String (pair.what) + ", " + kind.what);
            const auto other = pair.other (kind, pair.one);
            ASSERT_NE (other, pair.one);

            const auto ones = kind.nameFor (pair.one), others = kind.nameFor (other);
            EXPECT_NE (ones, others) << "shared by " << pair.one << " and " << other;
            EXPECT_LE (ones.getNumBytesAsUTF8(), NameBeside::longestName);
            EXPECT_LE (others.getNumBytesAsUTF8(), NameBeside::longestName);
        }
    }
}

// Stored files and other users' pages rely on these names: a name that
// merely holds a tilde, and one whose lock takes all 255 bytes, are made
// whole as they always were.
TEST (NameBeside, NamesThatAreNotLongStayAsTheyWere)
{
    const auto takesTheLongest = juce::String::repeatedString ("g", 239) + extension;

    struct Case
    {
        juce::String fileName;
        const char* kind;
        juce::String name;
    };

    const std::vector<Case> cases {
        { "Lib.zt6arrlib", "the lock", ".Lib.zt6arrlib.lock" },
        { "Lib.zt6arrlib", "a temporary", ".Lib_temp1a2b3c4d.zt6arrlib" },
        { "Lib.zt6arrlib", "a backup", "Lib backup.zt6arrlib" },
        { "Lib.zt6arrlib", "a waiting file", "Lib waiting 0123456789abcdef.zt6arrlib" },
        { "Take~20240101.zt6arrlib", "the lock", ".Take~20240101.zt6arrlib.lock" },
        { "Take~20240101.zt6arrlib", "a backup", "Take~20240101 backup.zt6arrlib" },
        { takesTheLongest, "the lock", "." + takesTheLongest + ".lock" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.fileName + ", " + c.kind);
        const auto kind = std::find_if (std::begin (kinds), std::end (kinds), [&c] (const Kind& k) { return juce::String (k.what) == c.kind; });
        ASSERT_NE (kind, std::end (kinds));
        EXPECT_EQ (kind->nameFor (c.fileName), c.name);
    }

    EXPECT_EQ (("." + takesTheLongest + ".lock").getNumBytesAsUTF8(), NameBeside::longestName);
}
