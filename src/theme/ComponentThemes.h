#pragma once
// The component theme decoders: one table per component names its keys and how each value is
// decoded; a present object starts from the base theme's component theme and replaces the
// keys it gives.

#include "ThemeValue.h"

#include <span>

namespace torvo {

class Theme;

enum class ThemeKind {
    color,
    colorWithoutNames, // color text, theme color names not recognised
    colorByState,
    number,
    numberByState,
    numberByStateOrZero, // a value that does not parse counts 0
    boolean,
    booleanByState,
    textStyle,
    textStyleByState,
    shape,
    shapeByState,
    side,
    sideByState,
    insets,
    insetsByState,
    alignment,
    constraints,
    decoration,
    clip,
    density,
    duration,
    cursor,
    cursorByState,
    buttonStyle,
    menuStyle,
    offset,
    icon,
    iconByState,
    shadows,
    locale,
    borderRadius,
    notch,
    colorScheme,
    // One of `names`, matched without regard to case, held by its name as listed.
    name,
    // One of `names`, matched exactly.
    exactName,
};

struct ThemeKey {
    std::string_view key;
    ThemeKind kind;
    std::span<const std::string_view> names = {};
};

struct ComponentSpec {
    std::string_view themeKey; // "appbar_theme"
    std::span<const ThemeKey> keys;
};

// The 34 component themes, in the order of their theme keys.
std::span<const ComponentSpec> componentSpecs();
const ComponentSpec* componentSpec(std::string_view themeKey);

// Decodes one component object against the base theme (colors resolve against its scheme).
// Null gives none. The result starts from `base`'s component theme of that key.
Result<std::optional<ComponentTheme>> parseComponentTheme(const ComponentSpec& cfg,
                                                          const Theme& theme, const Json& object);

#define TORVO_COMPONENT_THEME(Name)                                                                \
    Result<std::optional<ComponentTheme>> parse##Name(const Theme& theme, const Json& object);
TORVO_COMPONENT_THEME(AppBarTheme)
TORVO_COMPONENT_THEME(BadgeTheme)
TORVO_COMPONENT_THEME(BannerTheme)
TORVO_COMPONENT_THEME(BottomAppBarTheme)
TORVO_COMPONENT_THEME(BottomSheetTheme)
TORVO_COMPONENT_THEME(ButtonTheme)
TORVO_COMPONENT_THEME(CardTheme)
TORVO_COMPONENT_THEME(CheckboxTheme)
TORVO_COMPONENT_THEME(ChipTheme)
TORVO_COMPONENT_THEME(DataTableTheme)
TORVO_COMPONENT_THEME(DatePickerTheme)
TORVO_COMPONENT_THEME(DialogTheme)
TORVO_COMPONENT_THEME(DividerTheme)
TORVO_COMPONENT_THEME(DropdownMenuTheme)
TORVO_COMPONENT_THEME(ExpansionTileTheme)
TORVO_COMPONENT_THEME(FloatingActionButtonTheme)
TORVO_COMPONENT_THEME(IconTheme)
TORVO_COMPONENT_THEME(ListTileTheme)
TORVO_COMPONENT_THEME(NavigationBarTheme)
TORVO_COMPONENT_THEME(NavigationDrawerTheme)
TORVO_COMPONENT_THEME(NavigationRailTheme)
TORVO_COMPONENT_THEME(PopupMenuTheme)
TORVO_COMPONENT_THEME(ProgressIndicatorTheme)
TORVO_COMPONENT_THEME(RadioTheme)
TORVO_COMPONENT_THEME(ScrollBarTheme)
TORVO_COMPONENT_THEME(SearchBarTheme)
TORVO_COMPONENT_THEME(SearchViewTheme)
TORVO_COMPONENT_THEME(SegmentedButtonTheme)
TORVO_COMPONENT_THEME(SliderTheme)
TORVO_COMPONENT_THEME(SnackBarTheme)
TORVO_COMPONENT_THEME(SwitchTheme)
TORVO_COMPONENT_THEME(TabBarTheme)
TORVO_COMPONENT_THEME(TimePickerTheme)
TORVO_COMPONENT_THEME(TooltipTheme)
#undef TORVO_COMPONENT_THEME

} // namespace torvo
