#pragma once
// JSON value type of the wire protocol and the reading helpers the payload readers share.

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace torvo {

// Ordered JSON: keeps the key order of objects and tells integers from reals.
using Json = nlohmann::ordered_json;

// Thrown by the `fromJson` readers when a message does not have the expected shape. The message
// readers (`readMessage`) catch it and report the reason as a value.
class ProtocolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace json {

// The member `key` of `object`; throws ProtocolError when `object` is not an object or the
// member is missing.
const Json& required(const Json& object, std::string_view key);
// A required text member.
std::string requiredString(const Json& object, std::string_view key);
// A required boolean member.
bool requiredBool(const Json& object, std::string_view key);
// A required array member.
const Json& requiredArray(const Json& object, std::string_view key);
// A required array of texts.
std::vector<std::string> requiredStringList(const Json& object, std::string_view key);
// An optional text member: none when absent or null; throws when of another type.
std::optional<std::string> optionalString(const Json& object, std::string_view key);
// Throws ProtocolError unless `value` is an object; `what` names it in the message.
void expectObject(const Json& value, std::string_view what);

} // namespace json
} // namespace torvo
