#pragma once

#include <vector>

#include "arrangements/ArrangementList.h"
#include "arrangements/FileMan.h"
#include "arrangements/LibBut.h"
#include "arrangements/LibPreview.h"
#include "arrangements/TextInputCont.h"
#include "core/FileContent.h"

class VelmarAudioProcessor;

// What the bank page and the library page share: a list of arrangements on
// the left, the preview of the selected one beside it, a column of picture
// buttons on the right that are hidden when they do not apply, and one
// question dialog that covers the page until it is answered. A derived page
// owns its list, names its buttons and acts on their commands and answers.
class ArrangementPage : public juce::Component,
                        public LibButListener,
                        public textmsgListener,
                        public juce::ChangeListener,
                        public juce::ChangeBroadcaster
{
public:
    enum class Shown { always, withRows, withSelection };

    // A button of the page: its caption and id, its top (from the page's
    // bottom when negative: -80 is 80 pixels above it) and when it shows.
    struct ButtonPlace
    {
        const char* caption;
        int id;
        int y;
        Shown shown;
    };

    ~ArrangementPage() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void libButClicked (LibBut* button, int id) override;
    void textMessageResult (int pendingCommand, int buttonId) override;

    // Shows the buttons that apply and hides the preview until the next selection.
    void updateButtons();

    // Fills and shows the preview of the selected entry, beside the list.
    void showPreview();

    bool listHasRows() const;
    bool entrySelected() const;

    // What the buttons that act on the selection act on is shown selected.
    virtual bool selectionShown() const { return entrySelected(); }

    // Tells the user something that went wrong (a file not read or not
    // written) in the dialog, with OK alone to take it away.
    void tell (const juce::String& message);

    // The same for a file the user picked that could not be written, and why.
    void tellNotWritten (const juce::File& file, const FileWritten& written);

    // What a name is kept in: its longest length and the characters it
    // keeps. The name box takes no more, so what it shows is what is kept.
    struct NameRule
    {
        int longest;
        juce::String characters;
    };

    // Asks for a name in the dialog's text field, proposing `text`.
    void askName (const juce::String& prompt, const juce::String& text, const NameRule& rule,
                  const juce::String& cancelCaption, const juce::String& okCaption, int pendingCommand);

    // The button of an id, or null.
    LibBut* button (int id) const;

    static constexpr int buttonsRightInset = 120;
    static constexpr int previewHeight = 520, previewGap = 10;
    static constexpr int listX = 20, listY = 10, listBoundsWidth = 334, listRowsWidth = 302;

    VelmarAudioProcessor& processor;
    std::unique_ptr<LibPreview> preview;
    std::unique_ptr<TextInputCont> dialog;
    juce::OwnedArray<LibBut> buttons;

protected:
    ArrangementPage (VelmarAudioProcessor&, std::vector<ButtonPlace> buttonTable, int previewWidth);

    // Called by the derived page once its list exists: the list, the preview
    // and the (hidden) buttons become children, and the page lays itself out
    // at 500 x 600 until its window places it.
    void assemble (ArrangementList& list);

    // Puts a question in the dialog over the whole page (made on first use).
    void ask (bool withTextField, const juce::String& prompt, const juce::String& text,
              const juce::String& cancelCaption, const juce::String& okCaption, const juce::String& noCaption,
              int pendingCommand);

    // A file picked in the chooser. A host may close the window while the
    // chooser blocks: then pageGone is set and the caller must return at
    // once, touching nothing of the page.
    struct FileChoice
    {
        bool pageGone = false;
        juce::File file;   // none when cancelled

        bool picked() const { return ! pageGone && file != juce::File(); }
    };

    FileChoice chooseFile (int mode, FileKind kind, const juce::String& defaultName);

    virtual void runCommand (int id) = 0;

    // The dialog has already been hidden.
    virtual void answer (int pendingCommand, int buttonId) = 0;

    // The arrangement record (300 bytes; a shorter block reads as zeros past its
    // end) and the title of the selected entry, for the preview.
    virtual juce::MemoryBlock selectedRecord() const = 0;
    virtual juce::String selectedTitle() const = 0;

private:
    bool applies (Shown shown) const;

    ArrangementList* rows = nullptr;
    const std::vector<ButtonPlace> buttonTable;
    const int previewWidth;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ArrangementPage)
};
