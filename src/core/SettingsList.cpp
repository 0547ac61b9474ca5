#include "core/SettingsList.h"
#include "core/MidiCntrState.h"
#include "core/PluginFolder.h"

#include <string_view>

juce::File settingsListFile (const juce::File& folder)        { return folder.getChildFile ("brenipzt6.dat"); }
juce::File getProgramDataFilePath (const juce::File& folder)  { return folder.getChildFile ("B_ProgramData.dat"); }
juce::File getSetupDataFilePath (const juce::File& folder)    { return folder.getChildFile ("B_SetupData.dat"); }
juce::File getFxChainDataFilePath (const juce::File& folder)  { return folder.getChildFile ("B_FX_Chain_Data.dat"); }

juce::StringArray defaultSettings()
{
    juce::StringArray list { pluginVersionText, "-1", "-1", "-1", "100", "0", "", "", "1" };

    while (list.size() < SettingsIndex::loadedCount)
        list.add ("0");

    list.set (SettingsIndex::programChangeAutomation, "1");
    return list;
}

juce::String joinSettingsEntries (const juce::StringArray& list)
{
    juce::String text;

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

    while (position < bytes.size())
    {
        const auto open  = bytes.find ("^|", position);
        const auto close = bytes.find ("|^", position);

        if (open == std::string_view::npos || close == std::string_view::npos || close == 0)
            break;

        entries.add (close < open + 2 ? juce::String() : juce::String::fromUTF8 (bytes.data() + open + 2, (int) (close - open - 2)));
        position = close + 1;
    }

    return entries;
}

juce::StringArray settingsFromFileText (const juce::String& text)
{
    constexpr int shortestUsableText = 6;
    constexpr int fewestUsableEntries = 3;

    const auto entries = text.length() < shortestUsableText ? juce::StringArray()
                                                            : splitSettingsEntries (text);
    juce::StringArray list;

    if (entries.size() >= fewestUsableEntries)
        for (int i = 0; i < juce::jmin (entries.size(), (int) SettingsIndex::loadedCount); ++i)
            list.add (entries[i]);
    else
        list = defaultSettings();

    while (list.size() < SettingsIndex::loadedCount)
        list.add ("0");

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
        value = juce::jmin (value * 10 + (p.getAndAdvance() - '0'), (juce::int64) std::numeric_limits<int>::max() + 1);
    }

    value = negative ? -value : value;
    return (int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(),
                               (juce::int64) std::numeric_limits<int>::max(), value);
}

int settingAsNumber (const juce::StringArray& list, int index)
{
    return leadingDecimalNumber (list[index]);
}

void setSettingEntry (juce::StringArray& list, int index, const juce::String& text)
{
    if (index >= 0 && index < list.size())
        list.set (index, text);
    else if (index >= list.size())
        list.add (text);
}

juce::MemoryBlock settingsFileBytes (const juce::StringArray& list)
{
    juce::MemoryOutputStream out;
    out.writeText (joinSettingsEntries (list), false, false, "\r\n");
    return out.getMemoryBlock();
}

//==============================================================================
void MidiCntrState::resetSettings()
{
    settings = defaultSettings();
}

void MidiCntrState::loadSaveSettings (int mode)
{
    const auto writeList = [this] { settingsFile.writeIfChanged (settingsFileBytes (settings)); };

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
