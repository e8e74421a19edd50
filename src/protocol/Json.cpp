/*
 * These helpers read members of a JSON object and turn every wrong shape into a ProtocolError
 * whose text names the member. The payload readers build on them. required checks that the value
 * is an object and that the key exists. The typed readers then check the member's kind before
 * converting it. Because of this, any get<> call that follows works on a value of the right type.
 */
#include "protocol/Json.h"

namespace torvo::json {

namespace {
std::string quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}
} // namespace

void expectObject(const Json& value, std::string_view what) {
    if (!value.is_object())
        throw ProtocolError(std::string(what) + " is not an object");
}

// The "what" name is always "payload", whoever calls this. For example, requiredString on an array
// throws "payload is not an object".
const Json& required(const Json& object, std::string_view key) {
    expectObject(object, "payload");
    auto it = object.find(key);
    if (it == object.end())
        throw ProtocolError("missing member " + quoted(key));
    return *it;
}

std::string requiredString(const Json& object, std::string_view key) {
    const Json& v = required(object, key);
    if (!v.is_string())
        throw ProtocolError("member " + quoted(key) + " is not text");
    return v.get<std::string>();
}

bool requiredBool(const Json& object, std::string_view key) {
    const Json& v = required(object, key);
    if (!v.is_boolean())
        throw ProtocolError("member " + quoted(key) + " is not a boolean");
    return v.get<bool>();
}

const Json& requiredArray(const Json& object, std::string_view key) {
    const Json& v = required(object, key);
    if (!v.is_array())
        throw ProtocolError("member " + quoted(key) + " is not an array");
    return v;
}

std::vector<std::string> requiredStringList(const Json& object, std::string_view key) {
    const Json& array = requiredArray(object, key);
    std::vector<std::string> out;
    out.reserve(array.size());
    // Each item is checked in turn, and the first non-text item rejects the whole list.
    for (const Json& item : array) {
        if (!item.is_string())
            throw ProtocolError("member " + quoted(key) + " holds a non-text item");
        out.push_back(item.get<std::string>());
    }
    return out;
}

std::optional<std::string> optionalString(const Json& object, std::string_view key) {
    expectObject(object, "payload");
    auto it = object.find(key);
    // A null member counts as absent, so {"error": null} and {} both give none.
    if (it == object.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string())
        throw ProtocolError("member " + quoted(key) + " is not text");
    return it->get<std::string>();
}

} // namespace torvo::json
