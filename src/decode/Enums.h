#pragma once
// Enumerations decoded from their names. Every enumeration here is matched without regard to
// case: the attribute text, lower-cased, is compared with each value's name, lower-cased. The
// lookup tables are built once, on first use.

#include "decode/Scalars.h"
#include "store/Brightness.h"

#include <optional>
#include <string_view>
#include <vector>

namespace torvo {

namespace decode_detail {
// Splits the stringised enumerator list of TORVO_ENUM into names.
std::vector<std::string_view> splitEnumNames(std::string_view list);
// A case-insensitive name table: the index of a name, or -1.
class EnumTable {
public:
    explicit EnumTable(const std::vector<std::string_view>& names);
    ~EnumTable();
    EnumTable(const EnumTable&) = delete;
    EnumTable& operator=(const EnumTable&) = delete;
    int find(std::string_view text) const;

private:
    struct Map;
    Map* map_;
};
} // namespace decode_detail

template <class E> struct EnumNames; // specialised by TORVO_ENUM

// Makes an enumeration declared elsewhere decodable; the names are listed in enumerator order.
#define TORVO_ENUM_NAMES(Name, ...)                                                                \
    template <> struct EnumNames<Name> {                                                           \
        static const std::vector<std::string_view>& names() {                                      \
            static const std::vector<std::string_view> list =                                      \
                decode_detail::splitEnumNames(#__VA_ARGS__);                                       \
            return list;                                                                           \
        }                                                                                          \
        static const decode_detail::EnumTable& table() {                                           \
            static const decode_detail::EnumTable lookup(names());                                 \
            return lookup;                                                                         \
        }                                                                                          \
    };

// Declares `enum class Name { a, b, ... }` whose names are decodable with `parseEnum<Name>`.
#define TORVO_ENUM(Name, ...)                                                                      \
    enum class Name { __VA_ARGS__ };                                                               \
    TORVO_ENUM_NAMES(Name, __VA_ARGS__)

// The value named `text` (any case), or none for absent or unknown text.
template <class E> std::optional<E> parseEnum(AttrText text) {
    if (!text)
        return {};
    int index = EnumNames<E>::table().find(*text);
    if (index < 0)
        return {};
    return E(index);
}
// The value named `text`, or `fallback` when absent or unknown.
template <class E> E parseEnum(AttrText text, E fallback) {
    return parseEnum<E>(text).value_or(fallback);
}
// The name of a value as the Python side spells it.
template <class E> std::string_view enumName(E value) {
    return EnumNames<E>::names()[int(value)];
}

// The same lookups on a JSON value: a string is looked up, anything else is unknown.
template <class E> std::optional<E> enumFromJson(const Json& value) {
    if (!value.is_string())
        return {};
    return parseEnum<E>(std::string_view(value.get_ref<const std::string&>()));
}
template <class E> E enumFromJson(const Json& value, E fallback) {
    return enumFromJson<E>(value).value_or(fallback);
}

TORVO_ENUM(StrokeJoin, miter, round, bevel)
TORVO_ENUM(StrokeCap, butt, round, square)
TORVO_ENUM(BoxShape, rectangle, circle)
TORVO_ENUM(SliderInteraction, tapAndSlide, tapOnly, slideOnly, slideThumb)
TORVO_ENUM(Clip, none, hardEdge, antiAlias, antiAliasWithSaveLayer)
TORVO_ENUM(SnackBarBehavior, fixed, floating)
TORVO_ENUM(LabelPosition, right, left)
TORVO_ENUM(CupertinoDatePickerMode, time, date, dateAndTime, monthYear)
TORVO_ENUM(DatePickerDateOrder, dmy, mdy, ymd, ydm)
TORVO_ENUM(CupertinoTimerPickerMode, hm, ms, hms)
TORVO_ENUM(DatePickerEntryMode, calendar, input, calendarOnly, inputOnly)
TORVO_ENUM(DatePickerMode, day, year)
TORVO_ENUM(Orientation, portrait, landscape)
TORVO_ENUM(TimePickerEntryMode, dial, input, dialOnly, inputOnly)
TORVO_ENUM(PointerDeviceKind, touch, mouse, stylus, invertedStylus, trackpad, unknown)
TORVO_ENUM(Axis, horizontal, vertical)
TORVO_ENUM(NavigationDestinationLabelBehavior, alwaysShow, alwaysHide, onlyShowSelected)
TORVO_ENUM(ScrollMode, none, auto_, adaptive, always, hidden)
TORVO_ENUM(ListTileStyle, list, drawer)
TORVO_ENUM(ListTileTitleAlignment, threeLine, titleHeight, top, center, bottom)
TORVO_ENUM(PopupMenuPosition, over, under)
TORVO_ENUM(CardVariant, elevated, filled, outlined)
TORVO_ENUM(ListTileControlAffinity, leading, trailing, platform)
TORVO_ENUM(Assertiveness, polite, assertive)
TORVO_ENUM(StackFit, loose, expand, passthrough)
TORVO_ENUM(DismissDirection, vertical, horizontal, endToStart, startToEnd, up, down, none)
TORVO_ENUM_NAMES(Brightness, light, dark)
TORVO_ENUM(PaintingStyle, fill, stroke)
TORVO_ENUM(MainAxisAlignment, start, end, center, spaceBetween, spaceAround, spaceEvenly)
TORVO_ENUM(CrossAxisAlignment, start, end, center, stretch, baseline)
TORVO_ENUM(WrapAlignment, start, end, center, spaceBetween, spaceAround, spaceEvenly)
TORVO_ENUM(WrapCrossAlignment, start, end, center)
TORVO_ENUM(TabAlignment, start, startOffset, fill, center)
TORVO_ENUM(TileMode, clamp, repeated, mirror, decal)
TORVO_ENUM(TextAlign, left, right, center, justify, start, end)
TORVO_ENUM(TextOverflow, clip, fade, ellipsis, visible)
TORVO_ENUM(TextBaseline, alphabetic, ideographic)
TORVO_ENUM(TextCapitalization, words, sentences, characters, none)
TORVO_ENUM(TextDecorationStyle, solid, double_, dotted, dashed, wavy)
TORVO_ENUM(BlendMode, clear, src, dst, srcOver, dstOver, srcIn, dstIn, srcOut, dstOut, srcATop,
           dstATop, xor_, plus, modulate, screen, overlay, darken, lighten, colorDodge, colorBurn,
           hardLight, softLight, difference, exclusion, multiply, hue, saturation, color,
           luminosity)
TORVO_ENUM(BoxFit, fill, contain, cover, fitWidth, fitHeight, none, scaleDown)
TORVO_ENUM(ImageRepeat, repeat, repeatX, repeatY, noRepeat)
TORVO_ENUM(FilterQuality, none, low, medium, high)
// The system's mouse cursors; "basic" is the arrow, "click" the pointing hand, "none" hides it.
TORVO_ENUM(MouseCursor, alias, allScroll, basic, cell, click, contextMenu, copy, disappearing,
           forbidden, grab, grabbing, help, move, noDrop, none, precise, progress, resizeColumn,
           resizeDown, resizeDownLeft, resizeDownRight, resizeLeft, resizeLeftRight, resizeRight,
           resizeRow, resizeUp, resizeUpDown, resizeUpLeft, resizeUpLeftDownRight, resizeUpRight,
           resizeUpRightDownLeft, text, verticalText, wait, zoomIn, zoomOut)

// The decoders with a fixed default for absent or unknown text; the others are
// `parseEnum<E>(text)` (none) or `parseEnum(text, callersDefault)`.
inline StrokeJoin parseStrokeJoin(AttrText t) {
    return parseEnum(t, StrokeJoin::miter);
}
inline LabelPosition parseLabelPosition(AttrText t) {
    return parseEnum(t, LabelPosition::right);
}
inline CupertinoDatePickerMode parseCupertinoDatePickerMode(AttrText t) {
    return parseEnum(t, CupertinoDatePickerMode::dateAndTime);
}
inline CupertinoTimerPickerMode parseCupertinoTimerPickerMode(AttrText t) {
    return parseEnum(t, CupertinoTimerPickerMode::hms);
}
inline DatePickerEntryMode parseDatePickerEntryMode(AttrText t) {
    return parseEnum(t, DatePickerEntryMode::calendar);
}
inline DatePickerMode parseDatePickerMode(AttrText t) {
    return parseEnum(t, DatePickerMode::day);
}
inline TimePickerEntryMode parseTimePickerEntryMode(AttrText t) {
    return parseEnum(t, TimePickerEntryMode::dial);
}
inline ScrollMode parseScrollMode(AttrText t) {
    return parseEnum(t, ScrollMode::none);
}
inline CardVariant parseCardVariant(AttrText t) {
    return parseEnum(t, CardVariant::elevated);
}
inline ListTileControlAffinity parseListTileControlAffinity(AttrText t) {
    return parseEnum(t, ListTileControlAffinity::platform);
}
inline Assertiveness parseAssertiveness(AttrText t) {
    return parseEnum(t, Assertiveness::polite);
}
inline StackFit parseStackFit(AttrText t) {
    return parseEnum(t, StackFit::loose);
}
inline PaintingStyle parsePaintingStyle(AttrText t) {
    return parseEnum(t, PaintingStyle::fill);
}
inline WrapAlignment parseWrapAlignment(AttrText t) {
    return parseEnum(t, WrapAlignment::start);
}
inline ImageRepeat parseImageRepeat(AttrText t) {
    return parseEnum(t, ImageRepeat::noRepeat);
}
inline FilterQuality parseFilterQuality(AttrText t) {
    return parseEnum(t, FilterQuality::medium);
}
inline TileMode parseTileMode(const Json& v) {
    return enumFromJson(v, TileMode::clamp);
}

// The notch of a bottom bar around a floating button; matched exactly (case-sensitive):
// "circular" or "auto"; anything else is none.
enum class NotchedShape { circular, automatic };
std::optional<NotchedShape> parseNotchedShape(AttrText text);

} // namespace torvo
