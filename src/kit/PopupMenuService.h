#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/ReplaceableService.h"

// Where every synchronous menu of the editor is shown. The standard service
// opens the menu and blocks in its modal loop until it closes; tests put in a
// service that reads the items and answers at once. Message thread only.
class PopupMenuService : public ReplaceableService<PopupMenuService>
{
public:
    virtual ~PopupMenuService() = default;

    // The chosen item's id, or 0 when the menu was closed without a choice.
    virtual int show (juce::PopupMenu& menu, const juce::PopupMenu::Options& options) = 0;

    // Shows a menu through the service in place. A caller that is a component
    // holds a SafePointer to itself across this call and stops if it is gone.
    static int showMenu (juce::PopupMenu& menu, const juce::PopupMenu::Options& options = {})
    {
        return current().show (menu, options);
    }

    static PopupMenuService& standard();
};
