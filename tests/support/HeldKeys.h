#pragma once

#include <set>

#include "performance/KeyDownQuery.h"

// The computer keyboard as a test holds it: the keys it says are down are
// down, all others up. In place for the life of the object.
class HeldKeys final : public KeyDownQuery
{
public:
    bool isKeyDown (int keyCode) const override { return held.count (keyCode) > 0; }

    void hold (int keyCode)    { held.insert (keyCode); }
    void release (int keyCode) { held.erase (keyCode); }

private:
    std::set<int> held;
    KeyDownQuery::Replacement replacement { *this };
};
