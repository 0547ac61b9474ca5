// The MULTI page as a musician meets it: the factory setups listed, the first
// selected, its four zones in the table as the instrument's edit dumps leave
// them, split and layered, the third muted.

#include "SheetRegistry.h"
#include "SnapshotSheet.h"
#include "core/VelmarAudioProcessor.h"
#include "pages/StpSelClass.h"

namespace
{
    constexpr int chosenSetup = 1;
    // Byte offsets into a zone's image, used to write the status and the key range of each zone.
    constexpr int statusByte = 2, lowKeyByte = 18, highKeyByte = 19;

    struct Zone { int status, lowKey, highKey; };
    // Ranges 0-47 and 48-127 make the split, 36-60 and 60-96 lie across it; status 1 on the third
    // zone, 2 on the others, gives the muted zone that the label names.
    constexpr Zone zones[] { { 2, 0, 47 }, { 2, 48, 127 }, { 1, 36, 60 }, { 2, 60, 96 } };

    void drawSetupPage (SnapshotSheet& sheet)
    {
        auto& controller = sheet.processor.controller;
        auto& multi = *controller.objects.multi;

        StpSelClass page (&controller);
        page.setupList->objectType = 114;
        page.setupList->fill (4, 0);
        page.setupList->selectId (chosenSetup, false);
        page.setupList->events.clear();
        page.showAt (0, 0, 996, 646);

        // The setup is loaded into the multi first; the zone bytes are then overwritten under the
        // multi's editLock before showSetup reads them.
        controller.objects.setupBank->loadSetupIntoMulti (chosenSetup, multi);
        {
            const juce::ScopedLock guard (multi.editLock);

            for (int i = 0; i < 4; ++i)
            {
                auto& image = multi.zones[i]->image;
                image[statusByte] = (char) zones[i].status;
                image[lowKeyByte] = (char) zones[i].lowKey;
                image[highKeyByte] = (char) zones[i].highKey;
            }
        }

        page.showSetup (chosenSetup);

        sheet.section ("Setup page (MULTI)");
        sheet.add ("996 x 646: factory setup 1 with zones 0-47, 48-127, 36-60 (muted) and 60-96", page);
        sheet.add ("the zone table, close up", *page.zones, 2);

        // The same page is laid out again, 1201 wide, for a second cell.
        page.showAt (0, 0, 1201, 646);
        sheet.add ("1201 wide: the frame stays centred", page);

        // The setup is loaded again, so the multi's zones are back to the bank's setup 1 for the
        // sheets that follow.
        controller.objects.setupBank->loadSetupIntoMulti (chosenSetup, multi);
    }
}

static const SheetRegistration registration ("setup-page", drawSetupPage);
