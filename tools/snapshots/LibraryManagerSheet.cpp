// The library manager window's content at 900 x 620, as the editor opens it:
// the PRESET BANK tab first, then the LIBRARY tab with its second row picked
// and previewed, with CLEAR ALL's "Save changes?" over the page, with the
// message that tells of a default library file cut short and names its
// backup, with the one that tells of a failed write, and with the one that
// names the backup of the library the default file held.

#include "SheetRegistry.h"
#include "SnapshotSheet.h"
#include "arrangements/Lib_Manager_Comp.h"
#include "arrangements/LibraryFile.h"
#include "core/FileContent.h"
#include "core/VelmarAudioProcessor.h"
#include "support/MouseDriver.h"
#include "support/ScopedFileSizeLimit.h"

namespace
{
    void drawLibraryManager (SnapshotSheet& sheet)
    {
        Lib_Manager_Comp content (sheet.processor);
        content.setSize (Lib_Manager_Comp::openWidth, Lib_Manager_Comp::openHeight);
        content.setVisible (true);

        sheet.section ("The library manager as it opens: the PRESET BANK tab");
        sheet.add ("900 x 620", content);

        content.showLibraryPage();
        auto& page = *content.libraryPage;
        MouseDriver (*page.list).click (100, page.list->rowHeight + 10);
        page.list->dispatchPendingMessages();
        sheet.section ("The LIBRARY tab: row 2 picked and previewed");
        sheet.add ("900 x 620", content);

        page.libButClicked (page.button (LibClass::clearAll), LibClass::clearAll);
        sheet.section ("CLEAR ALL asks \"Save changes?\"");
        sheet.add ("900 x 620", content);

        MouseDriver (page.dialog->cancelButton).press (5, 5);
        content.showBankPage();
        LibraryFile library;
        library.addEntry ("Kept", juce::MemoryBlock (327, true));
        library.addEntry ("Cut", juce::MemoryBlock (327, true));
        auto cut = library.image();
        cut.setSize (cut.getSize() - 100);
        replaceFileContent (getLibraryFile(), cut);
        content.showLibraryPage();
        sheet.section ("A default library file cut short: the user told over the page and the backup named, its whole entries under it");
        sheet.add ("900 x 620", content);

        // No room on the disk for the list with one entry more.
        auto& reread = *content.libraryPage;
        MouseDriver (reread.dialog->okButton).press (5, 5);
        {
            ScopedFileSizeLimit fullDisk ((rlim_t) cut.getSize());
            reread.libButClicked (reread.button (LibClass::addCurrent), LibClass::addCurrent);
            reread.dialog->textField.setText ("New");
            MouseDriver (reread.dialog->okButton).press (5, 5);
        }
        sheet.section ("Then a full disk: the write told as failed, the new entry kept in the list");
        sheet.add ("900 x 620", content);

        MouseDriver (reread.dialog->okButton).press (5, 5);
        reread.libButClicked (reread.button (LibClass::clearAll), LibClass::clearAll);
        MouseDriver (reread.dialog->noButton).press (5, 5);
        sheet.section ("CLEAR ALL answered NO: the list the default file held is kept aside, and the user told where");
        sheet.add ("900 x 620", content);
    }
}

static const SheetRegistration libraryManager ("library-manager", drawLibraryManager);
