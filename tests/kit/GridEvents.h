#pragma once

#include <vector>

#include "kit/KitEvents.h"
#include "kit/StsGrid.h"

// What a grid posted since the last look, as (code, value) pairs; the queue is
// emptied as its owner empties it.
inline std::vector<std::pair<int, int>> takeGridEvents (StsGrid& grid)
{
    std::vector<std::pair<int, int>> posted;

    for (auto word : grid.events)
        posted.emplace_back (KitEventWord::code (word), KitEventWord::value (word));

    grid.events.clearQuick();
    return posted;
}

using Posted = std::vector<std::pair<int, int>>;
