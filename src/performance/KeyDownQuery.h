#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/ReplaceableService.h"

// Whether a key of the computer keyboard is held down at this moment. The
// standard form asks the framework; tests put in a form they answer.
class KeyDownQuery : public ReplaceableService<KeyDownQuery>
{
public:
    virtual ~KeyDownQuery() = default;

    virtual bool isKeyDown (int keyCode) const = 0;

    static bool keyIsDown (int keyCode) { return current().isKeyDown (keyCode); }

    static KeyDownQuery& standard();
};
