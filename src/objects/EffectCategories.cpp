/*
 * Tells whether a category list holds a code by matching it against a fixed table of code lists
 * indexed by list number. A code may sit in several lists: "CRvb", for example, is in both Reverb
 * and Chorus. The Echo and Drums lists are empty, so they match no code.
 */
#include "objects/EffectCategories.h"
#include "objects/FxEffectCodeTable.h"

#include <cstring>
#include <initializer_list>

namespace
{
    // There is one entry per list, in list-number order. Each literal has four characters before
    // its terminator, and only those four are compared.
    const std::initializer_list<const char*> codesOfList[EffectCategories::listCount] =
    {
        /* Reverb     */ { "Rvrb", "GRvb", "Lvrb", "RMod", "CRvb", "CDRv", "DlyR", "FRvb", "FDRv", "RvCm" },
        /* Chorus     */ { "Chor", "CRvb", "CDRv", "CDly", "PchC", "Pchr", "DstC" },
        /* Flanger    */ { "Flng", "FRvb", "FDRv", "PchF" },
        /* Phaser     */ { "Phsr", "PLFO" },
        /* Tremolo    */ { "Trem" },
        /* Panner     */ { "Pan ", "Ster" },
        /* Organ      */ { "HX7 ", "HX7a", "HX7b" },
        /* Delay      */ { "Dly ", "FDly", "CDly", "DlyR" },
        /* Echo       */ {},
        /* Distortion */ { "Dist", "Kaos", "DstC" },
        /* Compressor */ { "Cmpr", "CmpX", "RvCm" },
        /* Enhancer   */ { "Enhc" },
        /* Filter     */ { "Filt" },
        /* Drums      */ {},
        /* Pitcher    */ { "Freq", "PchC", "Pchr" },
        /* Guitar     */ { "Guit", "GLvb" },
        /* EQ         */ { "EQ  " },
    };
}

bool EffectCategories::listHoldsCode (int list, const char* code) noexcept
{
    // A list number out of range matches nothing, so the table is never indexed outside its
    // bounds.
    if (list < 0 || list >= listCount)
        return false;

    // This is a linear scan of a few entries. code must have codeLength readable bytes and need
    // not be terminated.
    for (auto* listed : codesOfList[list])
        if (std::memcmp (listed, code, FxEffectCodeTable::codeLength) == 0)
            return true;

    return false;
}
