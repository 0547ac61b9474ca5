#include "arrangements/FileChooserService.h"

namespace
{
    using Browser = juce::FileBrowserComponent;

    // While it lives a dialog of its own window holds the keyboard; as it
    // goes, what had the keyboard before (or the window that had it) takes
    // it back. On a display without a window manager nothing else gives it
    // back: the window the user was in would take no key, not even Escape,
    // until a click in it.
    class KeyboardComesBack
    {
    public:
        KeyboardComesBack() : hadIt (juce::Component::getCurrentlyFocusedComponent())
        {
            for (int i = 0; hadIt == nullptr && i < juce::ComponentPeer::getNumPeers(); ++i)
                if (auto* window = juce::ComponentPeer::getPeer (i); window->isFocused())
                    hadIt = &window->getComponent();
        }

        ~KeyboardComesBack()
        {
            if (hadIt != nullptr && hadIt->isShowing() && ! hadIt->isCurrentlyBlockedByAnotherModalComponent())
                hadIt->grabKeyboardFocus();
        }

    private:
        juce::Component::SafePointer<juce::Component> hadIt;

        JUCE_DECLARE_NON_COPYABLE (KeyboardComesBack)
    };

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
        juce::FileChooserDialogBox dialog (request.caption, {}, browser, (request.flags & Browser::warnAboutOverwriting) != 0,
                                           browser.findColour (juce::AlertWindow::backgroundColourId));

        if (auto* nameBox = nameBoxOf (browser); nameBox != nullptr && ! nameBox->isReadOnly())
        {
            dialog.setWantsKeyboardFocus (false);
            nameBox->setExplicitFocusOrder (1);
            nameBox->onEscapeKey = [&dialog] { dialog.exitModalState (0); };

            if ((request.flags & Browser::openMode) != 0 && selectsFiles)
                openNamesWithTheirEnding (browser, *nameBox, patterns);
        }

        const bool picked = dialog.show() && browser.getNumSelectedFiles() > 0;
        return picked ? browser.getSelectedFile (0) : juce::File();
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
            const KeyboardComesBack afterTheBox;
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
