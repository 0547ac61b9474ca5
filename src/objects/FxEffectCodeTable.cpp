/*
 * Returns a copy of the embedded code table, whose size is checked at build time.
 */
#include "objects/FxEffectCodeTable.h"

#include "BinaryData.h"

juce::MemoryBlock FxEffectCodeTable::bytes()
{
    static_assert (BinaryData::effect_codes_binSize == entryCount * codeLength);
    return { BinaryData::effect_codes_bin, (size_t) BinaryData::effect_codes_binSize };
}
