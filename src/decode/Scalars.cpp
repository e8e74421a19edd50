/*
 * Turns loosely typed JSON values and attribute text into numbers, booleans, durations and string
 * lists. JSON numbers and booleans are taken as they are. Anything else is read as text through
 * the strict doubleFromText and intFromText, and the caller's fallback is used when that text does
 * not parse. Durations build on these parsers, and the Result-returning functions run their work
 * inside guarded, so a thrown Failure becomes a DecodeError.
 */
#include "decode/Scalars.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace torvo {

using namespace decode_detail;

std::string_view trimSpaces(std::string_view text) {
    constexpr std::string_view spaces = " \t\n\r\f\v";
    // "  7 " becomes "7"; text that is empty or only spaces gives an empty view.
    auto begin = text.find_first_not_of(spaces);
    if (begin == std::string_view::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(spaces) - begin + 1);
}

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = char(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// The text of a JSON value as a loosely typed decoder sees it: strings as they are, everything
// else in its JSON form (a real 5.0 is "5.0").
std::string looseText(const Json& value) {
    if (value.is_string())
        return value.get<std::string>();
    return value.dump();
}

} // namespace

std::optional<double> doubleFromText(std::string_view text) {
    text = trimSpaces(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    // Only one leading plus is removed, so "++5", or a lone "+" with nothing after it, is
    // rejected.
    if (text.empty() || text.front() == '+')
        return {};
    if (equalsIgnoringCase(text, "inf") || equalsIgnoringCase(text, "infinity"))
        return std::numeric_limits<double>::infinity();
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters count as failure: "5px" parses 5 but stops short of the text's end,
    // giving none.
    if (ec != std::errc() || end != text.data() + text.size())
        return {};
    return value;
}

std::optional<std::int64_t> intFromText(std::string_view text) {
    text = trimSpaces(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty() || text.front() == '+')
        return {};
    std::int64_t value = 0;
    // Base 10 only: "5.0" stops at the dot, and a value beyond the int64 range sets an error code,
    // so both give none.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    if (ec != std::errc() || end != text.data() + text.size())
        return {};
    return value;
}

std::optional<double> parseDouble(const Json& value, std::optional<double> fallback) {
    if (value.is_null())
        return fallback;
    if (value.is_number_float())
        return value.get<double>();
    if (value.is_number_integer())
        return value.is_number_unsigned() ? double(value.get<std::uint64_t>())
                                          : double(value.get<std::int64_t>());
    auto parsed = doubleFromText(looseText(value));
    return parsed ? parsed : fallback;
}

double parseDouble(const Json& value, double fallback) {
    return *parseDouble(value, std::optional<double>(fallback));
}

std::optional<std::int64_t> parseInt(const Json& value, std::optional<std::int64_t> fallback) {
    if (value.is_null())
        return fallback;
    // Integers stored as unsigned skip this branch and are reread from their text, so a value
    // above the int64 maximum gives the fallback. A real 5.0 also gives the fallback, because it
    // dumps as "5.0".
    if (value.is_number_integer() && !value.is_number_unsigned())
        return value.get<std::int64_t>();
    auto parsed = intFromText(looseText(value));
    return parsed ? parsed : fallback;
}

std::int64_t parseInt(const Json& value, std::int64_t fallback) {
    return *parseInt(value, std::optional<std::int64_t>(fallback));
}

std::optional<bool> parseBool(const Json& value, std::optional<bool> fallback) {
    if (value.is_null())
        return fallback;
    if (value.is_boolean())
        return value.get<bool>();
    // Any other value is compared by its text, so "TRUE" gives true, while 1, "yes" or an object
    // give false rather than the fallback.
    return equalsIgnoringCase(looseText(value), "true");
}

bool parseBool(const Json& value, bool fallback) {
    return *parseBool(value, std::optional<bool>(fallback));
}

namespace {

// Sums with saturation so that absurd inputs cannot overflow.
std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t out;
    // Overflow can only happen when both operands share a sign, so the sign of b picks which end
    // to saturate at.
    if (__builtin_add_overflow(a, b, &out))
        return b > 0 ? std::numeric_limits<std::int64_t>::max()
                     : std::numeric_limits<std::int64_t>::min();
    return out;
}

std::int64_t saturatingMul(std::int64_t a, std::int64_t b) {
    std::int64_t out;
    // An overflowing product is negative exactly when the operand signs differ, and that picks the
    // bound.
    if (__builtin_mul_overflow(a, b, &out))
        return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min()
                                  : std::numeric_limits<std::int64_t>::max();
    return out;
}

std::optional<Duration> durationOf(const Json& value) {
    if (value.is_null())
        return {};
    if (value.is_object()) {
        // Each factor converts its unit to microseconds. Absent units add nothing, and a real
        // count such as 1.5 hours adds 0, because parseInt rejects reals.
        static constexpr std::pair<const char*, std::int64_t> units[] = {
            {"days", 86'400'000'000}, {"hours", 3'600'000'000}, {"minutes", 60'000'000},
            {"seconds", 1'000'000},   {"milliseconds", 1'000},  {"microseconds", 1}};
        std::int64_t total = 0;
        for (auto [key, factor] : units) {
            auto it = value.find(key);
            // Example: {"seconds": 2, "milliseconds": 5} sums 2'000'000 + 5'000 = 2'005'000
            // microseconds.
            if (it != value.end())
                total = saturatingAdd(total, saturatingMul(parseInt(*it, 0), factor));
        }
        return Duration(total);
    }
    // Numbers (and numeric text) count milliseconds.
    double ms = parseDouble(value, 0.0);
    // Rounding to whole microseconds keeps the fraction: 1.5 ms becomes 1500 microseconds.
    double us = std::round(ms * 1000.0);
    // NaN becomes zero and infinities become the nearest bound. The bound 9.2e18 lies just inside
    // the int64 range, so the cast after the clamp cannot overflow.
    if (!std::isfinite(us))
        us = std::isnan(us) ? 0.0 : (us > 0 ? 9.2e18 : -9.2e18);
    us = std::clamp(us, -9.2e18, 9.2e18);
    return Duration(std::int64_t(us));
}

} // namespace

Result<std::optional<Duration>> durationFromJson(const Json& value) {
    return guarded([&] { return durationOf(value); });
}

Result<std::optional<Duration>> parseDuration(AttrText text) {
    if (!text)
        return std::optional<Duration>();
    return guarded([&] { return durationOf(parseJsonText(*text)); });
}

Result<std::optional<std::vector<std::string>>> parseStringList(AttrText text) {
    if (!text)
        return std::optional<std::vector<std::string>>();
    return guarded([&] {
        Json list = parseJsonText(*text);
        if (!list.is_array())
            fail(std::string("a string list must be a JSON list, got ") + list.type_name());
        std::vector<std::string> out;
        out.reserve(list.size());
        // The first element that is not a string throws through expectString, so the whole list
        // fails instead of skipping that element.
        for (const Json& item : list)
            out.push_back(expectString(item, "a string list element"));
        return std::optional(std::move(out));
    });
}

std::string_view trimStart(std::string_view path) {
    // At most one slash is removed at each end: "//a//" trims to "/a/".
    if (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    return path;
}

std::string_view trimEnd(std::string_view path) {
    if (!path.empty() && path.back() == '/')
        path.remove_suffix(1);
    return path;
}

std::string_view trim(std::string_view path) {
    return trimEnd(trimStart(path));
}

} // namespace torvo
