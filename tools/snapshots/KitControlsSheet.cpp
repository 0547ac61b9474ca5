// The kit's controls in their styles and states.

#include "SheetRegistry.h"
#include "SnapshotSheet.h"
#include "kit/StsBut.h"

namespace
{
    void addButtons (SnapshotSheet& sheet)
    {
        sheet.section ("Push button");

        StsBut off ("PLAY", 1, false, 20, 12.0f);
        off.place ({ 0, 0, 80, 30 });
        sheet.add ("off", off);

        StsBut on ("PLAY", 2, false, 20, 12.0f);
        on.place ({ 0, 0, 80, 30 });
        on.setOn (true);
        sheet.add ("on", on);
    }

    void drawKitControls (SnapshotSheet& sheet)
    {
        addButtons (sheet);
    }
}

static const SheetRegistration registration ("kit-controls", drawKitControls);
