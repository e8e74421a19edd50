#pragma once
// The values a theme holds: one variant type for every kind of value that component themes
// and control styles decode, and the component theme as a map of its keys to such values.

#include "decode/Color.h"
#include "decode/Decoration.h"
#include "decode/Enums.h"
#include "decode/Geometry.h"
#include "decode/TextStyle.h"
#include "decode/WidgetState.h"

#include <QPointF>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace torvo {

// Component density. "adaptivePlatformDensity" is compact on the desktop.
enum class VisualDensity { standard, comfortable, compact };

struct ButtonStyle;
struct MenuStyle;
struct SchemeOverrides;

// The underline indicator of a tab bar built from "indicator_border_radius",
// "indicator_border_side" and "indicator_padding".
struct TabIndicator {
    BorderRadius radius;
    BorderSide side;
    EdgeInsets padding;
    bool operator==(const TabIndicator&) const = default;
};

// One decoded theme value. Enumerations are held by their canonical name ("alwaysShow").
using ThemeValue = std::variant<
    Color, double, bool, std::string, Duration, QPointF, EdgeInsets, Alignment, BorderSide,
    BorderRadius, OutlinedBorder, BoxConstraints, BoxDecoration, std::vector<BoxShadow>,
    MouseCursor, Clip, VisualDensity, TabIndicator, WidgetStateMap<Color>, WidgetStateMap<double>,
    WidgetStateMap<bool>, WidgetStateMap<std::string>, WidgetStateMap<MouseCursor>,
    WidgetStateMap<BorderSide>, WidgetStateMap<OutlinedBorder>, WidgetStateMap<EdgeInsets>,
    std::shared_ptr<const ButtonStyle>, std::shared_ptr<const MenuStyle>,
    std::shared_ptr<const SchemeOverrides>, TextStyle, WidgetStateMap<TextStyle>, Locale>;

// A component's theme: the properties a theme sets, by their theme key ("bgcolor",
// "elevation", ...). A key that is not here is left to the component's own default.
class ComponentTheme {
public:
    bool has(std::string_view key) const { return values_.find(key) != values_.end(); }
    const ThemeValue* find(std::string_view key) const {
        auto it = values_.find(key);
        return it == values_.end() ? nullptr : &it->second;
    }
    template <class T> const T* get(std::string_view key) const {
        const ThemeValue* v = find(key);
        return v ? std::get_if<T>(v) : nullptr;
    }
    void set(std::string key, ThemeValue value) {
        values_.insert_or_assign(std::move(key), std::move(value));
    }
    void remove(std::string_view key) {
        if (auto it = values_.find(key); it != values_.end())
            values_.erase(it);
    }
    const std::map<std::string, ThemeValue, std::less<>>& values() const { return values_; }
    bool empty() const { return values_.empty(); }

private:
    std::map<std::string, ThemeValue, std::less<>> values_;
};

// A value object (a side with "w" or "c", a shape with "type", insets with a side key) stands
// for every state: it becomes the "" entry of a state map. Any other value is left as it is.
inline Json asStateMap(const Json& v, std::initializer_list<const char*> valueKeys) {
    if (v.is_object())
        for (const char* k : valueKeys)
            if (v.contains(k))
                return Json::object({{"", v}});
    return v;
}

} // namespace torvo
