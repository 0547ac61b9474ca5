#pragma once

#include "arrangements/ArrangementPage.h"
#include "arrangements/ChangesInNoFile.h"
#include "arrangements/LibraryKeeper.h"
#include "arrangements/StsFile.h"

// The LIBRARY page: a library of any number of named arrangements in a list,
// the selected one previewed, and its commands: load and save library files,
// clear the list, add the current arrangement under a name, rename, delete,
// and apply an entry (which makes it the live state and sends it). The page
// shows the list, runs the commands and asks the questions; its list is kept
// in the default library file (LibraryKeeper), which opens it and writes it
// after each change the user makes, after a LOAD and on a SAVE onto it, and
// once more as the page goes. The page tells the user what came of each.
//
// While another writer holds the file, the page does not wait on the user's
// time: its changes wait in its waiting file at once, it tries again on its
// timer and tells the user only once the write has waited as long as a
// writer may.
class LibClass : public ArrangementPage,
                 public juce::Timer
{
public:
    enum Command : int
    {
        rename     = 1203,
        remove     = 1204,
        clearAll   = 1205,
        apply      = 1206,
        addCurrent = 1207,
        save       = 1209,
        load       = 1211
    };

    LibClass (VelmarAudioProcessor&, const juce::File& defaultFile);
    ~LibClass() override;

    void askConfirm (const juce::String& prompt, const juce::String& cancelCaption,
                     const juce::String& okCaption, const juce::String& noCaption, int pendingCommand);

    // An entry is shown selected: its row is highlighted. DELETE, RENAME and
    // APPLY act on it alone, and show only then.
    bool selectedEntryShown() const;
    bool selectionShown() const override { return selectedEntryShown(); }

    // Tries again a write that another writer held off, once no question is on view.
    void timerCallback() override;

    static constexpr int previewWidth = 280;

    std::unique_ptr<StsFile> list;

protected:
    void runCommand (int id) override;
    void answer (int pendingCommand, int buttonId) override;
    juce::MemoryBlock selectedRecord() const override;
    juce::String selectedTitle() const override;

private:
    // Each is told with what the command told before it, if anything.
    void openLoadChooser (const juce::String& toldBefore = {});
    void clearEntries (const juce::String& toldBefore = {});

    // Asks for an entry's name, proposing `text`, with CANCEL and OK.
    void askEntryName (const juce::String& prompt, const juce::String& text, int pendingCommand);

    // The name of the selected entry, or what stands for it in a question.
    juce::String selectedLabel() const;

    // The list changed: written to the default file, the selection following
    // its entry through another instance's changes. What the user is to be
    // told of it, or nothing.
    juce::String writeList (int waitMilliseconds = WriterLock::shortWaitMilliseconds);

    // The timer runs while the keeper has a write to try again.
    void followTheKeeper();

    // Asked before the program ends: a write that failed is tried once more,
    // waiting as long as a writer may, and what came of it told.
    void saveBeforeTheEnd();

    // The messages that are not empty, in one dialog; none, no dialog.
    void tellAll (juce::StringArray messages);

    // Saves through the chooser, then, only when a file was written and the
    // page is still there, goes on as asked with what is to be told of the save.
    void saveThen (const std::function<void (const juce::String& told)>& next);

    void deleteSelection();
    void renameSelection (const juce::String& typed);
    void addCurrentArrangement (const juce::String& typed);

    LibraryKeeper keeper;
    const ChangesInNoFile::Counted counted { [this] { return keeper.changesInNoFile(); }, [this] { saveBeforeTheEnd(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibClass)
};
