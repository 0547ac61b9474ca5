#include "pages/KeypadEntry.h"

#include "kit/LCD_Comp.h"

namespace KeypadEntry
{
    namespace
    {
        constexpr int longestNumberText = 4;
    }

    int numberAfterDigit (int number, int digit)
    {
        if (number <= 0)
            return digit == 0 ? number : digit;

        const auto text = juce::String (number);

        if (text.length() >= longestNumberText)
            return number;

        return (text + juce::String (digit)).getIntValue();
    }

    void typeDigit (LCD_Comp& display, int digit)
    {
        const int typed = numberAfterDigit (display.entryNumber, digit);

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
}
