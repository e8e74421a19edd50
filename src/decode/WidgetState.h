#pragma once
// Values that depend on the interaction states of an element (hovered, pressed, ...), decoded
// from a JSON object keyed by state names.

#include "decode/Result.h"
#include "decode/Scalars.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace torvo {

// The interaction states of an element.
enum class WidgetState : std::uint8_t {
    hovered,
    focused,
    pressed,
    dragged,
    selected,
    scrolledUnder,
    disabled,
    error,
};
inline constexpr int widgetStateCount = 8;

// A set of interaction states.
class WidgetStates {
public:
    constexpr WidgetStates() = default;
    constexpr WidgetStates(std::initializer_list<WidgetState> states) {
        for (auto s : states)
            bits_ |= bit(s);
    }
    constexpr bool has(WidgetState s) const { return bits_ & bit(s); }
    constexpr WidgetStates& set(WidgetState s, bool on = true) {
        bits_ = on ? (bits_ | bit(s)) : (bits_ & ~bit(s));
        return *this;
    }
    constexpr bool empty() const { return bits_ == 0; }

private:
    static constexpr std::uint16_t bit(WidgetState s) { return std::uint16_t(1u << int(s)); }
    std::uint16_t bits_ = 0;
};

// The state named `name` (trimmed, any case), or none for "" and unknown names.
std::optional<WidgetState> widgetStateFromName(std::string_view name);

// The order in which an element's current states are tried when resolving a state map: the
// first state of this list that the element is in and that the map has an entry for wins.
// Disabled and error override everything; a press outranks the hover and focus it comes with;
// selection comes after those so that "hovered" on a selected element still shows the hover
// value; scrolled-under is the weakest.
inline constexpr std::array<WidgetState, widgetStateCount> widgetStatePriority = {
    WidgetState::disabled, WidgetState::error,   WidgetState::pressed,  WidgetState::dragged,
    WidgetState::hovered,  WidgetState::focused, WidgetState::selected, WidgetState::scrolledUnder,
};

// A state map: a value per interaction state, a "" (any state) entry and a default.
template <class T> class WidgetStateMap {
public:
    WidgetStateMap() = default;

    // The entry for `state`, the "" entry when `state` is none.
    void set(std::optional<WidgetState> state, T value) {
        if (state)
            entries_[size_t(*state)] = std::move(value);
        else
            any_ = std::move(value);
    }
    // An entry of none removes the entry (a value that decoded to nothing).
    void set(std::optional<WidgetState> state, std::optional<T> value) {
        (state ? entries_[size_t(*state)] : any_) = std::move(value);
    }
    void setDefault(std::optional<T> value) { default_ = std::move(value); }

    const std::optional<T>& entry(std::optional<WidgetState> state) const {
        return state ? entries_[size_t(*state)] : any_;
    }

    // The value for an element in `states`: the first state (in widgetStatePriority order)
    // with an entry, else the "" entry, else the default.
    const std::optional<T>& resolve(WidgetStates states) const {
        for (WidgetState s : widgetStatePriority)
            if (states.has(s) && entries_[size_t(s)])
                return entries_[size_t(s)];
        return any_ ? any_ : default_;
    }

    bool operator==(const WidgetStateMap&) const = default;

private:
    std::array<std::optional<T>, widgetStateCount> entries_{};
    std::optional<T> any_;
    std::optional<T> default_;
};

namespace decode_detail {
// Calls `each(state, value)` for every state named by every key of `object` (keys split at
// ",", pieces trimmed and lower-cased; "" is the any-state entry, unknown names are skipped).
void forEachStateKey(const Json& object,
                     const std::function<void(std::optional<WidgetState>, const Json&)>& each);
} // namespace decode_detail

// Builds a state map from JSON: an object maps state keys to values; any other non-null value
// is the value for every state; null gives none. `convert` decodes one value and may throw
// decode_detail::Failure (or a JSON type error), which fails the whole map.
template <class T, class Convert>
Result<std::optional<WidgetStateMap<T>>> getWidgetStateProperty(const Json& json, Convert convert,
                                                                std::optional<T> fallback = {}) {
    using Map = WidgetStateMap<T>;
    if (json.is_null())
        return std::optional<Map>();
    return decode_detail::guarded([&] {
        Map map;
        map.setDefault(fallback);
        if (json.is_object())
            decode_detail::forEachStateKey(
                json, [&](std::optional<WidgetState> s, const Json& v) { map.set(s, convert(v)); });
        else
            map.set(std::nullopt, convert(json));
        return std::optional<Map>(std::move(map));
    });
}

// The same from attribute text: absent gives none, malformed JSON is an error.
template <class T, class Convert>
Result<std::optional<WidgetStateMap<T>>> parseWidgetStateProperty(AttrText text, Convert convert,
                                                                  std::optional<T> fallback = {}) {
    using Map = WidgetStateMap<T>;
    if (!text)
        return std::optional<Map>();
    Json json;
    try {
        json = decode_detail::parseJsonText(*text);
    } catch (const std::exception& e) {
        return DecodeError{e.what()};
    }
    return getWidgetStateProperty<T>(json, convert, std::move(fallback));
}

// A state map of real numbers (`parseDouble` of each value, none when it does not parse).
Result<std::optional<WidgetStateMap<double>>> parseWidgetStateDouble(AttrText text);

} // namespace torvo
