// The one source of every parameter value's text, for the host and the editor.
#include "objects/ZT5Class.h"
#include "parameters/ParamFormatText.h"
#include "parameters/ValueTextFormat.h"

namespace
{
    constexpr int firstObjectNameCode = 2001;
    constexpr int programInBankCode   = 2102;
    constexpr int arpeggiatorCode     = 2900;

    // The store whose objects a family of name codes (2100, 2200 .. 2900) names.
    const BankStore* storeOfFamily (const ZT5Class& objects, int family)
    {
        switch (family)
        {
            case 21: return &objects.programBank->bankStore;
            case 22: return &objects.fxChains->bankStore;
            case 23: return &objects.songs.bankStore;
            case 24: return &objects.shiftPatterns.bankStore;
            case 25: return &objects.velocityPatterns.bankStore;
            case 26: return &objects.intonations.bankStore;
            case 27: return &objects.keyMaps.bankStore;
            case 28: return &objects.setupBank->bankStore;
            case 29: return &objects.arps.bankStore;
            default: return nullptr;
        }
    }

    // Codes ending in 00 (and the program number within its bank) give the
    // slot number and the name, codes ending in 01 the name alone, every other
    // code the number and a blank.
    juce::String ParamFormatObjectName (const ZT5Class& objects, int format, int value)
    {
        if (value <= 0)
            return "NONE";

        if (format == arpeggiatorCode && value == 1)
            return "Edited Arp";

        const auto numbered = ValueTextFormat::number (value) + " ";
        const auto* store = storeOfFamily (objects, format / 100);

        if (store == nullptr)
            return numbered;

        switch (format % 100)
        {
            case 0:  return numbered + store->slotName (value);
            case 1:  return store->slotName (value);
            default: return format == programInBankCode ? numbered + store->slotName (value) : numbered;
        }
    }
}

juce::String ZT5Class::parameterValueText (int format, int value) const
{
    if (format >= firstObjectNameCode)
        return ParamFormatObjectName (*this, format, value);

    return paramFormatText (format, value);
}
