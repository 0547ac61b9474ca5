#pragma once

// The effect categories that FX chains are sorted into, by the category codes
// of their effects: lists 0..15 ("Reverb" .. "Guitar") and list 16, EQ. A code
// may put a chain into two lists; many codes put it into none.
namespace EffectCategories
{
    constexpr int listCount = 17;
    constexpr int eqList = 16;

    // Whether the four characters of code (compared whole, blanks included)
    // put a chain into the list.
    bool listHoldsCode (int list, const char* code) noexcept;
}
