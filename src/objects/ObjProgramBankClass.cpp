#include "objects/ObjProgramBankClass.h"
#include "objects/ProgramObject.h"

namespace
{
    bool holdsProgram (const BankStore::View& view, int slot)
    {
        return view.rawDistance (slot) >= ProgramObject::shortestProgramDistance;
    }

    // The object read in place: every byte up to the image's end belongs to it.
    ProgramObject::Bytes objectIn (const BankStore::View& view, int slot)
    {
        const auto offset = (juce::int64) view.offsetOf (slot);
        return { view.data() + offset, juce::jmax ((juce::int64) 0, (juce::int64) view.size() - offset) };
    }
}

juce::String ObjProgramBankClass::programName (int slot) const
{
    return bankStore.read ([slot] (const BankStore::View& view)
    {
        if (! holdsProgram (view, slot))
            return juce::String();

        const auto object = objectIn (view, slot);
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

        return ProgramObject::virtualTableOffset (objectIn (view, slot));
    });
}
