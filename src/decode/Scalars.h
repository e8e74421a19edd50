#pragma once
// Numbers, booleans, durations and string lists from loosely typed JSON values and attribute text.

#include "decode/Result.h"
#include "protocol/Control.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvo {

// Attribute text: absent (no such attribute) or the attribute's text.
using AttrText = std::optional<std::string_view>;

// Strict number parsing of text: surrounding white space allowed, nothing else around the
// number, no locale. "inf" in any case is positive infinity.
std::optional<double> doubleFromText(std::string_view text);
// Base-10 integer text; "5.0" and "7.5" are not integers.
std::optional<std::int64_t> intFromText(std::string_view text);

// A real number from a JSON real, integer or numeric string; null or anything that does not
// parse gives `fallback`.
std::optional<double> parseDouble(const Json& value, std::optional<double> fallback = {});
double parseDouble(const Json& value, double fallback);
// An integer from a JSON integer or base-10 text; a real (5.0) gives `fallback`.
std::optional<std::int64_t> parseInt(const Json& value, std::optional<std::int64_t> fallback = {});
std::int64_t parseInt(const Json& value, std::int64_t fallback);
// True for a JSON true or text equal to "true" in any case; null gives `fallback`.
std::optional<bool> parseBool(const Json& value, std::optional<bool> fallback = {});
bool parseBool(const Json& value, bool fallback);

// A signed duration in microseconds.
using Duration = std::chrono::microseconds;

// A number counts milliseconds (a real keeps its fraction to the microsecond); an object sums
// "days", "hours", "minutes", "seconds", "milliseconds" and "microseconds"; null gives none.
Result<std::optional<Duration>> durationFromJson(const Json& value);
// The text decoded as JSON, then as above; absent text gives none.
Result<std::optional<Duration>> parseDuration(AttrText text);

// A JSON list of strings; absent text gives none; an element that is not a string is an error.
Result<std::optional<std::vector<std::string>>> parseStringList(AttrText text);

// Removes one leading and one trailing "/" from a path.
std::string_view trimStart(std::string_view path);
std::string_view trimEnd(std::string_view path);
std::string_view trim(std::string_view path);

// Strips ASCII white space at both ends.
std::string_view trimSpaces(std::string_view text);

} // namespace torvo
