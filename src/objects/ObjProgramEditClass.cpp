#include "objects/ObjProgramEditClass.h"
#include "objects/ProgramObject.h"

#include <algorithm>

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

namespace
{
    void copyColumn (juce::Array<int>& to, const juce::Array<int>& from)
    {
        to.resize (from.size());
        std::copy (from.begin(), from.end(), to.begin());
    }

    // Most rows of a label list are empty, and an empty text is shared, so a
    // row is only written when it holds other text: every write of a String
    // is an atomic exchange.
    void copyColumn (juce::StringArray& to, const juce::StringArray& from)
    {
        to.strings.resize (from.size());
        auto* toRow = to.begin();

        for (const auto& fromRow : from)
        {
            if (toRow->getCharPointer() != fromRow.getCharPointer())
                *toRow = fromRow;

            ++toRow;
        }
    }

    void copyList (ControlLabelList& to, const ControlLabelList& from)
    {
        copyColumn (to.ids, from.ids);
        copyColumn (to.values, from.values);
        copyColumn (to.names, from.names);
    }
}

void ProgramEntryTable::copyRowsOf (const ProgramEntryTable& other)
{
    copyList (auxOneLabels, other.auxOneLabels);
    copyList (auxTwoLabels, other.auxTwoLabels);
    copyList (insertLabels, other.insertLabels);
    copyList (programLabels, other.programLabels);
    auxOneCount = other.auxOneCount;
    auxTwoCount = other.auxTwoCount;
    insertCount = other.insertCount;
    programCount = other.programCount;

    vptCount = other.vptCount;
    copyColumn (vptIds, other.vptIds);
    copyColumn (vptControllers, other.vptControllers);
    copyColumn (vptSubSystems, other.vptSubSystems);
    copyColumn (vptValues, other.vptValues);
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
