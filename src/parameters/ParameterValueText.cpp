// The one source of every parameter value's text, for the host and the editor.
#include "objects/ObjectTypeCode.h"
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
        using namespace ObjectTypeCode;
        static constexpr int firstFamily = 21;
        static constexpr int typeOfFamily[] = { program, fxChain, song, shiftPattern, velocityPattern,
                                                intonationTable, keymap, setup, arp };

        if (! juce::isPositiveAndBelow (family - firstFamily, (int) std::size (typeOfFamily)))
            return nullptr;

        return objects.storeForType (typeOfFamily[family - firstFamily]);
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
