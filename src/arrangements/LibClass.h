#pragma once

#include "arrangements/ArrangementPage.h"
#include "arrangements/DefaultLibrary.h"
#include "arrangements/StsFile.h"

// The LIBRARY page: a library of any number of named arrangements in a list,
// the selected one previewed, and its commands: load and save library files,
// clear the list, add the current arrangement under a name, rename, delete,
// and apply an entry (which makes it the live state and sends it). The page
// opens with the default library file, or the built-in library when there is
// none, and writes the list back to that file after each change the user
// makes to it and after a LOAD (once more when it goes, if that failed),
// telling the user when a write fails, a file could not be read whole, or the
// earlier library was kept aside.
class LibClass : public ArrangementPage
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

    bool selectedEntryExists() const;

    static constexpr int previewWidth = 280;

    std::unique_ptr<StsFile> list;

protected:
    void runCommand (int id) override;
    void answer (int pendingCommand, int buttonId) override;
    juce::MemoryBlock selectedRecord() const override;
    juce::String selectedTitle() const override;

private:
    void openLoadChooser();
    void clearEntries();

    // The list changed: written to the default file. What the user is to be
    // told of it (a backup made, a failed write), or nothing.
    juce::String keepInDefaultFile();

    // What the user is to be told of a file read, or nothing when all was well.
    static juce::String readProblem (const juce::File& file, LibraryRead read);
    void tellIfAny (const juce::String& message);

    // Saves through the chooser, then, only when a file was written and the
    // page is still there, goes on as asked.
    void saveThen (const std::function<void()>& next);

    void deleteSelection();
    void renameSelection (const juce::String& typed);
    void addCurrentArrangement (const juce::String& typed);

    DefaultLibrary defaultLibrary;

    // A change of the list that the default file does not hold yet.
    bool unsaved = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibClass)
};
