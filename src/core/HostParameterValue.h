#pragma once

#include <optional>

// The row value a host's normalised value stands for: minimum + the nearest
// integer to (maximum − minimum) × normalised, formed in single precision with
// halves to even. A value that is no number gives none; one far outside 0..1
// saturates where every row's arithmetic (bank × 128 + number included) still
// holds it, instead of overflowing.
std::optional<int> rowValueOfHostValue (int minimum, int maximum, float normalised);
