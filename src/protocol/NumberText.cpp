#include "protocol/NumberText.h"

#include <charconv>
#include <cmath>

namespace torvo {

std::string numberText(double value) {
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    // Plain notation of the largest double has 309 digits before the point; the smallest
    // subnormal has about 330 after it.
    char buffer[400];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (ec != std::errc())
        return "nan"; // cannot happen with the buffer above
    std::string text(buffer, end);
    if (text.find('.') == std::string::npos)
        text += ".0";
    return text;
}

} // namespace torvo
