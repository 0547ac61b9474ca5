// Writes the built-in effect-code table from its readable source.
//   make_effect_codes <effect_codes.txt> <output folder>
// The table is one four-character code per effect ID, blanks for an ID
// without a code, with no header: effect_codes.bin.
#include <iostream>
#include <juce_core/juce_core.h>

namespace
{
    // Every code fills exactly this many bytes of the table, and the entry for ID n starts at n ×
    // 4.
    constexpr int codeLength = 4;

    struct Failure { juce::String message; };

    // Every refusal unwinds to the catch in main, which prints the message and exits with 1.
    [[noreturn]] void fail (const juce::String& message) { throw Failure { message }; }

    // "a-b" or "a"
    juce::Range<int> idRangeOf (const juce::String& token)
    {
        const auto first = token.upToFirstOccurrenceOf ("-", false, false);
        const auto last = token.contains ("-") ? token.fromFirstOccurrenceOf ("-", false, false) : first;

        // The emptiness checks also refuse "3-" and "-3", whose missing side would otherwise pass
        // the digit check.
        if (! first.containsOnly ("0123456789") || ! last.containsOnly ("0123456789") || first.isEmpty() || last.isEmpty())
            fail ("bad ID or range: " + token);

        // The range is half-open: "3-5" gives 3 up to 6, while "5-3" gives an empty range that
        // tableOf refuses.
        return { first.getIntValue(), last.getIntValue() + 1 };
    }

    juce::MemoryBlock tableOf (const juce::StringArray& lines)
    {
        juce::MemoryBlock table;
        int entries = 0;

        for (auto& line : lines)
        {
            const auto text = line.trim();

            if (text.isEmpty() || text.startsWith ("#"))
                continue;

            if (text.startsWith ("entries "))
            {
                // Text after the first space that is no number gives 0, which makes every later
                // code line fail; a second entries line resizes and blanks the table again,
                // dropping codes set before it.
                entries = text.fromFirstOccurrenceOf (" ", false, false).getIntValue();
                table.setSize ((size_t) (entries * codeLength));
                table.fillWith (' ');
                continue;
            }

            // The closing quote must sit at index 5, so the code is exactly four characters: "Rvr"
            // puts it at 4 and fails.
            if (! text.startsWith ("\"") || text.indexOf (1, "\"") != codeLength + 1)
                fail ("a code is four characters in double quotes: " + line);

            // Checked after the quote check, so a well-formed code line before any entries line
            // fails with this message.
            if (entries <= 0)
                fail ("the entry count comes first");

            const auto code = text.substring (1, codeLength + 1);
            // IDs are read after the closing quote and its following character, split at spaces.
            auto ids = juce::StringArray::fromTokens (text.substring (codeLength + 2), " ", "");
            ids.removeEmptyStrings();

            if (ids.isEmpty())
                fail ("a code without IDs: " + line);

            for (auto& token : ids)
            {
                const auto range = idRangeOf (token);

                // With entries 10, "8-10" ends at 11 and fails, while "8-9" ends at 10 and passes.
                if (range.isEmpty() || range.getEnd() > entries)
                    fail ("IDs outside 0.." + juce::String (entries - 1) + ": " + token);

                for (int id = range.getStart(); id < range.getEnd(); ++id)
                {
                    auto* entry = static_cast<char*> (table.getData()) + id * codeLength;

                    // An entry counts as taken when it holds anything but blanks, so a second code
                    // for the same ID fails, whether on one line or across lines.
                    if (juce::String (entry, codeLength).trim().isNotEmpty())
                        fail ("ID " + juce::String (id) + " has two codes");

                    std::memcpy (entry, code.toRawUTF8(), codeLength);
                }
            }
        }

        // A source holding only comments or blank lines fails here, so an empty table is never
        // written.
        if (entries <= 0)
            fail ("no entry count");

        return table;
    }
}

int main (int argc, char* argv[])
{
    // A wrong argument count exits with 2, apart from the 1 of a refused source.
    if (argc != 3)
    {
        std::cerr << "usage: make_effect_codes <effect_codes.txt> <output folder>\n";
        return 2;
    }

    // Relative paths resolve against the working directory.
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto source = cwd.getChildFile (argv[1]);
    const auto outputFolder = cwd.getChildFile (argv[2]);

    try
    {
        if (! source.existsAsFile())
            fail ("no source " + source.getFullPathName());

        juce::StringArray lines;
        source.readLines (lines);
        const auto table = tableOf (lines);

        // The folder is made only once the table has been built, so a refused source leaves
        // nothing on disk.
        outputFolder.createDirectory();

        if (! outputFolder.getChildFile ("effect_codes.bin").replaceWithData (table.getData(), table.getSize()))
            fail ("cannot write effect_codes.bin");
    }
    catch (const Failure& failure)
    {
        std::cerr << failure.message << "\n";
        return 1;
    }

    return 0;
}
