/*
 * Checks how port names are read from and written to the ports file, and how MidiCntrState keeps
 * that file in step with its names. The pure cases feed byte strings to loadPortNames and
 * round-trip the result through portsFileBytes. The controller cases run inside NoDevices, which
 * gives each test a temporary home and a simulated MIDI system, and they inspect the file after
 * syncPortsFile or after the controller is built. The final test crosses readable with unreadable
 * files and changed with unchanged choices, to see when the file is rewritten and when it is
 * backed up first.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/MidiCntrState.h"
#include "core/PortsFile.h"
#include "support/FileState.h"
#include "support/ScopedTempHome.h"
#include "support/ScopedUnreadableFile.h"
#include "support/SimulatedMidiSystem.h"

namespace
{
    // The block is built from the string's data and size, so zero bytes inside it survive, as the
    // "first byte zero" case needs.
    juce::MemoryBlock bytesOf (const std::string& text)
    {
        return { text.data(), text.size() };
    }

    // Gives the file's current bytes, so they can be compared with bytesOf.
    juce::MemoryBlock fileBytes (const juce::File& file)
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        return bytes;
    }

    // A controller on a machine without MIDI devices.
    struct NoDevices
    {
        // Members are built in declaration order, so home exists before portsFile is taken from
        // it, and midi exists before useMidi is given it.
        ScopedTempHome home;
        SimulatedMidiSystem midi;
        MidiDeviceSystem::Replacement useMidi { midi };
        juce::File portsFile = home.pluginFile ("zt6ports.dat");
    };

    // The input and output fields hold the names expected after loading; "old in" and "old out"
    // mean the names held before loading were kept.
    struct LoadCase
    {
        const char* what;
        std::string file;
        juce::String input, output;
    };
}

TEST (PortsFile, LoadingTakesTheNamesBeforeTheLastMarks)
{
    // The input name is what precedes the last input mark, and the output name is what lies
    // between that mark and the last output mark after it. A file that begins with the input mark,
    // or has no output mark after it, loads nothing. The last case expects its two-byte long form
    // to come back as one character, so "\xC1\x89N" gives "IN".
    const LoadCase cases[] {
        { "plain",                       std::string ("IN1\x0FOUT1\x10NONE\x11"),       "IN1",              "OUT1" },
        { "two input marks",             std::string ("A\x0F" "B\x0F" "C\x10\x11"),     "A\x0F" "B",        "C" },
        { "empty output name",           std::string ("NONE\x0F\x10NONE\x11"),           "NONE",             "" },
        { "first byte zero",             std::string ("\0X\x0FOUT\x10", 7),             "",                 "OUT" },
        { "begins with the input mark",  std::string ("\x0FOUT\x10NONE\x11"),            "old in",           "old out" },
        { "no output mark",              std::string ("IN1\x0FOUT1\x11"),                "old in",           "old out" },
        { "output mark first",           std::string ("IN\x10OUT\x0F\x11"),              "IN\x10OUT",        "old out" },
        { "one byte per character",      std::string ("Ger\xE4t\x0FM\xFC\x10\x11"),      L"Ger\u00E4t",      L"M\u00FC" },
        { "long form of a character",    std::string ("\xC1\x89N\x0F\xC1\x89\x10\x10\x11"),  "IN",               "I\x10" },
    };

    for (const auto& c : cases)
    {
        // The third entry starts as "NONE" so the check below can show that loading never touches
        // it.
        juce::StringArray names { "old in", "old out", "NONE" };
        const auto bytes = bytesOf (c.file);
        loadPortNames (bytes.getData(), bytes.getSize(), names);

        EXPECT_EQ (names[0], c.input) << c.what;
        EXPECT_EQ (names[1], c.output) << c.what;
        EXPECT_EQ (names[2], "NONE") << c.what;

        // Written back, the names read the same (a file that begins with its
        // input mark loads nothing, so an empty input name cannot).
        if (names[0].isNotEmpty())
        {
            const auto rewritten = portsFileBytes (names);
            juce::StringArray reread;
            loadPortNames (rewritten.getData(), rewritten.getSize(), reread);
            EXPECT_EQ (reread[0], names[0]) << c.what << " written back";
            EXPECT_EQ (reread[1], names[1]) << c.what << " written back";
        }
    }
}

TEST (PortsFile, NamesComeBackAsTheyWereSavedEvenBeyondAscii)
{
    // The second name is built from UTF-8 bytes, so both names reach beyond ASCII, and they must
    // survive writing and reading unchanged.
    const juce::StringArray saved { juce::String (L"USB MIDI \u00C9tude"), juce::String::fromUTF8 ("\xe6\xa5\xbd\xe5\x99\xa8 2"),
                                    juce::String ("NONE") };
    const auto bytes = portsFileBytes (saved);

    juce::StringArray loaded { "NONE", "NONE", "NONE" };
    loadPortNames (bytes.getData(), bytes.getSize(), loaded);

    EXPECT_EQ (loaded, saved);
    // With only two names, nothing stands between the output mark and the final byte.
    EXPECT_EQ (portsFileBytes ({ "IN1", "OUT1" }), bytesOf (std::string ("IN1\x0FOUT1\x10\x11")));
}

TEST (PortsFile, TheFirstStartWritesThreeNonesInFifteenBytes)
{
    NoDevices machine;
    MidiCntrState controller;

    EXPECT_EQ (controller.portNames, juce::StringArray ({ "NONE", "NONE", "NONE" }));
    // Fifteen bytes are three four-byte "NONE" names plus one byte after each of them.
    EXPECT_EQ (fileBytes (machine.portsFile), bytesOf (std::string ("NONE\x0FNONE\x10NONE\x11")));
    EXPECT_FALSE (controller.ports->inputOpen);
    EXPECT_FALSE (controller.ports->outputOpen);
}

TEST (PortsFile, SyncSavesLoadsAndRewritesAFileTooShortToHoldNames)
{
    NoDevices machine;
    MidiCntrState controller;

    controller.portNames.set (0, "IN1");
    // An argument of 1 writes the names held in memory to the file.
    controller.syncPortsFile (1);
    EXPECT_EQ (fileBytes (machine.portsFile), bytesOf (std::string ("IN1\x0FNONE\x10NONE\x11")));

    // "X\x0F" has no output mark after its input mark, so it loads nothing. The call with 0
    // therefore keeps "IN1" and writes a full file over it.
    machine.portsFile.replaceWithText ("X\x0F");
    controller.syncPortsFile (0);
    EXPECT_EQ (controller.portNames[0], "IN1");
    EXPECT_EQ (fileBytes (machine.portsFile), bytesOf (std::string ("IN1\x0FNONE\x10NONE\x11")));

    // Only the first two names load; the third stays "NONE" in memory.
    machine.portsFile.replaceWithText ("A1\x0F" "B1\x10" "C1\x11");
    controller.syncPortsFile (0);
    EXPECT_EQ (controller.portNames, juce::StringArray ({ "A1", "B1", "NONE" }));

    machine.portsFile.deleteFile();
    // With the file deleted, a call with 7 writes it again from the names in memory.
    controller.syncPortsFile (7);
    EXPECT_EQ (fileBytes (machine.portsFile), bytesOf (std::string ("A1\x0F" "B1\x10NONE\x11")));
}

TEST (PortsFile, AFolderInPlaceOfTheFileLeavesTheNamesInMemory)
{
    NoDevices machine;
    // A folder stands where the file should be, so nothing can be written there.
    machine.portsFile.createDirectory();

    MidiCntrState controller;
    controller.portNames.set (1, "OUT1");
    controller.syncPortsFile (1);

    EXPECT_TRUE (machine.portsFile.isDirectory());
    EXPECT_EQ (controller.portNames[1], "OUT1");
}

TEST (PortsFile, AnOverlongFileIsIgnored)
{
    NoDevices machine;
    machine.home.pluginFolder().createDirectory();
    // The valid names follow largestPortsFile filler bytes, so the file is 8 bytes past the limit;
    // the controller must ignore it rather than read the tail.
    const std::string longFile = std::string ((size_t) largestPortsFile, 'x') + "IN\x0FOUT\x10\x11";
    machine.portsFile.replaceWithData (longFile.data(), longFile.size());

    MidiCntrState controller;

    EXPECT_EQ (controller.portNames, juce::StringArray ({ "NONE", "NONE", "NONE" }));
}

// The MIDI page's OK writes the file only when the choice changed: a file
// that stands there but cannot be read (no right to read it, root included)
// gives no names and stays as it was through an OK without a change; before
// a new choice replaces it, it is backed up. A readable file is not
// rewritten by an OK without a change either.
TEST (PortsFile, OkWritesTheFileOnlyForANewChoiceAndBacksAnUnreadableOneUpFirst)
{
    // These bytes are written before each case, so a readable file loads IN1 and OUT1.
    const auto saved = portsFileBytes ({ "IN1", "OUT1", "NONE" });

    for (const bool readable : { true, false })
    {
        for (const bool choiceChanged : { false, true })
        {
            NoDevices machine;
            machine.home.pluginFolder().createDirectory();
            machine.portsFile.replaceWithData (saved.getData(), saved.getSize());
            // The state taken here is later compared whole with the state after, so a file left
            // alone must match it in every part FileState records.
            const auto before = datedInThePast (machine.portsFile);
            const auto backup = machine.home.pluginFile ("zt6ports backup.dat");

            {
                std::optional<ScopedUnreadableFile> unreadable;

                if (! readable)
                {
                    unreadable.emplace (machine.portsFile);
                    SKIP_UNLESS_UNREADABLE (*unreadable);
                }

                MidiCntrState controller;
                // An unreadable file gives no names, so the defaults stay.
                EXPECT_EQ (controller.portNames[1], readable ? "OUT1" : "NONE");

                if (choiceChanged)
                    controller.portNames.set (1, "OUT2");

                controller.syncPortsFile (1);
            }

            const auto after = FileState::of (machine.portsFile);

            if (! choiceChanged)
            {
                EXPECT_TRUE (after == before) << "readable " << readable;
                EXPECT_FALSE (backup.exists()) << "readable " << readable;
                continue;
            }

            // An unreadable file loaded nothing, so the input name written is still "NONE". Only
            // the output name changes to OUT2.
            EXPECT_TRUE (after.bytes == portsFileBytes ({ readable ? "IN1" : "NONE", "OUT2", "NONE" })) << "readable " << readable;
            EXPECT_EQ (backup.exists(), ! readable);
            EXPECT_TRUE (readable || FileState::of (backup).bytes == saved) << "backed up whole";
        }
    }
}
