/*
 * Small checks used inside decoder bodies: each throws Failure with a message naming the offending
 * value, and guarded turns that exception into a DecodeError.
 */
#include "decode/Result.h"

namespace torvo::decode_detail {

void fail(const std::string& message) {
    throw Failure(message);
}

Json parseJsonText(std::string_view text) {
    // With exceptions off, malformed text yields a discarded value; the message quotes at most 200
    // characters of it.
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded())
        fail("malformed JSON: " + std::string(text.substr(0, 200)));
    return value;
}

const Json& expectObject(const Json& value, std::string_view what) {
    if (!value.is_object())
        fail(std::string(what) + " must be a JSON object, got " + value.type_name());
    return value;
}

const std::string& expectString(const Json& value, std::string_view what) {
    if (!value.is_string())
        fail(std::string(what) + " must be a JSON string, got " + value.type_name());
    return value.get_ref<const std::string&>();
}

} // namespace torvo::decode_detail
