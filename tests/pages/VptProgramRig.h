#pragma once

#include <map>

#include "kit/ListStores.h"
#include "objects/ProgramFixture.h"
#include "support/ControllerRig.h"

// A controller on the simulated instrument whose program bank holds the test's
// programs, selected into channels' edit buffers as the editor selects them.
// Every channel starts on program 1, which a selection of 1 leaves in place.
struct VptProgramRig : ControllerRig
{
    explicit VptProgramRig (const std::map<int, juce::MemoryBlock>& programs)
    {
        int highest = 0;

        for (auto& entry : programs)
            highest = juce::jmax (highest, entry.first);

        loadPrograms (controller->objects.programBank->bankStore, programs, highest);
    }

    void select (int program, int channel) { controller->selectProgram (program, channel); }
};

// A program whose table has `entries` rows: row i has id 10 + i, sub-system i
// modulo 13, value i and controller 20 + i; with two control labels that name
// ids 10 and 11.
inline juce::MemoryBlock programWithEntries (int entries, const juce::String& name = "Many Entries")
{
    TestProgram program;
    program.name = name;
    program.labels = { { 10, "First" }, { 11, "Second" } };

    for (int i = 0; i < entries; ++i)
        program.table.push_back ({ i % 13, 10 + i, i, 20 + i });

    return programObject (program);
}
