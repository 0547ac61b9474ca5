// The write dialog's category menus: the main category of the program, then
// the sub-category within it. A choice goes to the display and, as a select
// sequence, to the instrument's program in edit on the dialog's channel.
#include "pages/WriteSnd.h"

#include "core/MidiCntrState.h"
#include "kit/PopupMenuService.h"
#include "objects/BankStore.h"
#include "parameters/ValuePopup.h"

namespace
{
    constexpr int highestCategory = 20;
    constexpr int longestSubCategoryMenu = 20;

    // Item ids are the chosen number + 1.
    constexpr int itemIdOffset = 1;

    constexpr int categoryField = 0, subCategoryField = 1;

    // Shows a menu of the texts (item ids from 2 on) in the popup look, which
    // outlives it. The number chosen (1 for the first text), 0 when dismissed,
    // -1 when the dialog went while the menu was open.
    int chooseFrom (const juce::StringArray& texts, WriteSnd& dialog)
    {
        const std::unique_ptr<juce::LookAndFeel> look (makePopupMenuLookAndFeel());
        juce::PopupMenu menu;
        menu.setLookAndFeel (look.get());

        for (int i = 0; i < texts.size(); ++i)
            menu.addItem (i + 1 + itemIdOffset, texts[i]);

        const juce::Component::SafePointer<WriteSnd> alive (&dialog);
        const int chosen = PopupMenuService::showMenu (menu);

        if (alive == nullptr)
            return -1;

        return chosen > itemIdOffset ? chosen - itemIdOffset : 0;
    }
}

juce::StringArray WriteSnd::subCategoryNames (int category)
{
    switch (category)
    {
        case 1:  return { "German", "Japanese", "Triple" };
        case 2:  return { "77 Rhodes", "73 Rhodes", "Wurly" };
        case 3:  return { "Clavier", "Harpsichord", "Celeste" };
        case 4:  return { "B3", "Farsifa", "Vox", "Pipe" };
        case 11: return { "Acoustic", "Electric" };
        case 12: return { "Drum", "Perc" };
        default: return {};
    }
}

void WriteSnd::chooseMainCategory()
{
    juce::StringArray names;

    for (int category = 1; category <= highestCategory; ++category)
        names.add (programCategoryName (category));

    const int category = chooseFrom (names, *this);

    if (category <= 0)
        return;

    display->entryActive = false;
    display->entryNumber = 0;
    display->category = category;
    display->line2 = programCategoryName (category);
    display->repaint();
    controller->sendSelectSequence (channel, categoryField, category);
}

// A category without sub-categories offers no menu.
void WriteSnd::chooseSubCategory()
{
    auto names = subCategoryNames (display->category);
    names.removeRange (longestSubCategoryMenu, names.size());

    if (names.isEmpty())
        return;

    const int subCategory = chooseFrom (names, *this);

    if (subCategory <= 0)
        return;

    display->subType = subCategory;
    display->repaint();
    controller->sendSelectSequence (channel, subCategoryField, subCategory);
}
