/*
 * Checks the effect code table entry by entry: the table is an array of four-byte codes indexed by
 * effect ID. IDs covered by a run hold the run's code, and every other ID holds four blanks.
 */
#include <gtest/gtest.h>

#include "objects/FxEffectCodeTable.h"

// The codes and the IDs that carry them, as the instrument numbers its effects.
TEST (EffectCodeTable, HoldsACodeForEachEffectThatHasOneAndBlanksElsewhere)
{
    struct Run { const char* code; int first, last; };
    const Run runs[] =
    {
        { "Rvrb", 1, 2 }, { "Rvrb", 4, 15 }, { "GRvb", 3, 3 }, { "RvCm", 50, 52 }, { "RvCm", 56, 56 },
        { "Vocl", 53, 55 }, { "Lvrb", 100, 103 }, { "GLvb", 104, 104 }, { "DlyR", 105, 106 },
        { "Dly ", 150, 156 }, { "Dly ", 170, 174 }, { "Dly ", 190, 192 }, { "Chor", 200, 203 },
        { "Flng", 225, 227 }, { "Phsr", 250, 251 }, { "Phsr", 253, 259 }, { "Trem", 270, 272 },
        { "Pan ", 275, 278 }, { "Ster", 280, 282 }, { "Filt", 284, 284 }, { "Filt", 360, 368 },
        { "Guit", 285, 285 }, { "Guit", 310, 316 }, { "Guit", 327, 327 }, { "HX7 ", 290, 296 },
        { "Roto", 297, 297 }, { "HX7a", 298, 298 }, { "HX7a", 580, 580 }, { "HX7b", 299, 299 },
        { "Dist", 300, 305 }, { "Dist", 323, 323 }, { "Shpr", 306, 307 }, { "QntA", 308, 308 },
        { "QntF", 309, 309 }, { "DstC", 317, 317 }, { "DstC", 319, 319 }, { "DstF", 318, 318 },
        { "DstF", 320, 320 }, { "FShp", 321, 321 }, { "ShpR", 322, 322 }, { "Cmpr", 330, 337 },
        { "Cmpr", 345, 345 }, { "Cmpr", 347, 348 }, { "Expd", 340, 340 }, { "Expd", 374, 375 },
        { "CmpX", 341, 342 }, { "Gate", 343, 344 }, { "EQ  ", 350, 354 }, { "Enhc", 370, 371 },
        { "Stim", 372, 373 }, { "RMod", 380, 380 }, { "Pchr", 381, 382 }, { "PchR", 383, 383 },
        { "FPch", 384, 384 }, { "Freq", 385, 386 }, { "PLFO", 387, 387 }, { "Mod ", 388, 389 },
        { "Kaos", 390, 390 }, { "Snth", 392, 396 }, { "CDly", 400, 402 }, { "CDly", 405, 407 },
        { "CDly", 420, 422 }, { "CDly", 425, 427 }, { "CDRv", 403, 403 }, { "CDRv", 408, 408 },
        { "CDRv", 423, 423 }, { "CDRv", 428, 428 }, { "CRvb", 404, 404 }, { "PchC", 409, 412 },
        { "PchC", 429, 430 }, { "FDly", 450, 452 }, { "FDly", 455, 457 }, { "FDly", 470, 472 },
        { "FDly", 475, 477 }, { "FDRv", 453, 453 }, { "FDRv", 458, 458 }, { "FDRv", 473, 473 },
        { "FDRv", 478, 478 }, { "FRvb", 454, 454 }, { "PchF", 459, 461 }, { "PchF", 479, 480 },
        { "Util", 498, 499 }, { "TDst", 500, 502 }, { "Reso", 600, 600 },
    };

    // Each entry starts as four blanks, and the runs overwrite the IDs they cover, first to last
    // inclusive.
    std::vector<juce::String> expected ((size_t) FxEffectCodeTable::entryCount, "    ");

    for (auto& run : runs)
        for (int id = run.first; id <= run.last; ++id)
            expected[(size_t) id] = run.code;

    const auto table = FxEffectCodeTable::bytes();
    // 6004 bytes hold 1501 four-byte entries.
    ASSERT_EQ (table.getSize(), 6004u);

    int coded = 0;

    for (int id = 0; id < FxEffectCodeTable::entryCount; ++id)
    {
        // ID n's code sits at bytes 4n to 4n+3; for ID 3 that is bytes 12 to 15.
        const juce::String code (static_cast<const char*> (table.getData()) + 4 * id, 4);
        EXPECT_EQ (code, expected[(size_t) id]) << id;
        coded += code != "    " ? 1 : 0;
    }

    // The total of non-blank entries, 211, also catches a code written twice into the same ID
    // range.
    EXPECT_EQ (coded, 211);
}
