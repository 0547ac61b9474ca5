#pragma once

#include "objects/ObjectBuilder.h"

// One entry of a program's virtual parameter table.
struct TestTableEntry
{
    int subSystem, id, value, controller;
};

struct TestProgram
{
    juce::String name = "Test Program";
    int layers = 1;
    std::vector<TestLabel> labels;
    std::vector<TestTableEntry> table;
    int insertChain = 0, auxOneChain = 0, auxTwoChain = 0;
};

// A program object: header, layers, control labels, virtual parameter table
// and a further section.
inline juce::MemoryBlock programObject (const TestProgram& program)
{
    const int labelSection = program.layers == 32 ? 10425 : 250 + 318 * program.layers;

    ObjectBuilder object;
    object.text (program.name, 20).text ("ZT5", 3);
    object.zeros (labelSection - object.size());
    object.put8 (60, program.layers);
    object.put16 (109, program.insertChain);
    object.put16 (121, program.auxOneChain);
    object.put16 (133, program.auxTwoChain);

    appendLabels (object, program.labels);

    object.u16 (0x0003).u16 ((int) program.table.size());

    for (auto& entry : program.table)
        object.u8 (entry.subSystem).u8 (entry.id).u8 (entry.value).u8 (entry.controller);

    object.u32 (0x09090909);
    return object.block();
}
