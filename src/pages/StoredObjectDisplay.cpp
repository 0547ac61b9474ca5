/*
 * Reads a stored object's category and sub-category bytes inside the store's read call, at the
 * offsets the store's layout gives. It then passes them to the display together with the slot's
 * name, its program category and the third line.
 */
#include "pages/StoredObjectDisplay.h"

#include "kit/LCD_Comp.h"
#include "objects/BankStore.h"

namespace
{
    constexpr int shortestCategorisedObject = 50;
}

void showStoredObject (LCD_Comp& display, const BankStore& store, int slot, const juce::String& line3)
{
    const auto [category, subType] = store.read ([slot] (const BankStore::View& view)
    {
        if (view.length (slot) < shortestCategorisedObject)
            return std::pair (0, 0);

        const auto bytes = view.objectBytes (slot);
        return std::pair (bytes.signedAt (view.layout().categoryByte), bytes.signedAt (view.layout().subCategoryByte));
    });

    display.setContents (slot, category, subType, store.slotName (slot), store.programCategory (slot), line3, {});
}
