/*
 * Keeps four byte blocks behind blockLock. copyOfBlock hands out a copy taken under the lock.
 * storeDump replaces one block under the lock, then broadcasts after releasing it.
 */
#include "objects/ObjMasterClass.h"

ObjMasterClass::ObjMasterClass()
{
    // Each block starts as 200 zero bytes, so a read before any dump gets zeros.
    for (auto& block : blocks)
        block.setSize (initialBlockSize, true);
}

juce::MemoryBlock ObjMasterClass::copyOfBlock (int number) const
{
    if (number < 1 || number > blockCount)
        return {};

    const juce::ScopedLock guard (blockLock);
    return blocks[number - 1];
}

void ObjMasterClass::storeDump (int part, const juce::MemoryBlock& unpackedData)
{
    // Maps a part to a block number; the array index is that number minus one.
    static constexpr int blockOfPart[] = { 3, 2, 1, 4 };

    if (! juce::isPositiveAndBelow (part, (int) std::size (blockOfPart)))
        return;

    {
        const juce::ScopedLock guard (blockLock);
        blocks[blockOfPart[part] - 1].replaceAll (unpackedData.getData(), unpackedData.getSize());
    }

    sendChangeMessage();
}
