#pragma once
// The text form of numbers that the client writes into attributes and registration data.

#include <string>

namespace torvo {

// The shortest plain decimal text (no exponent) that reads back to exactly `value`, with ".0"
// kept on whole numbers: 800 → "800.0", 1.5 → "1.5", 0.1 → "0.1". Infinity is "inf" or "-inf",
// NaN is "nan".
std::string numberText(double value);

} // namespace torvo
