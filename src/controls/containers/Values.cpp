/*
 * Parses container attributes written as JSON text into Qt values: insets, alignment, a single
 * radius, a border look, colours and enum indexes. Each JSON parser goes through decodeJson, which
 * gives an empty optional for absent text or JSON null and otherwise runs the body through
 * guarded.
 */
#include "Values.h"

#include "decode/Color.h"

namespace torvo::containers {

using namespace decode_detail;

namespace {
template <class T, class F> Result<std::optional<T>> decodeJson(AttrText text, F&& body) {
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
// A missing key reads as 0, and 0 is also the fallback passed to parseDouble.
double member(const Json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? 0.0 : parseDouble(*it, 0.0);
}
} // namespace

Result<std::optional<QMarginsF>> parseInsets(AttrText text) {
    return decodeJson<QMarginsF>(text, [](const Json& json) {
        // A bare number applies to all four sides: 8 gives insets of 8 on the left, top, right and
        // bottom.
        if (json.is_number()) {
            const double v = json.get<double>();
            return QMarginsF(v, v, v, v);
        }
        const Json& obj = expectObject(json, "insets");
        return QMarginsF(member(obj, "l"), member(obj, "t"), member(obj, "r"), member(obj, "b"));
    });
}

Result<std::optional<QPointF>> parseAlignment(AttrText text) {
    return decodeJson<QPointF>(text, [](const Json& json) {
        const Json& obj = expectObject(json, "alignment");
        return QPointF(member(obj, "x"), member(obj, "y"));
    });
}

Result<std::optional<double>> parseRadius(AttrText text) {
    return decodeJson<double>(text, [](const Json& json) {
        if (json.is_number()) {
            return json.get<double>();
        }
        const Json& obj = expectObject(json, "border radius");
        // A per-corner object collapses to its largest corner, and missing corners count as 0.
        return std::max(
            {member(obj, "tl"), member(obj, "tr"), member(obj, "bl"), member(obj, "br")});
    });
}

Result<std::optional<BorderLook>> parseBorder(AttrText text) {
    return decodeJson<BorderLook>(text, [](const Json& json) {
        const Json& obj = expectObject(json, "border");
        BorderLook look;
        for (const char* key : {"t", "r", "b", "l"}) {
            auto it = obj.find(key);
            if (it == obj.end() || it->is_null()) {
                continue;
            }
            const Json& side = expectObject(*it, "border side");
            const double w = side.contains("w") ? parseDouble(side["w"], 1.0) : 1.0;
            // The widest side sets the width, and its colour replaces the kept one only when that
            // colour parses. On a tie, the later side in t, r, b, l order wins. For example, t at
            // width 1 in red with l at width 3 gives width 3 and l's colour, or red if l has no
            // readable colour.
            if (w >= look.width) {
                look.width = w;
                if (auto c = side.find("c"); c != side.end() && c->is_string()) {
                    auto color = colorFromString(c->get_ref<const std::string&>());
                    if (color.ok() && *color) {
                        look.color = (*color)->toQColor();
                    }
                }
            }
        }
        return look;
    });
}

Result<std::optional<QColor>> parseColorValue(AttrText text) {
    Result<std::optional<Color>> color = parseColor(text, nullptr);
    if (!color) {
        return color.error();
    }
    return *color ? std::optional<QColor>((*color)->toQColor()) : std::nullopt;
}

int parseEnumIndex(AttrText text, std::initializer_list<const char*> names, int fallback) {
    if (!text) {
        return fallback;
    }
    const std::string wanted = toLower(*text);
    int index = 0;
    for (const char* name : names) {
        // Both sides are compared in lower case, and a match returns its position in names.
        // Missing text or no match gives the fallback.
        if (toLower(name) == wanted) {
            return index;
        }
        ++index;
    }
    return fallback;
}

} // namespace torvo::containers
