#pragma once

class LCD_Comp;
class StsGrid;

// The number typed on an object page's keypad, held and shown by the page's
// display: a first 0 is not taken, and a number has at most four digits.
namespace KeypadEntry
{
    // The number after typing the digit: unchanged for a 0 with nothing typed
    // yet (number 0 or less) and for a fifth digit.
    int numberAfterDigit (int number, int digit);

    // Types the digit into the display's entry and repaints it.
    void typeDigit (LCD_Comp& display, int digit);

    // Clears the entry: nothing typed, nothing shown.
    void clear (LCD_Comp& display);

    enum Key { clearKey = 99, enterKey = 100, previousKey = 200, nextKey = 201 };

    // A keypad key pressed on a page with this display and list: a digit 0..9
    // is typed, "Clear" clears, "Enter" lists every non-empty object and
    // selects and sends the typed ID, the steps move the selection a row up
    // or down. Any other id does nothing.
    void pressKey (int id, LCD_Comp& display, StsGrid& list);
}
