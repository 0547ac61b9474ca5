// The library manager window's content at 900 x 620, as the editor opens it:
// the PRESET BANK tab first, then the LIBRARY tab with its second row picked
// and previewed, and with CLEAR ALL's "Save changes?" over the page.

#include "SheetRegistry.h"
#include "SnapshotSheet.h"
#include "arrangements/Lib_Manager_Comp.h"
#include "core/VelmarAudioProcessor.h"
#include "support/MouseDriver.h"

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
    }
}

static const SheetRegistration libraryManager ("library-manager", drawLibraryManager);
