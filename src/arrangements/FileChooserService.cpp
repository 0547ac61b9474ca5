#include "arrangements/FileChooserService.h"

namespace
{
    struct NativeFileChooser final : FileChooserService
    {
        juce::File choose (const Request& request) override
        {
            juce::FileChooser chooser (request.caption, request.initialFile, request.patterns,
                                       true /* native dialog */, false /* packages are files */);

            return chooser.showDialog (request.flags, nullptr) ? chooser.getResult() : juce::File();
        }

        bool confirmReplace (const juce::File& existing) override
        {
            return juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::WarningIcon, "File already exists",
                                                       existing.getFileName() + " already exists. Replace it?",
                                                       "Replace", "Cancel", nullptr, nullptr);
        }
    };
}

FileChooserService& FileChooserService::standard()
{
    static NativeFileChooser chooser;
    return chooser;
}
