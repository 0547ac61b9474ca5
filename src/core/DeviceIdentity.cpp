/*
 * Tells identity replies apart by two fixed bytes and looks their family and member codes up in
 * two tables of model names. A reply whose codes match neither table keeps the caller's current
 * name.
 */
#include "core/DeviceIdentity.h"

namespace
{
    const char* const unknownDevice = "Connected - Device Unknown";

    struct Model
    {
        int code;
        const char* name;
    };

    // Older models: family code high 0x40, told apart by the member code high.
    constexpr Model olderModels[] =
    {
        { 10, "BRENNICK ZT5BX" },
        { 11, "BRENNICK VN2" },
        { 15, "BRENNICK ZT5A" },
        { 16, "BRENNICK VN3" },
        { 19, "BRENNICK OLMEN" },
        { 64, "BRENNICK ZT5" },
    };

    struct Family
    {
        int familyLow;
        // Entries not written are value-initialised with a null name, which the lookup skips.
        Model members[3];   // by member code low; unused entries have no name
    };

    constexpr Family families[] =
    {
        { 0x41, { { 3, "ZT6 MX" }, { 1, "BRENNICK DUVAL" } } },
        { 0x42, { { 1, "BRENNICK DUVAL MX" } } },
        { 0x44, { { 3, "BRENNICK VN8" } } },
        { 0x46, { { 3, "BRENNICK ZT6 MX" }, { 2, "BRENNICK R9100" }, { 1, "BRENNICK ZT6" } } },
    };
}

bool DeviceIdentity::isReply (const juce::uint8* message, int size) noexcept
{
    return size >= 4 && message[1] == 0x7E && message[3] == 0x06;
}

juce::String DeviceIdentity::nameFromReply (const juce::uint8* reply, int size, const juce::String& current)
{
    // Shorter replies hold no model codes at all.
    if (size < 7)
        return current;

    // Bytes past the reply's end read as 0, so a 7-byte reply still has its family low code and
    // zeros for the rest.
    const auto byteAt = [reply, size] (int index) { return index < size ? (int) reply[index] : 0; };
    const int familyLow = byteAt (6), familyHigh = byteAt (7), memberLow = byteAt (8), memberHigh = byteAt (9);

    auto name = current;

    if (familyHigh == 0x40)
    {
        name = unknownDevice;

        for (auto& model : olderModels)
            if (model.code == memberHigh)
                name = model.name;
    }

    // Runs after the older-model check and overrides it on a family match: familyLow 0x46 with
    // memberLow 2 gives BRENNICK R9100, while an unlisted member code gives the unknown-device
    // text.
    for (auto& family : families)
    {
        if (family.familyLow != familyLow)
            continue;

        name = unknownDevice;

        for (auto& member : family.members)
            if (member.name != nullptr && member.code == memberLow)
                name = member.name;
    }

    return name;
}
