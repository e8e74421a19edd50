/*
 * Turns state names into WidgetState values and splits the keys of a JSON state object into one
 * callback per named state, which the state-map decoders build on.
 */
#include "decode/WidgetState.h"

#include "decode/Enums.h"

namespace torvo {

// The names of WidgetState, in its order.
TORVO_ENUM(WidgetStateName, hovered, focused, pressed, dragged, selected, scrolledUnder, disabled,
           error)

std::optional<WidgetState> widgetStateFromName(std::string_view name) {
    auto state = parseEnum<WidgetStateName>(trimSpaces(name));
    if (!state)
        return {};
    // The name enum lists its names in WidgetState's order, so the index converts directly.
    return WidgetState(int(*state));
}

namespace decode_detail {

void forEachStateKey(const Json& object,
                     const std::function<void(std::optional<WidgetState>, const Json&)>& each) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        std::string_view key = it.key();
        // For example, the key "hovered,,foo" calls each for hovered, then for none (the empty
        // piece is the any-state entry), and skips the unknown "foo".
        while (true) {
            auto comma = key.find(',');
            std::string_view piece = trimSpaces(key.substr(0, comma));
            if (piece.empty())
                each(std::nullopt, it.value());
            else if (auto state = widgetStateFromName(piece))
                each(*state, it.value());
            if (comma == std::string_view::npos)
                break;
            key.remove_prefix(comma + 1);
        }
    }
}

} // namespace decode_detail

Result<std::optional<WidgetStateMap<double>>> parseWidgetStateDouble(AttrText text) {
    // A value that is no number leaves that state without a value of its own.
    return parseWidgetStateProperty<double>(text, [](const Json& v) { return parseDouble(v); });
}

} // namespace torvo
