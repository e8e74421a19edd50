#pragma once
// Numbers that depend on the page width through the breakpoints "xs" 0,
// "sm" 576, "md" 768, "lg" 992, "xl" 1200 and "xxl" 1400.

#include "decode/Result.h"
#include "decode/Scalars.h"

#include <string>
#include <utility>
#include <vector>

namespace torvo {

// Breakpoint name → value, in the order given; "" is the value for all widths.
using ResponsiveNumber = std::vector<std::pair<std::string, double>>;

// The minimum page width of a breakpoint name, or none for an unknown name.
std::optional<double> breakpointWidth(std::string_view name);

// A number n means {"": n}; an object maps breakpoint names to numbers (0 when a
// member is not a number). "" is added with `fallback` when missing; an absent
// attribute gives {"": fallback}.
Result<ResponsiveNumber> parseResponsiveNumber(AttrText text, double fallback);

// The value for the page width: the "" value, overridden by each breakpoint
// whose minimum width is at most `width` and at least the best so far. An
// unknown breakpoint name is the error "Unknown breakpoint: " + name.
Result<double> getBreakpointNumber(const ResponsiveNumber& map, double width);

} // namespace torvo
