/*
 * Shows a file dialog for one kind of file and keeps what was picked. browse looks the kind up in
 * the kinds table for its caption and wildcard, then asks FileChooserService for a file, starting
 * in the user's application data folder. For a save, it adds the kind's extension where the typed
 * name has none, and asks again before that replaces an existing file. findText hands marker
 * searches to the shared text search.
 */
#include "arrangements/FileMan.h"
#include "arrangements/FileChooserService.h"
#include "arrangements/TextSearch.h"

namespace
{
    // A picked save name whose extension is at most a dot and one character has none.
    constexpr int longestMissingExtension = 2;

    juce::File dialogFolder()
    {
        return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
    }
}

// Each load kind pairs with a save kind 100 higher that has the same wildcard, so both modes of
// one file type filter alike.
const std::array<FileMan::Kind, 8>& FileMan::kinds()
{
    static const std::array<Kind, 8> table
    {{
        { 8,   "Load Arrangement",      "*.zt6arr" },
        { 108, "Save Arrangement",      "*.zt6arr" },
        { 9,   "Load Arrangements",     "*.zt6arrlib" },
        { 109, "Save Arrangements",     "*.zt6arrlib" },
        { 10,  "Load Arrangement Bank", "*.fxb" },
        { 110, "Save Arrangement Bank", "*.fxb" },
        { 11,  "Load VST Program",      "*.fxp" },
        { 111, "Save VST Program",      "*.fxp" },
    }};

    return table;
}

bool FileMan::browse (int mode, FileKind kind, const juce::String& defaultName)
{
    if (mode != loadMode && mode != saveMode)
        return false;

    // Cleared on each call so that wildcards from an earlier kind never join this dialog's
    // patterns.
    wildcards.clear();

    for (auto& entry : kinds())
    {
        if (entry.kind == kind)
        {
            caption = entry.caption;
            wildcards.add (entry.wildcard);
        }
    }

    using Browser = juce::FileBrowserComponent;
    const bool saving = mode == saveMode;

    FileChooserService::Request request;
    request.caption = caption;
    request.patterns = wildcards.joinIntoString (";");
    request.initialFile = saving ? dialogFolder().getChildFile (juce::File::createLegalFileName (defaultName))
                                 : dialogFolder();
    request.flags = saving ? Browser::saveMode | Browser::canSelectFiles | Browser::warnAboutOverwriting
                           : Browser::openMode | Browser::canSelectFiles;

    auto picked = FileChooserService::current().choose (request);

    // An empty File is taken as no pick, and chosenFile keeps its earlier value.
    if (picked == juce::File())
        return false;

    // The dialog asked about replacing the name as typed; the name with its
    // extension may be another file that exists, and is asked about here.
    if (saving && picked.getFileExtension().length() <= longestMissingExtension)
    {
        // This is the first wildcard without its star. "song" becomes "song.zt6arr", and "song.a",
        // whose ".a" counts as no extension, becomes "song.a.zt6arr".
        picked = juce::File (picked.getFullPathName() + wildcards[0].substring (1));

        if (picked.exists() && ! FileChooserService::current().confirmReplace (picked))
            return false;
    }

    chosenFile = picked;
    return true;
}

int FileMan::findText (const juce::String& text, const juce::MemoryBlock& data, int limit)
{
    // The :: makes the call reach the free function rather than this member.
    return ::findText (text, data, limit);
}
