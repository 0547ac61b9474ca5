#pragma once

#include <functional>
#include <memory>

#include "arrangements/ChangesInNoFile.h"
#include "arrangements/DefaultLibrary.h"
#include "arrangements/KeptListSearch.h"
#include "arrangements/KeptListsWrite.h"
#include "arrangements/LibraryTakeUp.h"
#include "arrangements/StsFile.h"
#include "arrangements/UnwrittenChanges.h"

// In the flow: keeps the library page's list (StsFile) in the default library
// file. As the page opens, it reads the file, or continues the list of a page
// that closed here unsaved, and takes up what pages kept (LibraryTakeUp),
// those found later too (KeptListSearch). After each change of the list it
// writes it under the writer lock, merged with what other writers wrote
// (DefaultLibrary), and keeps at once what could not be written, held off by
// another writer too (UnwrittenChanges).
// As the page goes, it writes once more, waiting as long as a writer may, and
// leaves what it still could not write for the next page (ClosedLibraryPages).
// Each step gives what the page is to tell of it (LibraryMessages), or nothing.
class LibraryKeeper
{
public:
    // `foundLater` is called on the message thread when lists kept at the
    // library's places were found after the opening.
    LibraryKeeper (StsFile& list, std::function<void()> foundLater);
    ~LibraryKeeper();

    // Reads the file into the list, or continues a closed page's, and takes
    // up what was kept; writes the list where that changed it.
    juce::String open();

    // Writes the list, waiting this long for another writer.
    juce::String save (int waitMilliseconds = WriterLock::shortWaitMilliseconds);

    // The list holds changes the file does not hold yet.
    bool isUnsaved() const noexcept { return unsaved; }

    // How many of them no list kept at the library's places holds either.
    int changesInNoFile() const noexcept { return unsaved && kept.where == UnwrittenChanges::Where::nowhere ? kept.changes : 0; }

    // The last write was held off by another writer all the wait: it is to
    // be tried again (tryAgain), and after enough tries the user told.
    bool waitsForAnotherWriter() const noexcept { return heldOff; }
    juce::String tryAgain();

    // How often a write held off is tried again, and how many tries pass
    // before the user is told: together, the wait of a writer off the
    // message thread.
    static constexpr int retryMilliseconds = 100;
    static constexpr int retriesBeforeTold = WriterLock::standardWaitMilliseconds / retryMilliseconds;

    // Lists found after the opening wait to be taken up (takeUpFoundLater),
    // or are still being looked for.
    bool hasFoundLater() const noexcept { return foundLaterLists.has_value(); }
    bool isLookingForKeptLists() const noexcept { return hasFoundLater() || (search != nullptr && search->isStillLooking()); }
    juce::String takeUpFoundLater();

    // What the page does to its list as a whole, which the file's ledger
    // backs up for (DefaultLibrary), and whether a file is the library.
    void listReplaced() { file.listReplaced(); }
    void listEmptied() { file.listEmptied (list.library); }
    bool isTheLibrary (const juce::File& other) const { return file.isThisFile (other); }

private:
    // Looks for the lists kept at the library's places: those found at once,
    // and those found later, handed to the page as they are found.
    void lookForLists();

    // The one write of the page's list, whether the page goes on or goes:
    // the file takes it, or what it did not take is kept at once.
    DefaultLibrary::Written writeOrKeep (int waitMilliseconds);

    // Takes up the lists found, a few at a time: their changes made in the
    // list, the list written where they changed it or where one was taken;
    // what to tell, of those and of the lists of pages that closed here,
    // which the page continued.
    juce::String takeUp (KeptList::Found found, const juce::String& toldOfTheOpening, bool writeAnyway, int listsContinued = 0);

    // What the opening tells of the library's read.
    juce::String toldOfTheRead (bool continued, LibraryRead read);

    bool writeLeftHalfDone() const;

    // The kept lists whose changes the list holds: those taken up, and its own.
    std::vector<KeptListClaim*> listsGoing() const;

    // Lists the page is to take up once it may (as those found later).
    void takeUpLater (std::vector<ReachedFile> lists);

    // Where the changes the file did not take were kept last, or how many are
    // not saved and why, where that is not why the file did not take them;
    // told, so that the user hears when they are in the file.
    juce::String whereKept (FileProblem whyNotWritten);

    // Files at kept lists' names that held no list, told once the search for
    // lists ended: what was found before is added up.
    juce::String toldOfFilesThatHoldNoList (const LibraryTakeUp::Taken& found);

    // Why the write did not save the list, as the user is told.
    juce::String whyNotSaved (const DefaultLibrary::Written& written);

    // What a write tells, unless it failed and tells what the last failure told.
    juce::String toldOnce (const juce::String& told, bool written);

    // The earlier library kept as these backups, as the user is told of them.
    juce::String toldOfBackups (const juce::Array<juce::File>& backups) const;

    // A file the plug-in keeps beside the library, as the user is told of it.
    juce::String nameBesideLibrary (const juce::File& file) const;

    juce::String libraryName() const { return list.libraryFile.getFileName(); }

    StsFile& list;
    std::shared_ptr<HeldLibrary> held;
    DefaultLibrary file;
    LibraryTakeUp taken;
    UnwrittenChanges unwritten;
    std::unique_ptr<KeptListSearch> search;
    std::optional<std::vector<ReachedFile>> foundLaterLists;
    std::function<void()> foundLater;
    UnwrittenChanges::KeptAt kept;
    LibraryTakeUp::Taken holdingNoList;
    juce::String toldOfTheLastFailure;

    bool unsaved = false, heldOff = false, toldOfTheFolderMoved = false;

    // The page could not read the library as it opened: the lists other pages
    // kept wait for the first write that reads it, and are taken up then.
    bool listsWaitForTheLibrary = false;

    // What the user was last told of changes the file could not take: that
    // they are kept until it can, or how many are not saved. Once the file
    // takes them, the user is told so.
    enum class ToldUnsaved { nothing, kept, notSaved };
    ToldUnsaved toldUnsaved = ToldUnsaved::nothing;
    int retries = 0;

    const ChangesInNoFile::Counted counted { [this] { return changesInNoFile(); } };

    JUCE_DECLARE_NON_COPYABLE (LibraryKeeper)
};
