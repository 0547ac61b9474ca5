/*
 * Supplies the standard menu service, which hands each menu to the framework's blocking showMenu.
 */
#include "kit/PopupMenuService.h"

namespace
{
    struct FrameworkPopupMenus final : PopupMenuService
    {
        int show (juce::PopupMenu& menu, const juce::PopupMenu::Options& options) override
        {
            return menu.showMenu (options);
        }
    };
}

PopupMenuService& PopupMenuService::standard()
{
    // Made on first use and shared by every caller.
    static FrameworkPopupMenus menus;
    return menus;
}
