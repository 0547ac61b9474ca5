/*
 * Converts the settings list to and from its file form, where every entry is framed in "^|" and
 * "|^". A load splits the file text, keeps the first loadedCount entries when at least three are
 * found, otherwise takes the defaults, and pads with "0" to loadedCount.
 * MidiCntrState::loadSaveSettings ties this to settingsFile: mode 0 loads, and a missing file is
 * written with the defaults.
 */
#include "core/SettingsList.h"
#include "core/MidiCntrState.h"
#include "core/FileContent.h"
#include "core/PluginFolder.h"

#include <string_view>

// Each path helper only names a file inside the folder it is given; the header's default folder is
// pluginFolder().
juce::File settingsListFile (const juce::File& folder)        { return fileInFolder (folder, "brenipzt6.dat"); }
juce::File getProgramDataFilePath (const juce::File& folder)  { return fileInFolder (folder, "B_ProgramData.dat"); }
juce::File getSetupDataFilePath (const juce::File& folder)    { return fileInFolder (folder, "B_SetupData.dat"); }
juce::File getFxChainDataFilePath (const juce::File& folder)  { return fileInFolder (folder, "B_FX_Chain_Data.dat"); }

namespace
{
    // Most entries read "0": they share one text instead of each making its own.
    const juce::String& zeroEntry()
    {
        // A function-local static is built once, on the first call, and every later call returns
        // that same text.
        static const juce::String zero ("0");
        return zero;
    }
}

void appendZeroEntries (juce::StringArray& list, int count)
{
    // Reserves once, so adding count entries does not grow the array step by step; a zero or
    // negative count adds nothing.
    list.ensureStorageAllocated (list.size() + count);

    for (int i = 0; i < count; ++i)
        list.add (zeroEntry());
}

juce::StringArray defaultSettings()
{
    // Nine leading entries. Padding with zeros to loadedCount (55) adds 46, and entry 47 is then
    // set to "1".
    juce::StringArray list { pluginVersionText, "-1", "-1", "-1", "100", "0", "", "", "1" };
    appendZeroEntries (list, SettingsIndex::loadedCount - list.size());
    list.set (SettingsIndex::programChangeAutomation, "1");
    return list;
}

juce::String joinSettingsEntries (const juce::StringArray& list)
{
    juce::String text;

    // For {"a", "0"} the text is "^|a|^^|0|^".
    for (auto& entry : list)
        text << "^|" << entry << "|^";

    return text;
}

// Searched in the text's UTF-8 bytes: both marks are ASCII, so byte positions
// order and bound the entries exactly as character positions do, without the
// walk from the start that every character-indexed search would make.
juce::StringArray splitSettingsEntries (const juce::String& text)
{
    juce::StringArray entries;
    const std::string_view bytes (text.toRawUTF8(), text.getNumBytesAsUTF8());
    size_t position = 0;

    // For "^|a|^^|b|^", the first pass finds open 0 and close 3, giving "a" and moving to 4. The
    // next finds open 5 and close 8, giving "b", then moves to 9, where no open is left.
    while (position < bytes.size())
    {
        const auto open  = bytes.find ("^|", position);
        const auto close = bytes.find ("|^", position);

        // Text that begins with "|^", or that lacks either mark past the position, ends the split.
        if (open == std::string_view::npos || close == std::string_view::npos || close == 0)
            break;

        // A close mark found before the open mark's content gives an empty entry.
        const auto entry = bytes.substr (open + 2, close < open + 2 ? 0 : close - open - 2);
        entries.add (entry == "0" ? zeroEntry() : juce::String::fromUTF8 (entry.data(), (int) entry.size()));
        position = close + 1;
    }

    return entries;
}

juce::StringArray settingsFromFileText (const juce::String& text)
{
    // Text shorter than six characters is not split; it gives the defaults.
    constexpr int shortestUsableText = 6;
    constexpr int fewestUsableEntries = 3;

    auto list = text.length() < shortestUsableText ? juce::StringArray()
                                                   : splitSettingsEntries (text);

    // removeRange from loadedCount trims a longer list and leaves a shorter one as it is; 10
    // entries become 55 with 45 zeros, while the defaults need no padding.
    if (list.size() >= fewestUsableEntries)
        list.removeRange (SettingsIndex::loadedCount, list.size());
    else
        list = defaultSettings();

    appendZeroEntries (list, SettingsIndex::loadedCount - list.size());
    return list;
}

int leadingDecimalNumber (const juce::String& text)
{
    auto p = text.getCharPointer();

    while (p.isWhitespace())
        ++p;

    bool negative = false;

    if (*p == '-' || *p == '+')
        negative = (p.getAndAdvance() == '-');

    juce::int64 value = 0;

    while (p.isDigit())
    {
        // Capping at INT_MAX + 1 lets "-2147483648" reach INT_MIN, and keeps a long digit run from
        // overflowing the int64.
        value = juce::jmin (value * 10 + (p.getAndAdvance() - '0'), (juce::int64) std::numeric_limits<int>::max() + 1);
    }

    value = negative ? -value : value;
    // "  -12ab" gives -12, "99999999999" gives INT_MAX, and text without digits gives 0.
    return (int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(),
                               (juce::int64) std::numeric_limits<int>::max(), value);
}

int settingAsNumber (const juce::StringArray& list, int index)
{
    // An index outside the list reads an empty string, so the result is 0.
    return leadingDecimalNumber (list[index]);
}

void setSettingEntry (juce::StringArray& list, int index, const juce::String& text)
{
    // A negative index changes nothing. Any index past the end appends at the end: with 55
    // entries, index 60 becomes entry 55.
    if (index >= 0 && index < list.size())
        list.set (index, text);
    else if (index >= list.size())
        list.add (text);
}

// Written entry by entry straight into the block: neither marker holds a line
// break, so each entry's line feeds come out as in the joined text.
juce::MemoryBlock settingsFileBytes (const juce::StringArray& list)
{
    constexpr size_t roomForUsualList = 1024;
    // Starts with room for a usual list; the stream writes from byte 0, not after this room.
    juce::MemoryBlock bytes (roomForUsualList);

    {
        // The inner scope ends the stream before the block is returned, so the stream can settle
        // the block's size to the bytes it wrote.
        juce::MemoryOutputStream out (bytes, false);

        for (auto& entry : list)
        {
            out.write ("^|", 2);
            // UTF-8 without a byte-order mark, with each line feed written as CR LF.
            out.writeText (entry, false, false, "\r\n");
            out.write ("|^", 2);
        }
    }

    return bytes;
}

//==============================================================================
void MidiCntrState::resetSettings()
{
    settings = defaultSettings();
}

void MidiCntrState::loadSaveSettings (int mode)
{
    const auto writeList = [this] { settingsFile.writeIfChanged (settingsFileBytes (settings)); };

    // Any non-zero mode saves the current list; only 0 loads.
    if (mode != 0)
    {
        writeList();
        return;
    }

    juce::MemoryBlock bytes;

    // A missing file is written with the defaults, which are then the list.
    if (settingsFile.read (bytes) == FileRead::notAFile)
    {
        resetSettings();
        writeList();
        return;
    }

    settings = settingsFromFileText (juce::String::createStringFromData (bytes.getData(), (int) bytes.getSize()));
}
