#pragma once

#include <memory>

#include "arrangements/DefaultLibrary.h"
#include "arrangements/StsFile.h"
#include "arrangements/WaitingFile.h"

// In the flow: keeps the library page's list (StsFile) in the default library
// file. As the page opens, it reads the file; where changes wait for a write
// (WaitingChanges) and the file was read whole, it writes at once, which
// takes them up. After each change of the list it writes it under the writer
// lock, merged with what other writers wrote (DefaultLibrary); what the file
// did not take, held off by another writer too, waits in the page and in the
// page's own waiting file (WaitingFile). As the page goes, it writes once
// more, waiting as long as a writer may; what it still could not write stays
// in its waiting file, or, where none could be kept, with what closed pages
// left (ClosedLibraryPages). Each step gives what the page is to tell of it
// (LibraryMessages), or nothing.
class LibraryKeeper
{
public:
    explicit LibraryKeeper (StsFile& list);
    ~LibraryKeeper();

    // Reads the file into the list; writes the list where that changed it,
    // or where changes wait that the write takes up.
    juce::String open();

    // Writes the list, waiting this long for another writer.
    juce::String save (int waitMilliseconds = WriterLock::shortWaitMilliseconds);

    // The list holds changes the file does not hold yet.
    bool isUnsaved() const noexcept { return unsaved; }

    // Why the last write did not save the list, as the user is told of it
    // (the last failure is told once: this tells it again).
    juce::String whyUnsaved() const;

    // How many of the list's changes no file holds: neither the library, nor
    // a waiting file, nor a file the list was saved to elsewhere.
    int changesInNoFile() const;

    // The last write was held off by another writer all the wait: it is to
    // be tried again (tryAgain), and after enough tries the user told.
    bool waitsForAnotherWriter() const noexcept { return heldOff; }
    juce::String tryAgain();

    // How often a write held off is tried again, and how many tries pass
    // before the user is told: together, the wait of a writer off the
    // message thread.
    static constexpr int retryMilliseconds = 100;
    static constexpr int retriesBeforeTold = WriterLock::standardWaitMilliseconds / retryMilliseconds;

    // The library could not be read as the page opened, nor by a write since:
    // the page does not show its entries.
    bool showsNoEntriesOfTheLibrary() const noexcept { return libraryUnread; }

    // What the page does to its list as a whole, which the file's ledger
    // backs up for (DefaultLibrary), and whether a file is the library.
    void listReplaced() { file.listReplaced(); }
    void listEmptied() { file.listEmptied (list.library); }
    bool isTheLibrary (const juce::File& other) const { return file.isThisFile (other); }

    // The list as it stands was saved to a file elsewhere, which holds it.
    void listSavedElsewhere() { savedElsewhere = list.library.image(); }

private:
    // The one write of the page's list, whether the page goes on or goes:
    // the file takes it, or what it did not take waits at once.
    DefaultLibrary::Written writeOrKeep (int waitMilliseconds);

    // What the opening tells of the library's read.
    juce::String toldOfTheRead (LibraryRead read, const ReachedFile& reached);

    // Where the changes the file did not take wait, or how many are not
    // saved and why, where that is not why the file did not take them;
    // told, so that the user hears when they are in the file.
    juce::String whereKept (FileProblem whyNotWritten);

    // What a write tells of the changes that waited, of the files of them it
    // met, and of what it backed up.
    juce::String toldOfWhatWaited (const DefaultLibrary::Written& written);
    juce::String toldOfBackups (const DefaultLibrary::Written& written) const;

    // Why the write did not save the list, as the user is told.
    juce::String whyNotSaved (const DefaultLibrary::Written& written);

    // What the user is told once of the folder the page holds.
    juce::String toldOfTheFolder();

    // What a write tells, unless it failed and tells what the last failure told.
    juce::String toldOnce (const juce::String& told, bool written);

    // A file the plug-in keeps beside the library or in the user's own
    // folder, as the user is told of it.
    juce::String nameOf (const juce::File& file) const;

    juce::String libraryName() const { return list.libraryFile.getFileName(); }

    StsFile& list;
    std::shared_ptr<HeldLibrary> held;
    DefaultLibrary file;
    WaitingFile waiting;
    WaitingFile::Kept kept;
    int changesKept = 0;
    juce::MemoryBlock savedElsewhere;
    juce::String toldOfTheLastFailure;

    bool unsaved = false, heldOff = false, libraryUnread = false, toldOfTheFolderMoved = false;

    // What the user was last told of changes the file could not take: that
    // they wait until it can, or how many are not saved. Once the file
    // takes them, the user is told so.
    enum class ToldUnsaved { nothing, waiting, notSaved };
    ToldUnsaved toldUnsaved = ToldUnsaved::nothing;
    int retries = 0;

    JUCE_DECLARE_NON_COPYABLE (LibraryKeeper)
};
