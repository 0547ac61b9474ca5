#include "arrangements/FileChooserService.h"

#include "arrangements/FileMessages.h"
#include "kit/KeyboardComesBack.h"
#include "kit/QuestionBoxService.h"

namespace
{
    using Browser = juce::FileBrowserComponent;

    // Asked in the plug-in's own question box, which names the file as every
    // message does: a name of a few hundred bytes is shortened in its middle
    // and the question shows whole.
    bool agreesToReplace (const juce::File& existing)
    {
        return QuestionBoxService::current().goesOn ({ "File already exists",
                                                       FileMessages::told (existing.getFileName()) + " already exists. Replace it?",
                                                       "Cancel", "Replace", true });
    }

    // The name box of the framework's file browser: its one text box.
    juce::TextEditor* nameBoxOf (Browser& browser)
    {
        for (auto* child : browser.getChildren())
            if (auto* box = dynamic_cast<juce::TextEditor*> (child))
                return box;

        return nullptr;
    }

    // Saving gives a typed name its ending unseen: the same name typed to open
    // names the file with that ending, where no file has the name as typed.
    void openNamesWithTheirEnding (Browser& browser, juce::TextEditor& nameBox, const juce::String& patterns)
    {
        nameBox.onReturnKey = [&browser, &nameBox, patterns, takeTheName = nameBox.onReturnKey]
        {
            const auto typed = nameBox.getText();

            if (typed.isNotEmpty() && ! browser.getRoot().getChildFile (typed).exists())
            {
                for (const auto& pattern : juce::StringArray::fromTokens (patterns, ";", {}))
                {
                    const auto withEnding = browser.getRoot().getChildFile (typed + pattern.substring (1));

                    if (pattern.startsWith ("*.") && withEnding.existsAsFile())
                    {
                        nameBox.setText (withEnding.getFileName());
                        break;
                    }
                }
            }

            if (takeTheName != nullptr)
                takeTheName();
        };
    }

    // The framework's own dialog, where the platform offers none: the
    // framework would give the keyboard to the dialog's window, which keeps
    // what is typed from every box. Here it starts in the name box, which
    // selects the proposed name as it takes it, so a name typed at once
    // replaces that name; Return there answers as the dialog's button does,
    // and Escape, which the box would keep, as Cancel.
    juce::File chooseInFrameworkDialog (const FileChooserService::Request& request)
    {
        const bool selectsFiles = (request.flags & Browser::canSelectFiles) != 0;
        const bool selectsFolders = (request.flags & Browser::canSelectDirectories) != 0;
        const auto patterns = request.patterns.containsNonWhitespaceChars() ? request.patterns : juce::String ("*");

        juce::WildcardFileFilter filter (selectsFiles ? patterns : juce::String(), selectsFolders ? "*" : juce::String(), {});
        Browser browser (request.flags, request.initialFile, &filter, nullptr);

        // The framework's own question would name the file by its whole path,
        // past the box's edge: a file that exists is asked about here, and the
        // dialog shows again for another name where it may not be replaced.
        juce::FileChooserDialogBox dialog (request.caption, {}, browser, false,
                                           browser.findColour (juce::AlertWindow::backgroundColourId));
        const bool asksBeforeReplacing = (request.flags & Browser::warnAboutOverwriting) != 0 && browser.isSaveMode();

        if (auto* nameBox = nameBoxOf (browser); nameBox != nullptr && ! nameBox->isReadOnly())
        {
            dialog.setWantsKeyboardFocus (false);
            nameBox->setExplicitFocusOrder (1);
            nameBox->onEscapeKey = [&dialog] { dialog.exitModalState (0); };

            if ((request.flags & Browser::openMode) != 0 && selectsFiles)
                openNamesWithTheirEnding (browser, *nameBox, patterns);
        }

        while (dialog.show() && browser.getNumSelectedFiles() > 0)
        {
            const auto picked = browser.getSelectedFile (0);

            if (! asksBeforeReplacing || ! picked.exists() || agreesToReplace (picked))
                return picked;
        }

        return {};
    }

    struct NativeFileChooser final : FileChooserService
    {
        juce::File choose (const Request& request) override
        {
            const KeyboardComesBack afterTheDialog;

            if (! juce::FileChooser::isPlatformDialogAvailable())
                return chooseInFrameworkDialog (request);

            juce::FileChooser chooser (request.caption, request.initialFile, request.patterns,
                                       true /* native dialog */, false /* packages are files */);

            return chooser.showDialog (request.flags, nullptr) ? chooser.getResult() : juce::File();
        }

        bool confirmReplace (const juce::File& existing) override
        {
            return agreesToReplace (existing);
        }
    };
}

FileChooserService& FileChooserService::standard()
{
    static NativeFileChooser chooser;
    return chooser;
}
