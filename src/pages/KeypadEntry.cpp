/*
 * Turns keypad presses into a typed chain number held in the LCD's entry fields, and into moves
 * and selections on the list. Digits grow the number, and Enter selects it in the whole list.
 */
#include "pages/KeypadEntry.h"

#include "kit/GridRows.h"
#include "kit/LCD_Comp.h"
#include "kit/StsGrid.h"

namespace KeypadEntry
{
    namespace
    {
        constexpr int longestNumberText = 4;
    }

    int numberAfterDigit (int number, int digit)
    {
        // An empty entry takes the digit as it is, but a 0 leaves it empty, so no leading zero is
        // kept.
        if (number <= 0)
            return digit == 0 ? number : digit;

        const auto text = juce::String (number);

        // At four digits further digits are ignored: 1234 then 5 stays 1234, while 12 then 5 gives
        // 125.
        if (text.length() >= longestNumberText)
            return number;

        return (text + juce::String (digit)).getIntValue();
    }

    void typeDigit (LCD_Comp& display, int digit)
    {
        const int typed = numberAfterDigit (display.entryNumber, digit);

        // A 0 on an empty entry leaves the entry inactive; only the repaint happens.
        if (typed > 0)
        {
            display.entryNumber = typed;
            display.entryActive = true;
            display.entryText = juce::String (typed);
        }

        display.repaint();
    }

    void clear (LCD_Comp& display)
    {
        display.entryNumber = 0;
        display.entryActive = false;
        display.entryText.clear();
        display.repaint();
    }

    void pressKey (int id, LCD_Comp& display, StsGrid& list)
    {
        if (juce::isPositiveAndBelow (id, 10))
            return typeDigit (display, id);

        switch (id)
        {
            case clearKey:
                clear (display);
                break;

            case enterKey:
                // The list is refilled whole first, so a number outside the category shown can
                // still be found.
                list.fill (gridFilled, 0);
                list.selectId (display.entryNumber, true);
                break;

            case previousKey:
                list.moveSelection (-1);
                break;

            case nextKey:
                list.moveSelection (1);
                break;

            default:
                break;
        }
    }
}
