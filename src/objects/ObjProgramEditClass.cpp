/*
 * Keeps a channel's program edit data: it copies entry tables row by row, stores received dump
 * parts and looks up a virtual parameter row's label name. Each ObjProgramEditClass method except
 * the constructor holds editLock for its whole body, and each store sends its change message only
 * after its locked scope ends.
 */
#include "objects/ObjProgramEditClass.h"
#include "objects/ProgramObject.h"

void ControlLabelList::copyRowsOf (const ControlLabelList& other)
{
    ids.copyRowsOf (other.ids);
    values.copyRowsOf (other.values);
    names.copyRowsOf (other.names);
}

void ProgramEntryTable::copyRowsOf (const ProgramEntryTable& other)
{
    auxOneLabels.copyRowsOf (other.auxOneLabels);
    auxTwoLabels.copyRowsOf (other.auxTwoLabels);
    insertLabels.copyRowsOf (other.insertLabels);
    programLabels.copyRowsOf (other.programLabels);
    // The counts travel with the rows because nameForEntry searches each list only up to its
    // count.
    auxOneCount = other.auxOneCount;
    auxTwoCount = other.auxTwoCount;
    insertCount = other.insertCount;
    programCount = other.programCount;

    vptCount = other.vptCount;
    vptIds.copyRowsOf (other.vptIds);
    vptControllers.copyRowsOf (other.vptControllers);
    vptSubSystems.copyRowsOf (other.vptSubSystems);
    vptValues.copyRowsOf (other.vptValues);
}

ObjProgramEditClass::ObjProgramEditClass()
    : entryTable (std::make_unique<ProgramEntryTable>())
{
}

void ObjProgramEditClass::storeDumpBlock (const juce::MemoryBlock& data)
{
    {
        const juce::ScopedLock guard (editLock);
        dumpBlock.replaceAll (data.getData(), data.getSize());
    }

    // This is outside the locked scope; the broadcaster delivers the message later on the message
    // thread.
    sendChangeMessage();
}

bool ObjProgramEditClass::storeSubObjectImage (int index, const juce::MemoryBlock& data)
{
    {
        const juce::ScopedLock guard (editLock);
        // OwnedArray's operator[] gives nullptr for an index out of range, so a bad index stores
        // nothing and returns false.
        auto* subObject = subObjects[index];

        if (subObject == nullptr)
            return false;

        subObject->image.replaceAll (data.getData(), data.getSize());
    }

    sendChangeMessage();
    return true;
}

juce::MemoryBlock ObjProgramEditClass::copyOfDumpBlock() const
{
    const juce::ScopedLock guard (editLock);
    // The copy is taken under the lock, so the caller gets one whole dump and never one
    // half-replaced by the MIDI input thread.
    return dumpBlock;
}

int ObjProgramEditClass::sectionSize() const
{
    const juce::ScopedLock guard (editLock);
    return ProgramObject::virtualTableSize (ObjectBytes::of (image));
}

juce::String ObjProgramEditClass::nameForEntry (int row) const
{
    const juce::ScopedLock guard (editLock);
    const auto& table = *entryTable;

    // With no virtual parameter rows, row is never used as an index.
    if (table.vptCount <= 0)
        return {};

    const int id = table.vptIds[row];

    // The search goes through program labels first, then Insert, AUX 1 and AUX 2, and the first
    // matching id wins. For example, an id found in both the program and the Insert labels takes
    // the program's name.
    const std::pair<const ControlLabelList*, int> listsInOrder[] =
    {
        { &table.programLabels, table.programCount },
        { &table.insertLabels,  table.insertCount },
        { &table.auxOneLabels,  table.auxOneCount },
        { &table.auxTwoLabels,  table.auxTwoCount },
    };

    for (auto [list, count] : listsInOrder)
        for (int k = 0; k < count; ++k)
            if (list->ids[k] == id)
                return list->names[k];

    return {};
}
