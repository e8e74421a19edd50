#pragma once
// Helpers shared by the theme decoders (theme, component themes, control
// styles): inside them failures are thrown and turned into a DecodeError by
// `guarded` at their public boundary.

#include "decode/Result.h"

#include <string_view>

namespace torvo::decode_detail {

// The value of `r`, or a thrown failure with its reason.
template <class T> T unwrap(Result<T> r) {
    if (!r)
        fail(r.error().message);
    return std::move(r).value();
}

// Member `key` of a JSON object; null when it is absent.
inline const Json& member(const Json& object, std::string_view key) {
    static const Json null;
    auto it = object.find(key);
    return it == object.end() ? null : *it;
}

} // namespace torvo::decode_detail
