#pragma once

#include <array>

class ObjMultiClass;

// What the key-zone table shows of the setup in edit, copied in one look.
struct SetupZones
{
    static constexpr int rowCount = 16;

    struct Zone
    {
        int status = 0;     // 1 muted, 2 active, as stored
        int program = 0;
        int lowKey = 0, highKey = 0;
    };

    int count = 0;          // as stored; the table shows at most 16
    std::array<Zone, rowCount> zones {};
};

// Locates the zones of the setup in edit and copies their count, statuses,
// programs and key ranges, all under its editLock, so the copy is one setup
// even while the instrument's edit dumps arrive on another thread. Bytes a
// zone does not hold read as 0, and so does the program of a zone whose
// program block was not found.
SetupZones readSetupZones (ObjMultiClass& setupInEdit);
