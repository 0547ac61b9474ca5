/*
 * Answers a menu by flattening its items into a list, recording that list, and returning the id
 * the test's chooser picks.
 */
#include "support/MenuAnswerer.h"

void MenuAnswerer::chooseText (const juce::String& text)
{
    // The first item with equal text wins; with no match the menu is dismissed with 0.
    answerWith ([text] (const Menu& menu)
    {
        for (const auto& item : menu)
            if (item.text == text)
                return item.id;

        return 0;
    });
}

int MenuAnswerer::show (juce::PopupMenu& menu, const juce::PopupMenu::Options&)
{
    Menu items;

    // The iterator's true argument walks into submenus, so their items are listed and can be
    // chosen too.
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
    {
        const auto& item = it.getItem();
        items.push_back ({ item.itemID, item.text, item.isEnabled, item.isTicked });
    }

    asked.push_back (items);
    const int chosen = answer (items);

    // Runs only after the answer is recorded, so it may delete the caller without the result being
    // lost.
    if (whileOpen)
        whileOpen();

    return chosen;
}
