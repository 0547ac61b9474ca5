#pragma once

#include "arrangements/ArrangementPage.h"
#include "arrangements/DefaultLibrary.h"
#include "arrangements/StsFile.h"
#include "arrangements/UnsavedLibraries.h"
#include "arrangements/UnsavedListClaim.h"

// The LIBRARY page: a library of any number of named arrangements in a list,
// the selected one previewed, and its commands: load and save library files,
// clear the list, add the current arrangement under a name, rename, delete,
// and apply an entry (which makes it the live state and sends it). The page
// opens with the default library file, or the built-in library when there is
// none, and writes the list back to that file after each change the user
// makes to it, after a LOAD and on a SAVE onto it (once more when it goes, if
// that failed), telling the user when a write fails, a file could not be read
// whole, or the earlier library was kept aside.
//
// While another writer holds the file, the page does not wait on the user's
// time: it tries again on its timer and tells the user only once the write
// has waited as long as a writer may. What the file could not take when the
// page goes is kept beside it as the page's changes (UnsavedLibraries); the
// next page makes them in its list and tells, once it tried the write,
// whether the file holds them now; while another page holds the user's own,
// it tells that they wait. A file the user's rights do not let it read is
// left as it is, and the user told at once: the page keeps its changes for
// its next write, and beside the file if it goes first.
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

    // Tries again a write that another writer held off.
    void timerCallback() override;

    static constexpr int previewWidth = 280;

    // How often a write held off is tried again, and how many tries pass
    // before the user is told: together, the wait of a writer off the
    // message thread.
    static constexpr int retryMilliseconds = 100;
    static constexpr int retriesBeforeTold = WriterLock::standardWaitMilliseconds / retryMilliseconds;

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
    // told of it (a backup made, a failed write), or nothing. A write that
    // another writer held off all the wait is tried again later, untold.
    juce::String keepInDefaultFile (int waitMilliseconds = WriterLock::shortWaitMilliseconds);

    struct OthersTaken
    {
        int changedTheList = 0;      // lists whose changes the list did not hold yet
        juce::String unreadableText; // what is to be told of those that could not be read whole
    };

    // Takes up the lists that closed pages kept beside the default file, claimed.
    OthersTaken takeUpUnsavedLists (std::vector<std::unique_ptr<UnsavedListClaim>> claims);

    // What is to be told of lists taken up that changed the list, once the
    // list's write was tried.
    juce::String takenUpText (int lists) const;

    // Whether the list lacks any of these changes.
    bool stillMissing (const std::vector<UnsavedLibraries::Changes>& changes) const;

    // The file holds the list: the lists kept beside it that the list took up go.
    void dropUnsavedListsTaken();

    juce::String keptAsideText (const juce::Array<juce::File>& backups) const;

    // A file the plug-in keeps beside the library, as the user is told of it.
    juce::String nameBesideLibrary (const juce::File& file) const;

    // The messages that are not empty, in one dialog; none, no dialog.
    void tellAll (juce::StringArray messages);

    // Saves through the chooser, then, only when a file was written and the
    // page is still there, goes on as asked with what is to be told of the save.
    void saveThen (const std::function<void (const juce::String& told)>& next);

    void deleteSelection();
    void renameSelection (const juce::String& typed);
    void addCurrentArrangement (const juce::String& typed);

    DefaultLibrary defaultLibrary;

    // A change of the list that the default file does not hold yet.
    bool unsaved = false;

    // Tries of a held-off write made on the timer since it was held off.
    int retries = 0;

    // Lists kept beside the default file whose changes the list holds,
    // claimed: they go once the file holds the list.
    std::vector<std::unique_ptr<UnsavedListClaim>> unsavedListsTaken;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibClass)
};
