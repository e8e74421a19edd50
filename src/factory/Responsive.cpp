/*
 * Maps breakpoint names to minimum page widths, parses a responsive-number attribute into an
 * ordered list of (breakpoint, value) pairs, and picks the value that applies at a given width.
 * parseResponsiveNumber always leaves a "" entry in its result, which getBreakpointNumber uses as
 * the base value. An unknown breakpoint name is accepted when parsing and only reported when a
 * value is looked up.
 */
#include "Responsive.h"

#include "protocol/NumberText.h"

namespace torvo {

using namespace decode_detail;

std::optional<double> breakpointWidth(std::string_view name) {
    static const std::pair<std::string_view, double> table[] = {
        {"xs", 0}, {"sm", 576}, {"md", 768}, {"lg", 992}, {"xl", 1200}, {"xxl", 1400}};
    // Linear search with exact comparison, so "MD" is an unknown name.
    for (const auto& [n, w] : table) {
        if (n == name) {
            return w;
        }
    }
    return std::nullopt;
}

Result<ResponsiveNumber> parseResponsiveNumber(AttrText text, double fallback) {
    if (!text) {
        return ResponsiveNumber{{"", fallback}};
    }
    return guarded([&] {
        const Json json = parseJsonText(*text);
        ResponsiveNumber result;
        if (json.is_number()) {
            result.emplace_back("", json.get<double>());
        } else {
            const Json& obj = expectObject(json, "responsive number");
            for (auto it = obj.begin(); it != obj.end(); ++it) {
                result.emplace_back(it.key(), parseDouble(it.value(), 0.0));
            }
        }
        // An object may name "" itself, as in {"": 5, "md": 8}; then that value is kept and
        // `fallback` is not appended.
        bool hasAll = false;
        for (const auto& entry : result) {
            hasAll = hasAll || entry.first.empty();
        }
        if (!hasAll) {
            result.emplace_back("", fallback);
        }
        return result;
    });
}

Result<double> getBreakpointNumber(const ResponsiveNumber& map, double width) {
    std::optional<double> result;
    // If several "" entries are present, the last one wins.
    for (const auto& [name, value] : map) {
        if (name.empty()) {
            result = value;
        }
    }
    // Starting at 0 lets "xs" (width 0) match; on equal thresholds the later entry wins.
    double best = 0;
    for (const auto& [name, value] : map) {
        if (name.empty()) {
            continue;
        }
        const std::optional<double> threshold = breakpointWidth(name);
        if (!threshold) {
            return DecodeError{"Unknown breakpoint: " + name};
        }
        // Example: {"": 1, "md": 2, "xl": 3} at width 1000 starts at 1, takes 2 for md (768 <=
        // 1000) and skips xl (1200 > 1000), giving 2.
        if (width >= *threshold && *threshold >= best) {
            result = value;
            best = *threshold;
        }
    }
    // Only reached when the map has no "" entry and no breakpoint's width was reached.
    if (!result) {
        std::string entries;
        for (const auto& [name, value] : map) {
            entries += (entries.empty() ? "" : ", ") + name + ": " + numberText(value);
        }
        return DecodeError{"Responsive number not found for width=" + numberText(width) + ": {" +
                           entries + "}"};
    }
    return *result;
}

} // namespace torvo
