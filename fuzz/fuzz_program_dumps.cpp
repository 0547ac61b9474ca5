// Arbitrary bytes as a program of the bank, whole in one slot and cut short in
// the next: its control label block and the three dumps that send it. No read
// may leave the bank image, every length header equals the data behind it and
// the header dump is whole.
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"

#include "objects/BankImageFormat.h"
#include "objects/ObjectTypeCode.h"
#include "objects/ProgramDumps.h"
#include "objects/ZT5Class.h"

namespace
{
    void require (bool holds)
    {
        if (! holds)
            std::abort();
    }

    // Empty, or the length header and as many bytes behind it.
    void requireHeaderMatches (const juce::MemoryBlock& data)
    {
        if (data.isEmpty())
            return;

        require (data.getSize() >= ProgramDumps::lengthHeaderSize);
        require (ObjectBytes::of (data).be32 (0) == data.getSize() - ProgramDumps::lengthHeaderSize);
    }
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    prepareFuzzingEnvironment();

    const auto& markers = *BankImageFormat::markersFor (ObjectTypeCode::program);
    juce::MemoryBlock image;
    BankImageFormat::appendSlot (image, markers, 1, data, size);
    BankImageFormat::appendSlot (image, markers, 2, data, size / 2);

    // A container for each input: a component must be gone before the framework shuts down.
    ZT5Class objects;
    auto& store = objects.programBank->bankStore;
    store.loadBankImage (ObjectTypeCode::program, std::move (image), 2);

    for (const int slot : { 0, 1, 2, 3 })
    {
        juce::MemoryBlock block;
        objects.programBytes (slot, block);
        const auto dumps = ProgramDumps::ofSlot (store, slot);

        requireHeaderMatches (dumps[0].data);
        requireHeaderMatches (dumps[1].data);
        require (dumps[2].data.isEmpty() || dumps[2].data.getSize() == (size_t) ProgramDumps::headerDumpSize);

        require (ProgramDumps::withLengthHeader (block) == dumps[0].data || (block.isEmpty() && dumps[0].data.isEmpty()));
    }

    return 0;
}
