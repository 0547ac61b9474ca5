// Arbitrary bytes as the program in a channel's edit buffer and as the three
// FX chains it plays through: the channel's edit data derived from them, and
// every cell the virtual parameter table page shows of them.
#include <cstdint>

#include "FuzzSupport.h"
#include "core/MidiCntrState.h"
#include "pages/VptCells.h"

namespace
{
    constexpr int firstChainSlot = 5000;   // empty in the factory bank
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    prepareFuzzingEnvironment();
    static MidiCntrState controller;

    const auto bytes = blockOf (data, size);
    auto& chains = controller.objects.fxChains->bankStore;
    chains.replaceSlot (firstChainSlot, bytes, nullptr, 0);
    chains.replaceSlot (firstChainSlot + 1, blockOf (data, size / 2), nullptr, 0);
    chains.replaceSlot (firstChainSlot + 2, blockOf (data + size / 2, size - size / 2), nullptr, 0);

    auto& buffer = *controller.objects.editBuffers[0];
    const juce::ScopedLock guard (buffer.editLock);
    buffer.image.replaceAll (bytes.getData(), bytes.getSize());
    controller.applyChannelProgramParameters (0, firstChainSlot, firstChainSlot + 1, firstChainSlot + 2);

    const int tableRows = buffer.entryTable->vptCount;

    for (int row = -1; row <= tableRows; ++row)
        buffer.nameForEntry (row);

    vptCountsOf (ObjectBytes::of (buffer.image));

    for (int row = 0; row < 39; ++row)
        for (int column = 0; column < vptColumnCount; ++column)
            getCellText (&controller, 0, row, column);

    return 0;
}
