/*
 * Decodes rotation, scale, offset and offset-list attributes from JSON text into the structs of
 * Transforms.h. Each public parser runs its body inside guarded. The member helpers call fail on a
 * wrongly typed value, which aborts the whole attribute. decodeOptional gives an empty optional,
 * with no error, both for an absent attribute and for a JSON null.
 */
#include "Transforms.h"

namespace torvo {

using namespace decode_detail;

namespace {

// A missing or null member gives none so that callers can apply their own default; any other
// non-number is an error.
std::optional<double> numberMember(const Json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) {
        return std::nullopt;
    }
    if (!it->is_number()) {
        fail(std::string("\"") + key + "\" must be a number");
    }
    return it->get<double>();
}

// A missing or null alignment means the centre (0, 0); an object without numeric x and y is an
// error.
AlignmentPoint alignmentMember(const Json& obj) {
    auto it = obj.find("alignment");
    if (it == obj.end() || it->is_null()) {
        return {0, 0};
    }
    auto point = alignmentPointOf(*it);
    if (!point) {
        fail("\"alignment\" must be an object with \"x\" and \"y\"");
    }
    return *point;
}

Offset offsetOf(const Json& json) {
    if (json.is_array()) {
        // Elements after the first two are ignored: [0.5, -1, 9] gives (0.5, -1).
        if (json.size() < 2 || !json[0].is_number() || !json[1].is_number()) {
            fail("offset: expected an array of two numbers");
        }
        return {json[0].get<double>(), json[1].get<double>()};
    }
    const Json& obj = expectObject(json, "offset");
    // A missing or null x or y is 0, so {"y": 1} gives (0, 1).
    return {numberMember(obj, "x").value_or(0), numberMember(obj, "y").value_or(0)};
}

template <class T, class F> Result<std::optional<T>> decodeOptional(AttrText text, F&& body) {
    if (!text) {
        return std::optional<T>();
    }
    return guarded([&]() -> std::optional<T> {
        const Json json = parseJsonText(*text);
        if (json.is_null()) {
            return std::nullopt;
        }
        return body(json);
    });
}

} // namespace

std::optional<AlignmentPoint> alignmentPointOf(const Json& json) {
    if (!json.is_object()) {
        return std::nullopt;
    }
    auto x = json.find("x");
    auto y = json.find("y");
    // Both members must be present and numeric; any other members are ignored.
    if (x == json.end() || y == json.end() || !x->is_number() || !y->is_number()) {
        return std::nullopt;
    }
    return AlignmentPoint(x->get<double>(), y->get<double>());
}

Result<std::optional<Rotate>> parseRotate(AttrText text) {
    return decodeOptional<Rotate>(text, [](const Json& json) {
        if (json.is_number()) {
            return Rotate{json.get<double>(), {0, 0}};
        }
        const Json& obj = expectObject(json, "rotate");
        return Rotate{numberMember(obj, "angle").value_or(0), alignmentMember(obj)};
    });
}

Result<std::optional<Scale>> parseScale(AttrText text) {
    return decodeOptional<Scale>(text, [](const Json& json) {
        if (json.is_number()) {
            // A bare number sets only the uniform scale; scale_x and scale_y stay empty.
            return Scale{json.get<double>(), std::nullopt, std::nullopt, {0, 0}};
        }
        const Json& obj = expectObject(json, "scale");
        // Each factor is kept only when given, so an empty object yields a Scale with no factors,
        // centred at (0, 0).
        return Scale{numberMember(obj, "scale"), numberMember(obj, "scale_x"),
                     numberMember(obj, "scale_y"), alignmentMember(obj)};
    });
}

Result<std::optional<Offset>> parseOffset(AttrText text) {
    return decodeOptional<Offset>(text, [](const Json& json) { return offsetOf(json); });
}

Result<std::vector<Offset>> parseOffsetList(AttrText text) {
    if (!text) {
        return std::vector<Offset>();
    }
    return guarded([&] {
        const Json json = parseJsonText(*text);
        std::vector<Offset> result;
        // Absent text and JSON null both give an empty list, not an error.
        if (json.is_null()) {
            return result;
        }
        if (!json.is_array()) {
            fail("points: expected an array of offsets");
        }
        for (const Json& item : json) {
            // Null entries are skipped, so [[0, 0], null, {"x": 1}] gives (0, 0) and (1, 0); any
            // other malformed entry fails the whole list.
            if (!item.is_null()) {
                result.push_back(offsetOf(item));
            }
        }
        return result;
    });
}

} // namespace torvo
