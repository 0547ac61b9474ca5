/*
 * Reads a program slot's name and virtual table offset in place inside bankStore.read; each answer
 * first passes holdsProgram and otherwise falls back to an empty string or noProgramTableOffset.
 */
#include "objects/ObjProgramBankClass.h"
#include "objects/ObjectText.h"
#include "objects/ProgramObject.h"

namespace
{
    bool holdsProgram (const BankStore::View& view, int slot)
    {
        // A slot whose raw distance is shorter than the shortest program is treated as holding
        // none.
        return view.rawDistance (slot) >= ProgramObject::shortestProgramDistance;
    }
}

juce::String ObjProgramBankClass::programName (int slot) const
{
    return bankStore.read ([slot] (const BankStore::View& view)
    {
        if (! holdsProgram (view, slot))
            return juce::String();

        return ObjectText::printable (view.objectBytes (slot), 0, ProgramObject::nameLength);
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
