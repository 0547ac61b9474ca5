#pragma once

#include "objects/ObjMultiClass.h"
#include "objects/ObjectStores.h"

// The setup store (type 155), loaded from the setup bank data file or the
// factory bank.
class ObjSetupBankClass : public ObjectTypeStore
{
public:
    // The setup of that slot becomes the setup in edit: its whole object, its
    // common block (the first 462 bytes, zeros past the object's end) and the
    // zones it walks to. Zones past the setup's zone count keep their images.
    // An empty slot empties the image and zeroes the common block.
    void loadSetupIntoMulti (int slot, ObjMultiClass& multi) const;
};
