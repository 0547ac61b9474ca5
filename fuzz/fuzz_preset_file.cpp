// The preset reader over any file content: it copies a whole arrangement
// record into its slot or leaves the bank as it was.
#include "FuzzSupport.h"
#include "arrangements/FxpFile.h"
#include "core/BuiltInPresets.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static const auto original = defaultArrangementBank();
    constexpr int slot = 63;

    const auto file = blockOf (data, size);
    auto records = original;

    if (! FxpFile::readIntoRecord (file, records, slot))
    {
        if (records != original)
            __builtin_trap();

        return 0;
    }

    // The record came from the file, after a marker within reach; the others stayed.
    const auto* record = static_cast<const char*> (records.getData()) + slot * 300;
    const auto* found = std::search (file.begin(), file.end(), record, record + 300);

    if (found == file.end() || memcmp (records.getData(), original.getData(), slot * 300) != 0)
        __builtin_trap();

    return 0;
}
