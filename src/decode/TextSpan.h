#pragma once
// Rich text: the "textspan" child controls of a text control, decoded into a tree of spans.

#include "decode/Enums.h"
#include "decode/Result.h"
#include "decode/TextStyle.h"
#include "protocol/Control.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace torvo {

struct TextSpan {
    std::string id; // the span's control id
    std::optional<std::string> text;
    std::optional<TextStyle> style;
    std::string url; // "" for none
    std::optional<std::string> urlTarget;
    bool disabled = false; // its own "disabled" or its parent's
    bool onClick = false, onEnter = false, onExit = false;
    std::optional<bool> spellOut;
    std::optional<std::string> semanticsLabel;
    std::vector<TextSpan> children;

    // A tap opens the link and/or sends "click".
    bool tappable() const { return !disabled && (onClick || !url.empty()); }
    bool sendsEnter() const { return !disabled && onEnter; }
    bool sendsExit() const { return !disabled && onExit; }
    // The click cursor over active and link spans; none leaves the surrounding text's cursor.
    std::optional<MouseCursor> cursor() const {
        return tappable() ? std::optional(MouseCursor::click) : std::nullopt;
    }
    bool operator==(const TextSpan&) const = default;
};

// Finds a control by id (the store's control map); null when there is none.
using ControlLookup = std::function<const Control*(const std::string& id)>;

// The spans of `parent`'s "textspan" children, in child order; children of other types are
// skipped. A style that cannot be decoded fails the whole list.
Result<std::vector<TextSpan>> parseTextSpans(const Control& parent, const ControlLookup& lookup,
                                             bool parentDisabled, const ColorScheme* scheme);
// One child as a span; none when it is not a "textspan".
Result<std::optional<TextSpan>> parseInlineSpan(const Control& child, const ControlLookup& lookup,
                                                bool parentDisabled, const ColorScheme* scheme);

} // namespace torvo
