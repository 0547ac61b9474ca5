#pragma once

#include <map>

#include "kit/ListStores.h"
#include "objects/ProgramFixture.h"
#include "pages/PrgSelClass.h"
#include "parameters/ParamTypes.h"
#include "support/ProcessorRig.h"

// The program objects of the page tests: the shared program fixture with a
// category, a sub-type and, for organ programs, the organ mark at byte 157.
inline juce::MemoryBlock pageProgram (const juce::String& name, int category, bool organ,
                                      const std::vector<int>& assignedControllers = {})
{
    TestProgram program;
    program.name = name;

    for (const int cc : assignedControllers)
        program.table.push_back ({ 1, 1, 64, cc });

    // The instrument reads no table of fewer than four entries; 255 assigns no controller.
    while (program.table.size() < 4)
        program.table.push_back ({ 1, 1, 0, 255 });

    auto bytes = programObject (program);
    bytes[30] = (char) category;
    bytes[31] = (char) 1;
    bytes[157] = organ ? 'x' : ' ';
    return bytes;
}

// The first `count` controllers a program can assign, bank select left out.
inline std::vector<int> firstControllers (int count)
{
    std::vector<int> controllers;

    for (int cc = 1; (int) controllers.size() < count; ++cc)
        if (cc != 32)
            controllers.push_back (cc);

    return controllers;
}

// A plug-in instance on the simulated instrument with a program bank of the
// test's own programs, and a program page on its own, shown for a channel at
// the size an editor of 1028 x 730 gives it.
struct ProgramPageRig : ProcessorRig
{
    explicit ProgramPageRig (int pageChannel = 2) : channel (pageChannel)
    {
        page = std::make_unique<PrgSelClass> (*processor);
        page->showForChannel (channel, 16, 126, pageWidth, pageHeight);
    }

    ~ProgramPageRig() { page.reset(); }

    void loadBank (const std::map<int, juce::MemoryBlock>& programs)
    {
        int highest = 0;

        for (auto& entry : programs)
            highest = juce::jmax (highest, entry.first);

        loadPrograms (controller().objects.programBank->bankStore, programs, highest);
    }

    // The program selected on the page's channel and shown, as the editor does it.
    void selectAndShow (int programId)
    {
        controller().selectProgram (programId, channel);
        page->showProgram (channel, programId);
    }

    StsCont& slot (int index) { return *page->controls[index]; }

    std::vector<int> rowsOfUsedSlots() const
    {
        std::vector<int> rows;

        for (int i = 0; i < page->controlCount; ++i)
            rows.push_back (page->controls[i]->id);

        return rows;
    }

    // The page's control bound to the row, or null.
    StsCont* controlOfRow (int row) const
    {
        for (int i = 0; i < page->controlCount; ++i)
            if (page->controls[i]->id == row)
                return page->controls[i];

        return nullptr;
    }

    int controllerRow (int cc) const { return ParamRowNumber::controller (channel, cc); }

    const int channel;
    static constexpr int pageWidth = 996, pageHeight = 584;
    std::unique_ptr<PrgSelClass> page;
};
