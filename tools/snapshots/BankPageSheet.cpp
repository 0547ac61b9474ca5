// The PRESET BANK page as the library manager window shows it (900 x 528):
// the second row picked and previewed, and the rename dialog over it.

#include "SheetRegistry.h"
#include "SnapshotSheet.h"
#include "arrangements/Plugin_Bank.h"
#include "core/VelmarAudioProcessor.h"
#include "support/MouseDriver.h"

namespace
{
    constexpr int pageWidth = 900, pageHeight = 528;

    std::unique_ptr<Plugin_Bank> pageWithSecondRowPicked (VelmarAudioProcessor& processor)
    {
        auto page = std::make_unique<Plugin_Bank> (processor);
        page->setBounds (0, 0, pageWidth, pageHeight);
        page->setVisible (true);

        MouseDriver (*page->list).click (100, page->list->rowHeight + 10);
        page->list->dispatchPendingMessages();
        return page;
    }

    void drawBankPage (SnapshotSheet& sheet)
    {
        auto page = pageWithSecondRowPicked (sheet.processor);
        sheet.section ("The bank page: row 2 picked and previewed");
        sheet.add ("900 x 528", *page);

        page->libButClicked (page->button (Plugin_Bank::rename), Plugin_Bank::rename);
        sheet.section ("RENAME asks for the new name");
        sheet.add ("900 x 528", *page);
    }
}

static const SheetRegistration bankPage ("bank-page", drawBankPage);
