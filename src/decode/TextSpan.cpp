/*
 * Decodes the "textspan" children of a control into a TextSpan tree. It walks child ids through
 * the caller's lookup and recurses into each span's own children. A style decoding error is
 * rethrown as Failure, so guarded turns the whole walk into one DecodeError.
 */
#include "decode/TextSpan.h"

namespace torvo {

using namespace decode_detail;

namespace {

// Spans deeper than this keep no children, which bounds the recursion even when child references
// nest deeply or loop back.
constexpr int maxSpanDepth = 64;

std::vector<TextSpan> spansOf(const Control& parent, const ControlLookup& lookup,
                              bool parentDisabled, const ColorScheme* scheme, int depth);

std::optional<TextSpan> spanOf(const Control& c, const ControlLookup& lookup, bool parentDisabled,
                               const ColorScheme* scheme, int depth) {
    if (c.type != "textspan")
        return {};
    TextSpan span;
    span.id = c.id;
    span.text = c.attrString("text");
    if (auto style = c.attrString("style")) {
        auto decoded = parseTextStyle(std::string_view(*style), scheme);
        // A bad style aborts the whole decode instead of leaving this span unstyled.
        if (!decoded)
            fail(decoded.error().message);
        span.style = *decoded;
    }
    span.url = c.attrString("url", "");
    span.urlTarget = c.attrString("urlTarget");
    // Either flag disables the span; tappable, sendsEnter and sendsExit all test it.
    span.disabled = c.attrBool("disabled", false) || parentDisabled;
    span.onClick = c.attrBool("onClick", false);
    span.onEnter = c.attrBool("onEnter", false);
    span.onExit = c.attrBool("onExit", false);
    span.spellOut = c.attrBool("spellOut");
    span.semanticsLabel = c.attrString("semanticsLabel");
    // Nested spans inherit the parent's flag, not this span's own "disabled".
    if (depth < maxSpanDepth)
        span.children = spansOf(c, lookup, parentDisabled, scheme, depth + 1);
    return span;
}

std::vector<TextSpan> spansOf(const Control& parent, const ControlLookup& lookup,
                              bool parentDisabled, const ColorScheme* scheme, int depth) {
    std::vector<TextSpan> spans;
    // Ids the lookup does not know are skipped silently, and so is every child when the lookup is
    // empty.
    for (const std::string& childId : parent.childIds)
        if (const Control* child = lookup ? lookup(childId) : nullptr)
            if (auto span = spanOf(*child, lookup, parentDisabled, scheme, depth))
                spans.push_back(std::move(*span));
    return spans;
}

} // namespace

Result<std::vector<TextSpan>> parseTextSpans(const Control& parent, const ControlLookup& lookup,
                                             bool parentDisabled, const ColorScheme* scheme) {
    // Depth starts at zero here and in parseInlineSpan, so both allow the same nesting.
    return guarded([&] { return spansOf(parent, lookup, parentDisabled, scheme, 0); });
}

Result<std::optional<TextSpan>> parseInlineSpan(const Control& child, const ControlLookup& lookup,
                                                bool parentDisabled, const ColorScheme* scheme) {
    return guarded([&] { return spanOf(child, lookup, parentDisabled, scheme, 0); });
}

} // namespace torvo
