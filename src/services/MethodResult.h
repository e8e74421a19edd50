#pragma once

#include "protocol/Messages.h"

#include <optional>
#include <string>

namespace torvo {

using MethodArgs = StringMap;

// The answer of a page-level method: a result text, an error text, or both absent (JSON null).
struct MethodResult {
    std::optional<std::string> result;
    std::optional<std::string> error;
    bool operator==(const MethodResult&) const = default;
};

} // namespace torvo
