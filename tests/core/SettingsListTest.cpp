/*
 * Pins down the settings file. Entries are written framed as ^|entry|^, back to back, with every
 * line feed turned into CR LF. They are read back as at most 55 entries padded with "0", or
 * replaced by the 55 factory defaults when the text gives too few. The free functions are tested
 * on their own first. The fixture then runs MidiCntrState against a real file in a temporary home:
 * construction loads the file, writing the defaults when it is missing, and the loaded list grows
 * to 87 entries, which are saved back once the controller is gone.
 */
#include <gtest/gtest.h>

#include "core/MidiCntrState.h"
#include "core/SettingsList.h"
#include "support/ScopedTempHome.h"

namespace
{
    // Pads to the 55 entries that every accepted file yields, filling with "0" as the reader does.
    juce::StringArray withZerosUpTo55 (juce::StringArray entries)
    {
        while (entries.size() < 55)
            entries.add ("0");
        return entries;
    }

    struct FileTextCase
    {
        const char* text;
        juce::StringArray expected;
    };
}

TEST (SettingsFileText, LoadsFramedEntriesOrTheDefaults)
{
    // The rows fix the reading of malformed text exactly, so that any change to the parser shows
    // here. Text with two entries, one or none falls back to the defaults, as does text opening
    // with "|^". Junk between frames is passed over, and three entries are enough to be kept and
    // padded.
    const FileTextCase cases[] =
    {
        { "^|a|^^|b|^^|c|^",        withZerosUpTo55 ({ "a", "b", "c" }) },
        { "^|a|^^|b|^",             defaultSettings() },
        { "^||^^||^^||^",           withZerosUpTo55 ({ "", "", "" }) },
        { "x|^^|a|^^|b|^",          withZerosUpTo55 ({ "", "a", "b" }) },
        { "|^^|a|^^|b|^^|c|^",      defaultSettings() },
        { "^|a|^ junk ^|b|^^|c|^",  withZerosUpTo55 ({ "a", "b", "c" }) },
        { "^|a|^b|^^|c|^^|d|^",     withZerosUpTo55 ({ "a", "", "c", "d" }) },
        { "",                       defaultSettings() },
        { "^|a|^",                  defaultSettings() },
    };

    for (auto& c : cases)
        EXPECT_EQ (settingsFromFileText (c.text), c.expected) << "file text: " << c.text;
}

// Characters of several bytes before and inside the entries: an entry's
// bounds must not slip by the bytes that come before it.
TEST (SettingsFileText, ReadsEntriesAfterCharactersOfSeveralBytes)
{
    // Four entries come back, the two empty ones included, and the bytes before and between the
    // frames do not shift where each entry's bounds fall among characters of two, three and four
    // bytes.
    const auto text = juce::String (juce::CharPointer_UTF8 ("\xc3\xa9^|Gr\xc3\xbc\xc3\x9f|^ \xe2\x82\xac ^||^^|\xf0\x9f\x8e\xb9 Keys|^|^"));
    const juce::StringArray expected { juce::String (juce::CharPointer_UTF8 ("Gr\xc3\xbc\xc3\x9f")), "",
                                       juce::String (juce::CharPointer_UTF8 ("\xf0\x9f\x8e\xb9 Keys")), "" };

    EXPECT_EQ (splitSettingsEntries (text), expected);
}

TEST (SettingsFileText, KeepsOnlyTheFirst55Entries)
{
    juce::StringArray many;
    for (int i = 0; i < 70; ++i)
        many.add (juce::String (i));

    // Seventy entries are written and read back; the reader stops at 55 and keeps them in order,
    // so the last one kept is "54".
    const auto loaded = settingsFromFileText (joinSettingsEntries (many));
    ASSERT_EQ (loaded.size(), 55);
    EXPECT_EQ (loaded[54], "54");
}

TEST (SettingsFileText, WritesEveryEntryFramedBackToBack)
{
    // Each frame is 4 bytes plus its entry, with nothing between or around frames: 5 + 4 + 5 = 14.
    const auto bytes = settingsFileBytes ({ "1", "", "0" });
    EXPECT_EQ (bytes.toString(), "^|1|^^||^^|0|^");
    EXPECT_EQ (bytes.getSize(), 14u);

    // A line feed inside an entry is written as CR LF, so the file holds two bytes where the entry
    // had one.
    EXPECT_EQ (settingsFileBytes ({ "a\nb" }).toString(), "^|a\r\nb|^");
}

// A line feed becomes CR LF wherever it stands in an entry; a CR LF already
// there and a lone CR stay as they are. Characters of several bytes pass whole.
TEST (SettingsFileText, WritesLineFeedsOfEveryEntryAsCarriageReturnLineFeed)
{
    // The last row shows that an empty list writes no bytes at all, not even an empty frame.
    const struct { juce::StringArray entries; const char* bytes; } cases[] =
    {
        { { "\n" },                  "^|\r\n|^" },
        { { "\na", "b\n" },          "^|\r\na|^^|b\r\n|^" },
        { { "a\r\nb" },              "^|a\r\nb|^" },
        { { "a\rb", "\r" },          "^|a\rb|^^|\r|^" },
        { { "a\n\nb\r\n\n" },       "^|a\r\n\r\nb\r\n\r\n|^" },
        { { juce::String (juce::CharPointer_UTF8 ("\xe2\x82\xac\n")) }, "^|\xe2\x82\xac\r\n|^" },
        { {},                        "" },
    };

    for (const auto& c : cases)
    {
        const auto bytes = settingsFileBytes (c.entries);
        EXPECT_EQ (std::string (static_cast<const char*> (bytes.getData()), bytes.getSize()), c.bytes)
            << c.entries.joinIntoString ("|");
    }
}

TEST (SettingsFileText, DefaultsHoldTheFactorySettings)
{
    // Spot checks across the factory list, from the first entry to place 54, the last of the 55,
    // including two places that hold empty strings.
    const auto defaults = defaultSettings();
    ASSERT_EQ (defaults.size(), 55);
    EXPECT_EQ (defaults[0], "1.2.0 - 0 3 7");
    EXPECT_EQ (defaults[1], "-1");
    EXPECT_EQ (defaults[4], "100");
    EXPECT_EQ (defaults[6], "");
    EXPECT_EQ (defaults[7], "");
    EXPECT_EQ (defaults[8], "1");
    EXPECT_EQ (defaults[47], "1");
    EXPECT_EQ (defaults[54], "0");
}

TEST (SettingsNumbers, ReadLeadingDecimalDigits)
{
    // The rows show that leading spaces are skipped, one sign is taken, reading stops at the first
    // non-digit, text that starts with no digit gives 0, and a value too large clamps to int's
    // limits rather than overflowing.
    const std::pair<const char*, int> cases[] =
    {
        { "42", 42 }, { "  42x", 42 }, { "-7", -7 }, { "+3", 3 }, { "abc", 0 }, { "", 0 },
        { "333", 333 }, { "3 3", 3 }, { "99999999999999", std::numeric_limits<int>::max() },
        { "-99999999999999", std::numeric_limits<int>::min() },
    };

    for (auto& [text, value] : cases)
        EXPECT_EQ (leadingDecimalNumber (text), value) << text;

    // With a one-entry list and 3, the result is 0, not the 5 that the list holds.
    EXPECT_EQ (settingAsNumber ({ "5" }, 3), 0);
}

//==============================================================================
class ControllerSettingsTest : public ::testing::Test
{
protected:
    // Makes the plug-in folder first, so the file can stand there before a MidiCntrState is built
    // to read it.
    void writeSettingsFile (const juce::String& text)
    {
        home.pluginFolder().createDirectory();
        home.pluginFile ("brenipzt6.dat").replaceWithText (text);
    }

    // Reads back what the controller saved, through the same splitter that the reader uses.
    juce::StringArray savedEntries()
    {
        return splitSettingsEntries (home.pluginFile ("brenipzt6.dat").loadFileAsString());
    }

    ScopedTempHome home;
};

TEST_F (ControllerSettingsTest, FirstStartWritesDefaultsAndSavesTheInitialisedList)
{
    {
        MidiCntrState controller;
        // While the controller lives, the file holds exactly the 55 defaults it wrote on finding
        // none, even though the list in memory has 87 entries.
        EXPECT_TRUE (home.pluginFile ("brenipzt6.dat").existsAsFile());
        EXPECT_EQ (savedEntries(), defaultSettings());

        EXPECT_EQ (controller.settings.size(), 87);
        EXPECT_TRUE (controller.hostToMidiOut);
        EXPECT_TRUE (controller.programChangeAutomation);
        EXPECT_FALSE (controller.midiInToHost);
        EXPECT_FALSE (controller.sendClock);
        EXPECT_FALSE (controller.hostIsLogic);
        EXPECT_EQ (controller.latencyMode, 0);
        EXPECT_EQ (controller.userLatencies.values(), juce::Array<int> ({ 0, 0, 0, 0, 0, 0, 0 }));
        EXPECT_EQ (controller.currentChannel, 1);
    }

    // Once the controller is gone, the file holds all 87 entries, so destruction saves the list it
    // initialised.
    const auto saved = savedEntries();
    ASSERT_EQ (saved.size(), 87);
    EXPECT_EQ (saved[10], "333");
    for (int i : { 11, 12, 13, 14, 15, 16, 18 })
        EXPECT_EQ (saved[i], "0") << i;
    EXPECT_EQ (saved[17], "402");
    EXPECT_EQ (saved[42], "1");
    EXPECT_EQ (saved[47], "1");
    EXPECT_EQ (saved[86], "0");
}

TEST_F (ControllerSettingsTest, ThreeFramedEntriesLoadWithZerosAfterThem)
{
    // The padded "0"s turn program change automation and host-to-MIDI-out off, where a first start
    // has them on.
    writeSettingsFile ("^|a|^^|b|^^|c|^");
    MidiCntrState controller;

    EXPECT_EQ (controller.settings[0], "a");
    EXPECT_EQ (controller.settings[1], "b");
    EXPECT_EQ (controller.settings[2], "c");
    EXPECT_EQ (controller.settings[3], "0");
    EXPECT_FALSE (controller.programChangeAutomation);
    EXPECT_FALSE (controller.hostToMidiOut);
}

TEST_F (ControllerSettingsTest, TwoEntriesLoadTheDefaults)
{
    // Two entries fall back to the defaults, so the flags come up as on a first start.
    writeSettingsFile ("^|a|^^|b|^");
    MidiCntrState controller;

    EXPECT_EQ (controller.settings[0], "1.2.0 - 0 3 7");
    EXPECT_TRUE (controller.programChangeAutomation);
}

TEST_F (ControllerSettingsTest, ALatencyBlockAlreadyResetIsKeptAsSaved)
{
    // The seven user latencies come from entries 11 to 16 and 18, with 17 skipped: here the 17 at
    // entry 12 lands in place 1 and the 5 at entry 18 in place 6.
    auto entries = defaultSettings();
    entries.set (10, "333");
    entries.set (12, "17");
    entries.set (17, "403");
    entries.set (18, "5");
    entries.set (42, "7");
    writeSettingsFile (joinSettingsEntries (entries));

    MidiCntrState controller;
    EXPECT_EQ (controller.settings[17], "403");
    EXPECT_EQ (controller.userLatencies.values(), juce::Array<int> ({ 0, 17, 0, 0, 0, 0, 5 }));
    EXPECT_EQ (controller.latencyMode, 0) << "only the one recognised host takes its latency mode";
    EXPECT_EQ (controller.settings[42], "7");
    EXPECT_EQ (controller.currentChannel, 1);
}

TEST_F (ControllerSettingsTest, AChannelEntryOutside1To16BecomesOne)
{
    // Each value is either outside 1 to 16 or no number at all, and each time the loaded list
    // holds "1" in its place.
    for (auto* channel : { "0", "17", "x", "-3" })
    {
        auto entries = defaultSettings();
        entries.set (42, channel);
        writeSettingsFile (joinSettingsEntries (entries));

        MidiCntrState controller;
        EXPECT_EQ (controller.settings[42], "1") << channel;
    }
}

TEST_F (ControllerSettingsTest, SavingAfterTheFileWasDeletedWritesTheCurrentList)
{
    // The controller has already written the file at start; deleting it and then saving through
    // loadSaveSettings (1) shows that the save writes the list held in memory.
    MidiCntrState controller;
    home.pluginFile ("brenipzt6.dat").deleteFile();
    controller.settings.set (5, "edited");
    controller.loadSaveSettings (1);

    EXPECT_EQ (savedEntries()[5], "edited");
}

TEST_F (ControllerSettingsTest, AFolderInPlaceOfTheFileGivesTheDefaultsWithoutWriting)
{
    // With a folder where the file should be, the controller still starts on the defaults and
    // leaves the folder standing.
    home.pluginFile ("brenipzt6.dat").createDirectory();
    MidiCntrState controller;

    EXPECT_EQ (controller.settings[0], "1.2.0 - 0 3 7");
    EXPECT_TRUE (home.pluginFile ("brenipzt6.dat").isDirectory());
}
