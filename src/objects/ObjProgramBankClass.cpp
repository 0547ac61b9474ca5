#include "objects/ObjProgramBankClass.h"
#include "objects/ProgramObject.h"

namespace
{
    bool holdsProgram (const BankStore::View& view, int slot)
    {
        return view.rawDistance (slot) >= ProgramObject::shortestProgramDistance;
    }
}

juce::String ObjProgramBankClass::programName (int slot) const
{
    return bankStore.read ([slot] (const BankStore::View& view)
    {
        if (! holdsProgram (view, slot))
            return juce::String();

        const auto object = view.objectBytes (slot);
        char text[ProgramObject::nameLength + 1] = {};
        int kept = 0;

        for (int i = 0; i < ProgramObject::nameLength; ++i)
            if (const auto byte = (juce::int8) object.at (i); byte > 0)
                text[kept++] = (char) byte;

        return juce::String (text, (size_t) kept);
    });
}

int ObjProgramBankClass::programLayerInfo (int slot) const
{
    return bankStore.read ([slot] (const BankStore::View& view)
    {
        if (! holdsProgram (view, slot))
            return (int) ProgramObject::noProgramTableOffset;

        return ProgramObject::virtualTableOffset (view.objectBytes (slot));
    });
}
