/*
 * Masks password values in a JSON message text for debug logging. maskPasswordValues parses the
 * text without exceptions and hands the tree to mask. mask walks every object and array, decides
 * for each object with an "i" id whether it is a password control, and overwrites its non-empty
 * string "value".
 */
#include "session/SecretMask.h"

#include "protocol/Json.h"

#include <cctype>

namespace torvo {
namespace {

// Characters are cast to unsigned char because std::tolower requires an argument representable as
// one.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The member of `object` named `name` in any case, or null.
Json* member(Json& object, std::string_view name) {
    // When several members differ only in case, the first one in iteration order is used.
    for (auto it = object.begin(); it != object.end(); ++it)
        if (equalsIgnoringCase(it.key(), name))
            return &it.value();
    return nullptr;
}

// Only a string equal to "true" in any case counts; a JSON boolean does not.
bool isTrueText(const Json& value) {
    return value.is_string() && equalsIgnoringCase(value.get_ref<const std::string&>(), "true");
}

// Masks in place; returns whether anything was masked.
bool mask(Json& node, const std::function<bool(const std::string&)>& isPassword) {
    bool masked = false;
    if (node.is_object()) {
        const Json* id = member(node, "i");
        if (id && id->is_string()) {
            const Json* password = member(node, "password");
            // An object's own "password" member decides alone, even when it says false. isPassword
            // is asked only when that member is missing.
            const bool secret =
                password ? isTrueText(*password) : isPassword && isPassword(id->get<std::string>());
            if (Json* value = member(node, "value");
                secret && value && value->is_string() &&
                !value->get_ref<const std::string&>().empty()) {
                *value = std::string(kMaskedValue);
                masked = true;
            }
        }
    }
    if (node.is_structured())
        for (Json& child : node)
            masked = mask(child, isPassword) || masked;
    return masked;
}

} // namespace

std::string maskPasswordValues(std::string_view messageText,
                               const std::function<bool(const std::string& id)>& isPassword) {
    Json message = Json::parse(messageText, nullptr, false);
    // When nothing was masked, the original text is returned unchanged, keeping its formatting;
    // otherwise the tree is serialized anew.
    if (message.is_discarded() || !mask(message, isPassword))
        return std::string(messageText);
    return message.dump();
}

} // namespace torvo
