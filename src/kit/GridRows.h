#pragma once

#include <juce_core/juce_core.h>

class BankStore;

// Which slots of a store a list grid lists (the fill mode), and its argument
// for the block mode.
enum GridFillMode
{
    gridEverySlot = 0,    // 1 .. slot limit, empty or not
    gridBlock     = 1,    // by block argument below
    gridCategory  = 2,    // objects of the argument's category, from slot 0
    gridNothing   = 3,
    gridFilled    = 4     // the non-empty slots 1 .. slot limit
};

enum GridBlock
{
    gridLowerBlock      = 0,     // the non-empty slots 0 .. 4095
    gridUpperBlock      = 1,     // the non-empty slots 4096 .. slot limit
    gridEveryUpperSlot  = 100    // every slot 4096 .. slot limit
};

// The object IDs a grid lists for a fill request, ascending, read in one look
// at the store. Any other mode or block argument, or no store, lists nothing.
juce::Array<int> gridRows (const BankStore* store, int mode, int arg);

// An object ID as the grid shows it: at least four digits, zero-padded.
juce::String formatObjectId (int id);
