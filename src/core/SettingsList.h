#pragma once

#include <juce_core/juce_core.h>

#include "core/PluginFolder.h"

// The meaning of each entry of the settings list "brenipzt6.dat".
namespace SettingsIndex
{
    enum : int
    {
        versionText            = 0,
        editorWidth            = 6,
        editorHeight           = 7,
        thruHostToMidiOut      = 8,
        latencyBlockMarker     = 10,
        firstUserLatency       = 11,   // 11..16: by sample-rate code 0..5
        latencyMode            = 17,
        bufferRangeLatency     = 18,
        midiChannel            = 42,
        sendClock              = 43,
        thruMidiInToHost       = 46,
        programChangeAutomation = 47,

        loadedCount            = 55,   // a load always yields this many entries
        appendedByInit         = 32    // "0"s that the controller's initialisation appends
    };
}

// The plug-in's version as entry 0 holds it and the About box shows it.
constexpr const char* pluginVersionText = "1.2.0 - 0 3 7";

// Value of entry 10 once the latency block holds its reset values.
constexpr int latencyBlockResetMarker = 333;

// A settings file larger than this is not one the plug-in wrote (its 87
// entries take a few hundred bytes); it is refused unread.
constexpr juce::int64 largestSettingsFile = 64 * 1024;

// The files of the plug-in's folder (pluginFolder()) by their roles.
juce::File settingsListFile (const juce::File& folder = pluginFolder());
juce::File getProgramDataFilePath (const juce::File& folder = pluginFolder());
juce::File getSetupDataFilePath (const juce::File& folder = pluginFolder());
juce::File getFxChainDataFilePath (const juce::File& folder = pluginFolder());

// The 55 defaults.
juce::StringArray defaultSettings();

// Appends `count` entries "0".
void appendZeroEntries (juce::StringArray& list, int count);

// The file text: every entry wrapped in "^|" and "|^", back to back.
juce::String joinSettingsEntries (const juce::StringArray& list);

// The framed entries of a file text, in order (the file may hold any number).
juce::StringArray splitSettingsEntries (const juce::String& text);

// What a load makes of a file text: the first 55 entries when there are at least 3,
// else the defaults; always padded with "0" to 55 entries.
juce::StringArray settingsFromFileText (const juce::String& text);

// An entry read as a number: leading blanks and a sign accepted, digits up to the
// first non-digit, 0 without digits or past the end of the list. Saturates at the
// int range rather than overflowing.
int settingAsNumber (const juce::StringArray& list, int index);
int leadingDecimalNumber (const juce::String& text);

// Replaces an entry, or appends it when the index lies at or beyond the end.
void setSettingEntry (juce::StringArray& list, int index, const juce::String& text);

// The file's bytes for a list (UTF-8, no byte-order mark, CR LF for a line feed).
juce::MemoryBlock settingsFileBytes (const juce::StringArray& list);
