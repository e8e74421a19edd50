#pragma once
// The error-as-value type every decoder returns, and the JSON type decoders walk.

#include <exception>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace torvo {

// Ordered JSON: keeps the key order of objects (state maps depend on it) and tells integers
// from reals.
using Json = nlohmann::ordered_json;

// Why a value could not be decoded: malformed JSON, a JSON value of the wrong kind, a colour
// with non-hexadecimal digits and the like. The control being built shows its error placeholder.
struct DecodeError {
    std::string message;
};

// Either a decoded value or the reason it could not be decoded. Decoders never throw across
// their public interface: they return this.
template <class T> class Result {
public:
    Result(T value) : state_(std::move(value)) {}
    Result(DecodeError error) : state_(std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    const T& operator*() const& { return value(); }
    const T* operator->() const { return &value(); }
    const DecodeError& error() const { return std::get<1>(state_); }
    // The value, or `fallback` when decoding failed.
    T valueOr(T fallback) const& { return ok() ? value() : std::move(fallback); }

private:
    std::variant<T, DecodeError> state_;
};

namespace decode_detail {

// Thrown inside the decoders and turned into a DecodeError at their public boundary.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const std::string& message);

// Parses attribute text as JSON; throws Failure with the parser's reason when it is malformed.
Json parseJsonText(std::string_view text);

// `value` must be an object; `what` names it in the error.
const Json& expectObject(const Json& value, std::string_view what);
// `value` must be a string.
const std::string& expectString(const Json& value, std::string_view what);

// Runs `body` and returns its value, or the reason it threw as a DecodeError.
template <class F> auto guarded(F&& body) -> Result<decltype(body())> {
    try {
        return body();
    } catch (const std::exception& e) {
        return DecodeError{e.what()};
    }
}

} // namespace decode_detail
} // namespace torvo
