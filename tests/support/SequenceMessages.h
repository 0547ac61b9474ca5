#pragma once

#include <initializer_list>
#include <vector>

// The seven controller messages of an addressed sequence on one status byte:
// controllers 110 to 114, 118 and 119, carrying the given data bytes in order.
inline std::vector<std::vector<int>> sequenceOn (int status, std::initializer_list<int> sevenDataBytes)
{
    const int controllers[] { 110, 111, 112, 113, 114, 118, 119 };
    std::vector<std::vector<int>> messages;
    int i = 0;

    for (int data : sevenDataBytes)
        messages.push_back ({ status, controllers[i++], data });

    return messages;
}
