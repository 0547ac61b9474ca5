#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The kind of file a dialog is for: 8..11 load and 108..111 save an
// arrangement, a library, a bank or a VST program.
using FileKind = int;

// The gateway to the files the user picks: shows the file dialog for one kind
// of file, in load or save mode, and keeps the file picked. Never shown itself.
class FileMan : public juce::Component
{
public:
    static constexpr int loadMode = 98;
    static constexpr int saveMode = 99;

    struct Kind
    {
        FileKind kind;
        const char* caption;
        const char* wildcard;
    };

    // The eight kinds with their captions and wildcards.
    static const std::array<Kind, 8>& kinds();

    // Blocks until the dialog closes; true when a file was picked, then in
    // chosenFile. A save picked without a real extension gets the kind's one,
    // and the user is asked before that names a file that exists (no answers false).
    // Any mode but loadMode or saveMode gives false without a dialog.
    bool browse (int mode, FileKind kind, const juce::String& defaultName);

    // The offset of a marker text in data, trying start offsets below the limit; −1 when absent.
    static int findText (const juce::String& text, const juce::MemoryBlock& data, int limit);

    juce::File chosenFile;
    juce::String caption;
    juce::StringArray wildcards;
};
