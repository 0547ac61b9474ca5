#pragma once

#include "objects/ObjectStores.h"

// The program store (type 138). The two questions it answers read the slot's
// object in place in the bank image.
class ObjProgramBankClass : public ObjectTypeStore
{
public:
    // The program's 20 name bytes without 0 and 128..255 (trailing blanks kept),
    // or empty when the slot holds no program.
    juce::String programName (int slot) const;

    // Offset of the slot's virtual parameter table inside its object; 254 when
    // the slot holds no program.
    int programLayerInfo (int slot) const;
};
