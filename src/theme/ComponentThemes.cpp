/*
 * Decodes the per-component sections of a theme from JSON into ComponentTheme values. Each
 * component has a constexpr table of ThemeKey entries, each giving a JSON key, the ThemeKind that
 * says how to decode it and, for name kinds, the allowed spellings; kSpecs ties each top-level
 * theme key to its table. parseComponentTheme copies the component theme the Theme already holds,
 * decodes each listed key found in the object over it through decodeValue, and for "tabs_theme"
 * then derives the indicator entries from what was stored. The generated parseXxx functions only
 * look up a spec by key and forward to parseComponentTheme.
 */
#include "ComponentThemes.h"

#include "ControlStyles.h"
#include "Theme.h"
#include "ThemeDecoding.h"

#include <array>

namespace torvo {
namespace {

using K = ThemeKind;

// Allowed values for K::name and K::exactName keys. nameOf stores the spelling listed here, not
// the input, so with case-insensitive matching "DARK" for the chip's "brightness" is stored as
// "dark".
constexpr std::string_view kBrightnessNames[] = {"dark", "light"};
constexpr std::string_view kLabelBehaviors[] = {"alwaysShow", "alwaysHide", "onlyShowSelected"};
// Used with K::exactName, so only these exact spellings are accepted: "All" matches nothing and
// leaves "label_type" unset.
constexpr std::string_view kRailLabelTypes[] = {"none", "selected", "all"};
constexpr std::string_view kMenuPositions[] = {"over", "under"};
constexpr std::string_view kCapitalizations[] = {"words", "sentences", "characters", "none"};
constexpr std::string_view kSnackBarBehaviors[] = {"fixed", "floating"};
// The snack bar's "dismiss_direction" values; matched without regard to case like the other
// K::name lists.
constexpr std::string_view kDismissDirections[] = {
    "vertical", "horizontal", "endToStart", "startToEnd", "up", "down", "none"};
constexpr std::string_view kMainAxisAlignments[] = {"start",        "end",         "center",
                                                    "spaceBetween", "spaceAround", "spaceEvenly"};
constexpr std::string_view kSliderInteractions[] = {"tapAndSlide", "tapOnly", "slideOnly",
                                                    "slideThumb"};
constexpr std::string_view kTooltipTriggers[] = {"manual", "longPress", "tap"};

// Each ThemeKey pairs a JSON key with its decoding kind; a key not listed in a component's table
// is never read from that component's object.
constexpr ThemeKey kAppBar[] = {
    {"bgcolor", K::color},
    {"color", K::color},
    {"foreground_color", K::color},
    {"shadow_color", K::color},
    {"surface_tint_color", K::color},
    {"title_text_style", K::textStyle},
    {"toolbar_text_style", K::textStyle},
    {"shape", K::shape},
    {"elevation", K::number},
    {"scroll_elevation", K::number},
    {"center_title", K::boolean},
    {"title_spacing", K::number},
    {"toolbar_height", K::number},
};
// "offset" and "alignment" go through offsetFromJson and alignmentFromJson; a value that decodes
// to nothing leaves the inherited value in place.
constexpr ThemeKey kBadge[] = {
    {"bgcolor", K::color},     {"text_color", K::color},    {"text_style", K::textStyle},
    {"padding", K::insets},    {"alignment", K::alignment}, {"offset", K::offset},
    {"small_size", K::number}, {"large_size", K::number},
};
constexpr ThemeKey kBanner[] = {
    {"bgcolor", K::color},
    {"divider_color", K::color},
    {"surface_tint_color", K::color},
    {"shadow_color", K::color},
    {"elevation", K::number},
    {"padding", K::insets},
    {"leading_padding", K::insets},
    {"content_text_style", K::textStyle},
};
// "shape" here is K::notch, not K::shape: it is stored as the string "circular" or "auto", not as
// a border.
constexpr ThemeKey kBottomAppBar[] = {
    {"color", K::color},      {"shadow_color", K::color}, {"surface_tint_color", K::color},
    {"elevation", K::number}, {"height", K::number},      {"padding", K::insets},
    {"shape", K::notch},
};
// The bottom sheet's "clip_behavior" is decoded as the Clip enum and "size_constraints" as box
// constraints.
constexpr ThemeKey kBottomSheet[] = {
    {"bgcolor", K::color},
    {"shadow_color", K::color},
    {"surface_tint_color", K::color},
    {"drag_handle_color", K::color},
    {"modal_bgcolor", K::color},
    {"modal_barrier_color", K::color},
    {"elevation", K::number},
    {"modal_elevation", K::number},
    {"shape", K::shape},
    {"show_drag_handle", K::boolean},
    {"clip_behavior", K::clip},
    {"size_constraints", K::constraints},
};
// The button colors use K::colorWithoutNames, so colorOf is given no scheme for them, unlike
// K::color. "color_scheme" becomes shared SchemeOverrides rather than a color.
constexpr ThemeKey kButton[] = {
    {"button_color", K::colorWithoutNames},
    {"disabled_color", K::colorWithoutNames},
    {"hover_color", K::colorWithoutNames},
    {"focus_color", K::colorWithoutNames},
    {"highlight_color", K::colorWithoutNames},
    {"splash_color", K::colorWithoutNames},
    {"color_scheme", K::colorScheme},
    {"aligned_dropdown", K::boolean},
    {"height", K::number},
    {"min_width", K::number},
    {"shape", K::shape},
    {"padding", K::insets},
};
// The card's "margin" and the other K::insets keys go through edgeInsetsFromJson.
constexpr ThemeKey kCard[] = {
    {"color", K::color},      {"shadow_color", K::color}, {"surface_tint_color", K::color},
    {"elevation", K::number}, {"shape", K::shape},        {"clip_behavior", K::clip},
    {"margin", K::insets},
};
// State-dependent values (K::colorByState, K::cursorByState) go through getWidgetStateProperty,
// which applies the per-state decoder to the value.
constexpr ThemeKey kCheckbox[] = {
    {"fill_color", K::colorByState},
    {"overlay_color", K::colorByState},
    {"check_color", K::colorByState},
    {"splash_radius", K::number},
    {"visual_density", K::density},
    {"border_side", K::side},
    {"shape", K::shape},
    {"mouse_cursor", K::cursorByState},
};
// Only "color" is state-dependent here; the other chip colors are single colors. "brightness"
// accepts only the two names of kBrightnessNames.
constexpr ThemeKey kChip[] = {
    {"color", K::colorByState},
    {"bgcolor", K::color},
    {"shadow_color", K::color},
    {"surface_tint_color", K::color},
    {"disabled_color", K::color},
    {"selected_color", K::color},
    {"secondary_selected_color", K::color},
    {"selected_shadow_color", K::color},
    {"check_color", K::color},
    {"delete_icon_color", K::color},
    {"elevation", K::number},
    {"click_elevation", K::number},
    {"shape", K::shape},
    {"padding", K::insets},
    {"label_padding", K::insets},
    {"label_text_style", K::textStyle},
    {"secondary_label_text_style", K::textStyle},
    {"border_side", K::side},
    {"brightness", K::name, kBrightnessNames},
    {"show_checkmark", K::boolean},
    {"avatar_constraints", K::constraints},
    {"delete_icon_size_constraints", K::constraints},
};
// "heading_row_alignment" takes a main-axis alignment name; "decoration" is decoded as a box
// decoration against the theme's scheme.
constexpr ThemeKey kDataTable[] = {
    {"checkbox_horizontal_margin", K::number},
    {"column_spacing", K::number},
    {"data_row_min_height", K::number},
    {"data_row_max_height", K::number},
    {"divider_thickness", K::number},
    {"horizontal_margin", K::number},
    {"heading_row_height", K::number},
    {"data_row_color", K::colorByState},
    {"heading_row_color", K::colorByState},
    {"data_text_style", K::textStyle},
    {"heading_text_style", K::textStyle},
    {"data_row_cursor", K::cursorByState},
    {"heading_cell_cursor", K::cursorByState},
    {"decoration", K::decoration},
    {"heading_row_alignment", K::name, kMainAxisAlignments},
};
// The largest table: besides colors and text styles it holds two K::buttonStyle keys, decoded
// against the whole theme, a state-dependent "day_shape" and a "locale".
constexpr ThemeKey kDatePicker[] = {
    {"bgcolor", K::color},
    {"divider_color", K::color},
    {"surface_tint_color", K::color},
    {"shadow_color", K::color},
    {"header_bgcolor", K::color},
    {"header_foreground_color", K::color},
    {"range_picker_bgcolor", K::color},
    {"range_picker_header_bgcolor", K::color},
    {"range_picker_header_foreground_color", K::color},
    {"range_picker_shadow_color", K::color},
    {"range_picker_surface_tint_color", K::color},
    {"range_selection_bgcolor", K::color},
    {"day_bgcolor", K::colorByState},
    {"day_foreground_color", K::colorByState},
    {"day_overlay_color", K::colorByState},
    {"today_bgcolor", K::colorByState},
    {"today_foreground_color", K::colorByState},
    {"year_bgcolor", K::colorByState},
    {"year_foreground_color", K::colorByState},
    {"year_overlay_color", K::colorByState},
    {"range_selection_overlay_color", K::colorByState},
    {"elevation", K::number},
    {"range_picker_elevation", K::number},
    {"cancel_button_style", K::buttonStyle},
    {"confirm_button_style", K::buttonStyle},
    {"day_text_style", K::textStyle},
    {"year_text_style", K::textStyle},
    {"weekday_text_style", K::textStyle},
    {"header_headline_text_style", K::textStyle},
    {"header_help_text_style", K::textStyle},
    {"range_picker_header_headline_text_style", K::textStyle},
    {"range_picker_header_help_text_style", K::textStyle},
    {"shape", K::shape},
    {"range_picker_shape", K::shape},
    {"day_shape", K::shapeByState},
    {"today_border_side", K::side},
    {"locale", K::locale},
};
// The dialog's "barrier_color" and "icon_color" are plain colors resolved against the theme's
// scheme.
constexpr ThemeKey kDialog[] = {
    {"bgcolor", K::color},
    {"shadow_color", K::color},
    {"surface_tint_color", K::color},
    {"icon_color", K::color},
    {"barrier_color", K::color},
    {"elevation", K::number},
    {"shape", K::shape},
    {"title_text_style", K::textStyle},
    {"content_text_style", K::textStyle},
    {"alignment", K::alignment},
    {"actions_padding", K::insets},
    {"inset_padding", K::insets},
    {"clip_behavior", K::clip},
};
// Every divider key is a plain color or number; no state-dependent kinds.
constexpr ThemeKey kDivider[] = {
    {"color", K::color},           {"space", K::number},           {"thickness", K::number},
    {"leading_indent", K::number}, {"trailing_indent", K::number},
};
// Only two keys; "menu_style" is decoded by menuStyleFromJSON with the whole theme and stored as a
// shared pointer.
constexpr ThemeKey kDropdownMenu[] = {
    {"menu_style", K::menuStyle},
    {"text_style", K::textStyle},
};
// Paired expanded and "collapsed_" colors are separate keys; each is set only when given.
constexpr ThemeKey kExpansionTile[] = {
    {"bgcolor", K::color},
    {"icon_color", K::color},
    {"text_color", K::color},
    {"collapsed_bgcolor", K::color},
    {"collapsed_icon_color", K::color},
    {"collapsed_text_color", K::color},
    {"clip_behavior", K::clip},
    {"tile_padding", K::insets},
    {"controls_padding", K::insets},
    {"expanded_alignment", K::alignment},
};
// The floating action button's five elevations are independent numbers; "mouse_cursor" is
// state-dependent.
constexpr ThemeKey kFab[] = {
    {"bgcolor", K::color},
    {"foreground_color", K::color},
    {"hover_color", K::color},
    {"focus_color", K::color},
    {"splash_color", K::color},
    {"elevation", K::number},
    {"focus_elevation", K::number},
    {"hover_elevation", K::number},
    {"highlight_elevation", K::number},
    {"disabled_elevation", K::number},
    {"shape", K::shape},
    {"enable_feedback", K::boolean},
    {"extended_padding", K::insets},
    {"extended_text_style", K::textStyle},
    {"extended_icon_label_spacing", K::number},
    {"icon_size", K::number},
    {"mouse_cursor", K::cursorByState},
    {"size_constraints", K::constraints},
    {"extended_size_constraints", K::constraints},
};
// "shadows" is a list of box shadows decoded against the theme's scheme.
constexpr ThemeKey kIcon[] = {
    {"color", K::color},     {"apply_text_scaling", K::boolean},
    {"fill", K::number},     {"opacity", K::number},
    {"size", K::number},     {"optical_size", K::number},
    {"grade", K::number},    {"weight", K::number},
    {"shadows", K::shadows},
};
// "visual_density" is K::density, which parses only string values and ignores any other JSON type
// without failing.
constexpr ThemeKey kListTile[] = {
    {"icon_color", K::color},
    {"text_color", K::color},
    {"selected_color", K::color},
    {"selected_tile_color", K::color},
    {"bgcolor", K::color},
    {"shape", K::shape},
    {"content_padding", K::insets},
    {"visual_density", K::density},
    {"title_text_style", K::textStyle},
    {"subtitle_text_style", K::textStyle},
    {"leading_and_trailing_text_style", K::textStyle},
    {"min_vertical_padding", K::number},
    {"min_leading_width", K::number},
    {"min_tile_height", K::number},
    {"horizontal_spacing", K::number},
    {"enable_feedback", K::boolean},
    {"dense", K::boolean},
    {"mouse_cursor", K::cursorByState},
};
// "label_text_style" is state-dependent; every per-state value must be a JSON object or decoding
// fails with "a text style".
constexpr ThemeKey kNavigationBar[] = {
    {"bgcolor", K::color},
    {"shadow_color", K::color},
    {"surface_tint_color", K::color},
    {"indicator_color", K::color},
    {"overlay_color", K::colorByState},
    {"elevation", K::number},
    {"height", K::number},
    {"label_text_style", K::textStyleByState},
    {"indicator_shape", K::shape},
    {"label_behavior", K::name, kLabelBehaviors},
};
// Shares its indicator keys with the navigation bar but has a fixed "tile_height" instead of a
// label behavior.
constexpr ThemeKey kNavigationDrawer[] = {
    {"bgcolor", K::color},
    {"shadow_color", K::color},
    {"surface_tint_color", K::color},
    {"indicator_color", K::color},
    {"elevation", K::number},
    {"tile_height", K::number},
    {"label_text_style", K::textStyleByState},
    {"indicator_shape", K::shape},
};
// "label_type" is the only K::exactName key in the tables, so its value must match one of
// kRailLabelTypes including case.
constexpr ThemeKey kNavigationRail[] = {
    {"bgcolor", K::color},
    {"indicator_color", K::color},
    {"elevation", K::number},
    {"min_width", K::number},
    {"min_extended_width", K::number},
    {"group_alignment", K::number},
    {"selected_label_text_style", K::textStyle},
    {"unselected_label_text_style", K::textStyle},
    {"label_type", K::exactName, kRailLabelTypes},
    {"indicator_shape", K::shape},
    {"use_indicator", K::boolean},
};
// "text_style" is a single style while "label_text_style" varies by state.
constexpr ThemeKey kPopupMenu[] = {
    {"color", K::color},
    {"surface_tint_color", K::color},
    {"shadow_color", K::color},
    {"icon_color", K::color},
    {"text_style", K::textStyle},
    {"label_text_style", K::textStyleByState},
    {"enable_feedback", K::boolean},
    {"elevation", K::number},
    {"icon_size", K::number},
    {"menu_position", K::name, kMenuPositions},
    {"mouse_cursor", K::cursorByState},
    {"shape", K::shape},
    {"menu_padding", K::insets},
};
// All track colors are single colors; only "linear_min_height" is numeric.
constexpr ThemeKey kProgressIndicator[] = {
    {"color", K::color},
    {"circular_track_color", K::color},
    {"linear_track_color", K::color},
    {"refresh_bgcolor", K::color},
    {"linear_min_height", K::number},
};
// A subset of the checkbox keys: no check color, border or shape.
constexpr ThemeKey kRadio[] = {
    {"fill_color", K::colorByState},    {"overlay_color", K::colorByState},
    {"splash_radius", K::number},       {"visual_density", K::density},
    {"mouse_cursor", K::cursorByState},
};
// "thickness" uses K::numberByStateOrZero: each per-state value is parsed with 0.0 as the
// fallback, so a state whose value does not parse yields 0 rather than nothing.
constexpr ThemeKey kScrollbar[] = {
    {"track_visibility", K::booleanByState},
    {"thumb_visibility", K::booleanByState},
    {"track_color", K::colorByState},
    {"track_border_color", K::colorByState},
    {"thumb_color", K::colorByState},
    {"thickness", K::numberByStateOrZero},
    {"radius", K::number},
    {"cross_axis_margin", K::number},
    {"main_axis_margin", K::number},
    {"min_thumb_length", K::number},
    {"interactive", K::boolean},
};
// Nearly every key is state-dependent. Shape, border side and padding first go through asStateMap,
// which is given the field names of a single value ("type"; "w", "c", "sa"; "l", "t", "r", "b").
constexpr ThemeKey kSearchBar[] = {
    {"bgcolor", K::colorByState},
    {"overlay_color", K::colorByState},
    {"shadow_color", K::colorByState},
    {"surface_tint_color", K::colorByState},
    {"elevation", K::numberByState},
    {"text_style", K::textStyleByState},
    {"hint_style", K::textStyleByState},
    {"shape", K::shapeByState},
    {"border_side", K::sideByState},
    {"padding", K::insetsByState},
    {"text_capitalization", K::name, kCapitalizations},
    {"size_constraints", K::constraints},
};
// The non-state counterpart of the search bar: single colors, one shape and one border side.
constexpr ThemeKey kSearchView[] = {
    {"bgcolor", K::color},
    {"surface_tint_color", K::color},
    {"divider_color", K::color},
    {"elevation", K::number},
    {"header_height", K::number},
    {"header_text_style", K::textStyle},
    {"header_hint_text_style", K::textStyle},
    {"shape", K::shape},
    {"border_side", K::side},
    {"size_constraints", K::constraints},
};
// "selected_icon" is stored as the raw icon-name string when the value is a string; any other type
// is ignored.
constexpr ThemeKey kSegmentedButton[] = {
    {"selected_icon", K::icon},
    {"style", K::buttonStyle},
};
// All slider colors are single colors; "interaction" accepts the kSliderInteractions names in any
// case.
constexpr ThemeKey kSlider[] = {
    {"active_track_color", K::color},
    {"inactive_track_color", K::color},
    {"secondary_active_track_color", K::color},
    {"disabled_active_track_color", K::color},
    {"disabled_inactive_track_color", K::color},
    {"disabled_secondary_active_track_color", K::color},
    {"thumb_color", K::color},
    {"disabled_thumb_color", K::color},
    {"overlay_color", K::color},
    {"value_indicator_color", K::color},
    {"value_indicator_stroke_color", K::color},
    {"overlapping_shape_stroke_color", K::color},
    {"active_tick_mark_color", K::color},
    {"inactive_tick_mark_color", K::color},
    {"disabled_active_tick_mark_color", K::color},
    {"disabled_inactive_tick_mark_color", K::color},
    {"value_indicator_text_style", K::textStyle},
    {"mouse_cursor", K::cursorByState},
    {"min_thumb_separation", K::number},
    {"track_height", K::number},
    {"interaction", K::name, kSliderInteractions},
};
// "behavior" and "dismiss_direction" are both case-insensitive name lists.
constexpr ThemeKey kSnackBar[] = {
    {"bgcolor", K::color},
    {"action_text_color", K::color},
    {"action_bgcolor", K::color},
    {"close_icon_color", K::color},
    {"disabled_action_text_color", K::color},
    {"disabled_action_bgcolor", K::color},
    {"elevation", K::number},
    {"width", K::number},
    {"action_overflow_threshold", K::number},
    {"shape", K::shape},
    {"behavior", K::name, kSnackBarBehaviors},
    {"content_text_style", K::textStyle},
    {"inset_padding", K::insets},
    {"dismiss_direction", K::name, kDismissDirections},
    {"show_close_icon", K::boolean},
};
// "thumb_icon" is an icon name per state, each of which must be a string; "track_outline_width" is
// a number per state.
constexpr ThemeKey kSwitch[] = {
    {"thumb_color", K::colorByState},
    {"track_color", K::colorByState},
    {"overlay_color", K::colorByState},
    {"track_outline_color", K::colorByState},
    {"splash_radius", K::number},
    {"thumb_icon", K::iconByState},
    {"track_outline_width", K::numberByState},
    {"mouse_cursor", K::cursorByState},
};
// The indicator_* keys are each decoded here like any other key, and applyTabIndicator later
// combines radius, side and padding into one "indicator" entry. "indicator_tab_size" chooses
// between "tab" and "label" there.
constexpr ThemeKey kTabBar[] = {
    {"indicator_color", K::color},
    {"divider_color", K::color},
    {"label_color", K::color},
    {"unselected_label_color", K::color},
    {"overlay_color", K::colorByState},
    {"indicator_tab_size", K::boolean},
    {"indicator_border_radius", K::borderRadius},
    {"indicator_border_side", K::side},
    {"indicator_padding", K::insets},
    {"mouse_cursor", K::cursorByState},
    {"label_padding", K::insets},
    {"divider_height", K::number},
    {"label_text_style", K::textStyle},
    {"unselected_label_text_style", K::textStyle},
};
// The separator keys are the only state-dependent ones; the two button styles are decoded like the
// date picker's.
constexpr ThemeKey kTimePicker[] = {
    {"bgcolor", K::color},
    {"day_period_color", K::color},
    {"day_period_text_color", K::color},
    {"dial_bgcolor", K::color},
    {"dial_hand_color", K::color},
    {"dial_text_color", K::color},
    {"entry_mode_icon_color", K::color},
    {"hour_minute_color", K::color},
    {"hour_minute_text_color", K::color},
    {"elevation", K::number},
    {"padding", K::insets},
    {"shape", K::shape},
    {"day_period_shape", K::shape},
    {"hour_minute_shape", K::shape},
    {"day_period_border_side", K::side},
    {"day_period_text_style", K::textStyle},
    {"dial_text_style", K::textStyle},
    {"help_text_style", K::textStyle},
    {"hour_minute_text_style", K::textStyle},
    {"cancel_button_style", K::buttonStyle},
    {"confirm_button_style", K::buttonStyle},
    {"time_selector_separator_color", K::colorByState},
    {"time_selector_separator_text_style", K::textStyleByState},
};
// The three K::duration keys go through durationFromJson; "trigger_mode" takes one of
// kTooltipTriggers.
constexpr ThemeKey kTooltip[] = {
    {"enable_feedback", K::boolean}, {"exclude_from_semantics", K::boolean},
    {"prefer_below", K::boolean},    {"height", K::number},
    {"vertical_offset", K::number},  {"text_style", K::textStyle},
    {"padding", K::insets},          {"margin", K::insets},
    {"wait_duration", K::duration},  {"show_duration", K::duration},
    {"exit_duration", K::duration},  {"trigger_mode", K::name, kTooltipTriggers},
    {"decoration", K::decoration},
};

// Maps each top-level theme key to its table. componentSpec scans this in order and returns the
// first match, so each key must appear once; the order has no other effect.
constexpr ComponentSpec kSpecs[] = {
    {"scrollbar_theme", kScrollbar},
    {"tabs_theme", kTabBar},
    {"dialog_theme", kDialog},
    {"bottom_sheet_theme", kBottomSheet},
    {"card_theme", kCard},
    {"chip_theme", kChip},
    {"floating_action_button_theme", kFab},
    {"bottom_app_bar_theme", kBottomAppBar},
    {"checkbox_theme", kCheckbox},
    {"radio_theme", kRadio},
    {"badge_theme", kBadge},
    {"switch_theme", kSwitch},
    {"divider_theme", kDivider},
    {"snackbar_theme", kSnackBar},
    {"banner_theme", kBanner},
    {"date_picker_theme", kDatePicker},
    {"navigation_rail_theme", kNavigationRail},
    {"appbar_theme", kAppBar},
    {"dropdown_menu_theme", kDropdownMenu},
    {"list_tile_theme", kListTile},
    {"tooltip_theme", kTooltip},
    {"expansion_tile_theme", kExpansionTile},
    {"slider_theme", kSlider},
    {"progress_indicator_theme", kProgressIndicator},
    {"popup_menu_theme", kPopupMenu},
    {"search_bar_theme", kSearchBar},
    {"search_view_theme", kSearchView},
    {"navigation_drawer_theme", kNavigationDrawer},
    {"navigation_bar_theme", kNavigationBar},
    {"data_table_theme", kDataTable},
    {"button_theme", kButton},
    {"segmented_button_theme", kSegmentedButton},
    {"icon_theme", kIcon},
    {"time_picker_theme", kTimePicker},
};
// The TORVO_COMPONENT_THEME list below also has 34 entries, each of which dereferences
// componentSpec(key) unchecked, so a spec removed here without updating the count fails to
// compile.
static_assert(std::size(kSpecs) == 34);

// Any non-string value gives nullopt, so the key stays unset instead of failing. On a match the
// listed spelling is returned: with exact false, "ONLYSHOWSELECTED" against kLabelBehaviors gives
// "onlyShowSelected"; with exact true the same input gives nullopt.
std::optional<std::string> nameOf(const Json& v, std::span<const std::string_view> names,
                                  bool exact) {
    if (!v.is_string())
        return std::nullopt;
    const std::string& text = v.get_ref<const std::string&>();
    // Without exact matching both sides are lowered, so the list's own casing does not matter for
    // the comparison.
    for (std::string_view n : names)
        if (exact ? text == n : toLower(text) == toLower(n))
            return std::string(n);
    return std::nullopt;
}

// Stores only a decoded value; nullopt leaves whatever `out` already holds, which may be the value
// copied from the theme's base component theme.
template <class T> void setIf(ComponentTheme& out, std::string_view key, std::optional<T> v) {
    if (v)
        out.set(std::string(key), std::move(*v));
}

// Decodes one value into `out`; throws decode_detail::Failure (or a JSON type error) for a
// value of the wrong kind.
void decodeValue(ComponentTheme& out, const ThemeKey& k, const Json& v, const Theme& theme) {
    using namespace decode_detail;
    // The theme itself serves as the color scheme that color values are resolved against.
    const ColorScheme* scheme = &theme;
    const std::string_view key = k.key;
    // One case per ThemeKind; the kind alone decides the decoder and the stored type.
    switch (k.kind) {
    case K::color:
        setIf(out, key, colorOf(v, scheme));
        break;
    // The only color case that hands colorOf a null scheme.
    case K::colorWithoutNames:
        setIf(out, key, colorOf(v, nullptr));
        break;
    case K::colorByState:
        setIf(out, key, unwrap(widgetStateColorFromJson(v, scheme)));
        break;
    case K::number:
        setIf(out, key, parseDouble(v));
        break;
    case K::numberByState:
        setIf(out, key, unwrap(getWidgetStateProperty<double>(v, [](const Json& x) {
                  return parseDouble(x);
              })));
        break;
    // The same as K::numberByState except that each per-state value falls back to 0.0.
    case K::numberByStateOrZero:
        setIf(out, key, unwrap(getWidgetStateProperty<double>(v, [](const Json& x) {
                  return parseDouble(x, 0.0);
              })));
        break;
    case K::boolean:
        setIf(out, key, parseBool(v));
        break;
    case K::booleanByState:
        setIf(out, key,
              unwrap(getWidgetStateProperty<bool>(v, [](const Json& x) { return parseBool(x); })));
        break;
    case K::textStyle:
        setIf(out, key, unwrap(textStyleFromJson(v, scheme)));
        break;
    case K::textStyleByState:
        // Each per-state value must be an object; expectObject fails with "a text style"
        // otherwise, before the style is decoded.
        setIf(out, key, unwrap(getWidgetStateProperty<TextStyle>(v, [&](const Json& x) {
                  expectObject(x, "a text style");
                  return unwrap(textStyleFromJson(x, scheme));
              })));
        break;
    case K::locale:
        setIf(out, key, localeFromJson(v));
        break;
    case K::shape:
        setIf(out, key, unwrap(outlinedBorderFromJson(v)));
        break;
    // The state map is built from `v` by asStateMap with the single field "type" before each entry
    // is decoded as an outlined border.
    case K::shapeByState:
        setIf(out, key,
              unwrap(getWidgetStateProperty<OutlinedBorder>(
                  asStateMap(v, {"type"}),
                  [](const Json& x) { return unwrap(outlinedBorderFromJson(x)); })));
        break;
    case K::side:
        setIf(out, key, unwrap(borderSideFromJson(v, scheme)));
        break;
    // As with shapes, asStateMap receives the border side's field names; each entry is then
    // decoded against the theme's scheme.
    case K::sideByState:
        setIf(out, key,
              unwrap(getWidgetStateProperty<BorderSide>(
                  asStateMap(v, {"w", "c", "sa"}),
                  [&](const Json& x) { return unwrap(borderSideFromJson(x, scheme)); })));
        break;
    case K::insets:
        setIf(out, key, edgeInsetsFromJson(v));
        break;
    case K::insetsByState:
        setIf(out, key,
              unwrap(getWidgetStateProperty<EdgeInsets>(
                  asStateMap(v, {"l", "t", "r", "b"}),
                  [](const Json& x) { return edgeInsetsFromJson(x); })));
        break;
    case K::alignment:
        setIf(out, key, unwrap(alignmentFromJson(v)));
        break;
    case K::constraints:
        setIf(out, key, boxConstraintsFromJson(v));
        break;
    case K::decoration:
        setIf(out, key, unwrap(boxDecorationFromJson(v, scheme, nullptr)));
        break;
    case K::clip:
        setIf(out, key, enumFromJson<Clip>(v));
        break;
    // Non-string values are skipped without error; a string that parseVisualDensity does not
    // recognize leaves the key unset.
    case K::density:
        if (v.is_string())
            setIf(out, key, parseVisualDensity(std::string_view(v.get_ref<const std::string&>())));
        break;
    case K::duration:
        setIf(out, key, unwrap(durationFromJson(v)));
        break;
    case K::cursor:
        if (!v.is_null())
            setIf(out, key, enumFromJson<MouseCursor>(Json(expectString(v, "a mouse cursor"))));
        break;
    // Each per-state value must be a string, else expectString fails with "a mouse cursor"; the
    // string is then decoded as the MouseCursor enum.
    case K::cursorByState:
        setIf(out, key, unwrap(getWidgetStateProperty<MouseCursor>(v, [](const Json& x) {
                  return enumFromJson<MouseCursor>(Json(expectString(x, "a mouse cursor")));
              })));
        break;
    // Decoded with the whole theme, not just its scheme, and stored as a shared pointer to a const
    // ButtonStyle; nothing is stored when decoding yields no style.
    case K::buttonStyle: {
        auto style = unwrap(buttonStyleFromJSON(theme, v));
        if (style)
            out.set(std::string(key), std::shared_ptr<const ButtonStyle>(
                                          std::make_shared<ButtonStyle>(std::move(*style))));
        break;
    }
    case K::menuStyle: {
        auto style = unwrap(menuStyleFromJSON(theme, v));
        if (style)
            out.set(std::string(key), std::shared_ptr<const MenuStyle>(
                                          std::make_shared<MenuStyle>(std::move(*style))));
        break;
    }
    case K::offset:
        setIf(out, key, offsetFromJson(v));
        break;
    // Strings are stored as given; any other type is ignored.
    case K::icon:
        if (v.is_string())
            out.set(std::string(key), v.get<std::string>());
        break;
    case K::iconByState:
        setIf(out, key, unwrap(getWidgetStateProperty<std::string>(v, [](const Json& x) {
                  return std::string(expectString(x, "an icon name"));
              })));
        break;
    case K::shadows:
        setIf(out, key, unwrap(boxShadowsFromJson(v, scheme)));
        break;
    case K::borderRadius:
        setIf(out, key, borderRadiusFromJson(v));
        break;
    // Only strings are parsed. A circular notch is stored as "circular" and any other parsed shape
    // as "auto"; an unparsed string leaves the key unset.
    case K::notch:
        if (v.is_string())
            if (auto n = parseNotchedShape(std::string_view(v.get_ref<const std::string&>())))
                out.set(std::string(key),
                        std::string(*n == NotchedShape::circular ? "circular" : "auto"));
        break;
    // The overrides are decoded and wrapped in a shared const pointer, like the button and menu
    // styles.
    case K::colorScheme:
        if (!v.is_null())
            out.set(std::string(key),
                    std::shared_ptr<const SchemeOverrides>(
                        std::make_shared<SchemeOverrides>(unwrap(schemeOverridesFromJson(v)))));
        break;
    // Both name kinds go through nameOf with the entry's own list; they differ only in case
    // sensitivity.
    case K::name:
        setIf(out, key, nameOf(v, k.names, false));
        break;
    case K::exactName:
        setIf(out, key, nameOf(v, k.names, true));
        break;
    }
}

// The tab bar's indicator: an underline built from the radius, side and padding keys when any
// of them is given, and the indicator size always.
void applyTabIndicator(ComponentTheme& out, const Json& object, const Theme& theme) {
    // contains() is true even for a key given as null, so {"indicator_padding": null} still builds
    // a custom indicator from defaults.
    const bool custom = object.contains("indicator_border_radius") ||
                        object.contains("indicator_border_side") ||
                        object.contains("indicator_padding");
    if (custom) {
        TabIndicator indicator;
        // With no radius or an undecodable one, the radius is {2, 2, 0, 0}: used as the decoder's
        // fallback and again if it returns nothing.
        indicator.radius = borderRadiusFromJson(object.value("indicator_border_radius", Json()),
                                                BorderRadius{2, 2, 0, 0})
                               .value_or(BorderRadius{2, 2, 0, 0});
        // Reads the indicator color already in `out`, set by the table loop or copied from the
        // base theme; without it the scheme's primary color is used.
        const Color* indicatorColor = out.get<Color>("indicator_color");
        const Color sideColor = indicatorColor ? *indicatorColor : theme.color(SchemeRole::Primary);
        // The side is decoded with `sideColor` as its fallback color, so a side without a color
        // takes the indicator color; a missing side becomes a 2-wide side of that color.
        auto side = decode_detail::unwrap(
            borderSideFromJson(object.value("indicator_border_side", Json()), &theme, sideColor));
        indicator.side = side.value_or(BorderSide{sideColor, 2.0});
        // Missing or undecodable padding becomes default EdgeInsets.
        indicator.padding =
            edgeInsetsFromJson(object.value("indicator_padding", Json())).value_or(EdgeInsets{});
        out.set("indicator", indicator);
    }
    // Set on every call, custom indicator or not: "tab" only when "indicator_tab_size" is present
    // and true, else "label". Because `out` starts from the base, a base value of true with no key
    // in the object still gives "tab".
    const bool* tabSize = out.get<bool>("indicator_tab_size");
    out.set("indicator_size", std::string(tabSize && *tabSize ? "tab" : "label"));
}

} // namespace

// A view of the static table; it lives as long as the program.
std::span<const ComponentSpec> componentSpecs() {
    return kSpecs;
}

// Linear scan over the 34 specs by exact key; returns nullptr for an unknown key.
const ComponentSpec* componentSpec(std::string_view themeKey) {
    for (const ComponentSpec& cfg : kSpecs)
        if (cfg.themeKey == themeKey)
            return &cfg;
    return nullptr;
}

Result<std::optional<ComponentTheme>> parseComponentTheme(const ComponentSpec& cfg,
                                                          const Theme& theme, const Json& object) {
    // A null object means "not given": the result is an empty optional and the base component
    // theme is not copied. An empty object {} instead yields a copy of the base.
    if (object.is_null())
        return std::optional<ComponentTheme>();
    // Everything that can throw runs inside decode_detail::guarded, whose Result is what this
    // function returns.
    return decode_detail::guarded([&] {
        // A non-object fails here, with the component's theme key in the message.
        decode_detail::expectObject(object, cfg.themeKey);
        ComponentTheme out;
        // Starting from the theme's current component theme makes the object an overlay: keys it
        // omits keep their existing values.
        if (const ComponentTheme* base = theme.component(cfg.themeKey))
            out = *base;
        // Keys are read only from the spec's table, in table order; missing and null keys are
        // skipped, which also keeps the base values.
        for (const ThemeKey& k : cfg.keys) {
            auto it = object.find(std::string(k.key));
            if (it == object.end() || it->is_null())
                continue;
            decodeValue(out, k, *it, theme);
        }
        // Must come after the loop, since the indicator reads "indicator_color" and
        // "indicator_tab_size" from `out`.
        if (cfg.themeKey == "tabs_theme")
            applyTabIndicator(out, object, theme);
        return std::optional<ComponentTheme>(std::move(out));
    });
}

// Defines parse<Name>(theme, object) by looking up the spec for `key` and dereferencing it without
// a null check, so `key` must name an entry of kSpecs.
#define TORVO_COMPONENT_THEME(Name, key)                                                           \
    Result<std::optional<ComponentTheme>> parse##Name(const Theme& theme, const Json& object) {    \
        return parseComponentTheme(*componentSpec(key), theme, object);                            \
    }
// The function names need not echo the keys: ScrollBarTheme uses "scrollbar_theme" and TabBarTheme
// uses "tabs_theme".
TORVO_COMPONENT_THEME(AppBarTheme, "appbar_theme")
TORVO_COMPONENT_THEME(BadgeTheme, "badge_theme")
TORVO_COMPONENT_THEME(BannerTheme, "banner_theme")
TORVO_COMPONENT_THEME(BottomAppBarTheme, "bottom_app_bar_theme")
TORVO_COMPONENT_THEME(BottomSheetTheme, "bottom_sheet_theme")
TORVO_COMPONENT_THEME(ButtonTheme, "button_theme")
TORVO_COMPONENT_THEME(CardTheme, "card_theme")
TORVO_COMPONENT_THEME(CheckboxTheme, "checkbox_theme")
TORVO_COMPONENT_THEME(ChipTheme, "chip_theme")
TORVO_COMPONENT_THEME(DataTableTheme, "data_table_theme")
TORVO_COMPONENT_THEME(DatePickerTheme, "date_picker_theme")
TORVO_COMPONENT_THEME(DialogTheme, "dialog_theme")
TORVO_COMPONENT_THEME(DividerTheme, "divider_theme")
TORVO_COMPONENT_THEME(DropdownMenuTheme, "dropdown_menu_theme")
TORVO_COMPONENT_THEME(ExpansionTileTheme, "expansion_tile_theme")
TORVO_COMPONENT_THEME(FloatingActionButtonTheme, "floating_action_button_theme")
TORVO_COMPONENT_THEME(IconTheme, "icon_theme")
TORVO_COMPONENT_THEME(ListTileTheme, "list_tile_theme")
TORVO_COMPONENT_THEME(NavigationBarTheme, "navigation_bar_theme")
TORVO_COMPONENT_THEME(NavigationDrawerTheme, "navigation_drawer_theme")
TORVO_COMPONENT_THEME(NavigationRailTheme, "navigation_rail_theme")
TORVO_COMPONENT_THEME(PopupMenuTheme, "popup_menu_theme")
TORVO_COMPONENT_THEME(ProgressIndicatorTheme, "progress_indicator_theme")
TORVO_COMPONENT_THEME(RadioTheme, "radio_theme")
TORVO_COMPONENT_THEME(ScrollBarTheme, "scrollbar_theme")
TORVO_COMPONENT_THEME(SearchBarTheme, "search_bar_theme")
TORVO_COMPONENT_THEME(SearchViewTheme, "search_view_theme")
TORVO_COMPONENT_THEME(SegmentedButtonTheme, "segmented_button_theme")
TORVO_COMPONENT_THEME(SliderTheme, "slider_theme")
TORVO_COMPONENT_THEME(SnackBarTheme, "snackbar_theme")
TORVO_COMPONENT_THEME(SwitchTheme, "switch_theme")
TORVO_COMPONENT_THEME(TabBarTheme, "tabs_theme")
TORVO_COMPONENT_THEME(TimePickerTheme, "time_picker_theme")
TORVO_COMPONENT_THEME(TooltipTheme, "tooltip_theme")
#undef TORVO_COMPONENT_THEME

} // namespace torvo
