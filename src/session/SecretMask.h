#pragma once
// Debug output of received messages without the secrets they carry.

#include <functional>
#include <string>
#include <string_view>

namespace torvo {

// The text shown in place of a masked value.
inline constexpr std::string_view kMaskedValue = "***";

// `messageText` with the "value" of every password control replaced by kMaskedValue, for the
// debug log. A control (any object with an "i" id: a control record or an attribute-change set)
// is a password control when it carries "password" = true itself, or, when it carries no
// "password", when `isPassword(id)` says so (the store's record). Attribute names are matched
// without regard to case. Text that is not JSON is returned unchanged.
std::string maskPasswordValues(std::string_view messageText,
                               const std::function<bool(const std::string& id)>& isPassword);

} // namespace torvo
