#pragma once

#include <vector>

#include "kit/StsBut.h"

// The indices of the buttons of a group that are lit, first to last.
inline std::vector<int> litButtons (const juce::OwnedArray<StsBut>& group)
{
    std::vector<int> lit;

    for (int i = 0; i < group.size(); ++i)
        if (group[i]->isOn())
            lit.push_back (i);

    return lit;
}
