#pragma once

#include <functional>
#include <vector>

#include "kit/PopupMenuService.h"

// Answers the editor's menus in a test, in place of the framework's, for its
// whole life: records each menu's items and returns what the test says.
class MenuAnswerer final : public PopupMenuService
{
public:
    struct Item
    {
        int id;
        juce::String text;
        bool enabled, ticked;
    };

    using Menu = std::vector<Item>;

    MenuAnswerer() = default;

    // The answer to the next menus: an item's id, or 0 for a dismissal. By default every menu is dismissed.
    void answerWith (std::function<int (const Menu&)> chooser) { answer = std::move (chooser); }
    void chooseText (const juce::String& text);
    void chooseId (int id) { answerWith ([id] (const Menu&) { return id; }); }
    void dismiss() { chooseId (0); }

    // Called once the answer is known, before it is returned: the caller may be deleted here.
    std::function<void()> whileOpen;

    int show (juce::PopupMenu& menu, const juce::PopupMenu::Options& options) override;

    std::vector<Menu> asked;

private:
    std::function<int (const Menu&)> answer = [] (const Menu&) { return 0; };
    Replacement useThis { *this };
};
