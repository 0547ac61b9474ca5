#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/ReplaceableService.h"

// The platform's file dialog, shown modally on the message thread. The
// standard service runs the platform's chooser, or the framework's own where
// the platform has none, opening with the keyboard in its name box; tests
// answer in its place.
class FileChooserService : public ReplaceableService<FileChooserService>
{
public:
    struct Request
    {
        int flags = 0;                    // juce::FileBrowserComponent flags
        juce::String caption;
        juce::File initialFile;           // a folder to start in, or a proposed file
        juce::String patterns;            // "*.ext" patterns joined by ';', empty for all files
    };

    virtual ~FileChooserService() = default;

    // The file the user picked, or an empty File when the dialog was cancelled.
    virtual juce::File choose (const Request& request) = 0;

    // Asks, modally, whether an existing file may be replaced: for a save
    // whose name got its extension after the dialog had asked about the name
    // as typed. True when the user agreed.
    virtual bool confirmReplace (const juce::File& existing) = 0;

    static FileChooserService& standard();
};
