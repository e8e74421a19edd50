/*
 * Writes the padding records to JSON and reads them back, and prints window state for debug lines.
 * PageMediaData nests three PaddingData records, and each one is converted by PaddingData's own
 * toJson and fromJson. Reading validates as it goes: the first missing or non-number member throws
 * ProtocolError and stops the whole read.
 */
#include "protocol/MediaData.h"

#include "protocol/NumberText.h"

namespace torvo {

namespace {

// Keeps whole numbers as reals so that 0 is written "0.0".
Json real(double v) {
    return Json(static_cast<double>(v));
}

// Any JSON number is accepted, integer or real; an integer such as 8 is read as the double 8.0.
double number(const Json& object, const char* key) {
    const Json& v = json::required(object, key);
    if (!v.is_number())
        throw ProtocolError(std::string("member \"") + key + "\" is not a number");
    return v.get<double>();
}

} // namespace

Json PaddingData::toJson() const {
    Json j = Json::object();
    j["top"] = real(top);
    j["right"] = real(right);
    j["bottom"] = real(bottom);
    j["left"] = real(left);
    return j;
}

PaddingData PaddingData::fromJson(const Json& json) {
    json::expectObject(json, "padding");
    // Elements of a braced list are evaluated left to right, so when several members are missing,
    // "top" is the one reported first.
    return {number(json, "top"), number(json, "right"), number(json, "bottom"),
            number(json, "left")};
}

Json PageMediaData::toJson() const {
    Json j = Json::object();
    j["padding"] = padding.toJson();
    j["view_padding"] = viewPadding.toJson();
    j["view_insets"] = viewInsets.toJson();
    return j;
}

std::string PageMediaData::toJsonText() const {
    return toJson().dump();
}

PageMediaData PageMediaData::fromJson(const Json& json) {
    json::expectObject(json, "media");
    // Each nested record is required, so a payload without "view_insets" throws "missing member
    // \"view_insets\"".
    return {PaddingData::fromJson(json::required(json, "padding")),
            PaddingData::fromJson(json::required(json, "view_padding")),
            PaddingData::fromJson(json::required(json, "view_insets"))};
}

std::string WindowMediaData::toString() const {
    // An absent value prints as null; a present one prints as true or false.
    auto b = [](const std::optional<bool>& v) {
        return v ? std::string(*v ? "true" : "false") : std::string("null");
    };
    // Numbers go through numberText, so a width of 800 prints as 800.0.
    auto n = [](const std::optional<double>& v) {
        return v ? numberText(*v) : std::string("null");
    };
    return "WindowMediaData(isMaximized: " + b(isMaximized) + ", isMinimized: " + b(isMinimized) +
           ", isFullScreen: " + b(isFullScreen) + ", isFocused: " + b(isFocused) +
           ", width: " + n(width) + ", height: " + n(height) + ", top: " + n(top) +
           ", left: " + n(left) + ")";
}

} // namespace torvo
