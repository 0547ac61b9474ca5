#include "objects/ObjProgramEditClass.h"
#include "objects/ProgramObject.h"

ControlLabelList::ControlLabelList()
{
    ids.insertMultiple (0, 0, ProgramEntryTable::initialRows);
    values.insertMultiple (0, 0, ProgramEntryTable::initialRows);

    names.strings.insertMultiple (0, {}, ProgramEntryTable::initialRows);
}

ProgramEntryTable::ProgramEntryTable()
{
    for (auto* column : { &vptIds, &vptControllers, &vptSubSystems, &vptValues })
        column->insertMultiple (0, 0, initialRows);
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

    sendChangeMessage();
}

bool ObjProgramEditClass::storeSubObjectImage (int index, const juce::MemoryBlock& data)
{
    {
        const juce::ScopedLock guard (editLock);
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

    if (table.vptCount <= 0)
        return {};

    const int id = table.vptIds[row];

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
