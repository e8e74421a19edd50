/*
 * Tests how themes are built from JSON. parseTheme makes a Theme for a brightness, optionally on
 * top of a parent theme, and the ComponentThemes and ControlStyles decoders build component
 * themes, button and menu styles, input decorations, formatters and autofill data against such a
 * theme. Most tests go through theme(), which parses a JSON string, fails the test when parsing
 * does not succeed and then returns null. Theme color names in the JSON resolve against a scheme,
 * so many expectations compare with scheme roles or with seeded() instead of literal colors.
 */
#include "Theme.h"

#include "ComponentThemes.h"
#include "ControlStyles.h"

#include <gtest/gtest.h>

using namespace torvo;

namespace {

// Returns a shared pointer so a test can keep the theme and pass .get() as a parent. On failure
// the parse error and the input are reported and null is returned.
std::shared_ptr<const Theme> theme(const char* json, Brightness b = Brightness::light,
                                   const Theme* parent = nullptr) {
    auto r = parseTheme(std::string_view(json), b, parent);
    EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().message) << " for " << json;
    return r.ok() ? *r : nullptr;
}

// Computes the expected color straight from colorSchemeFromSeed, independent of parseTheme.
QColor seeded(const char* seed, bool dark, SchemeRole role) {
    return colorSchemeFromSeed(QColor(seed), dark)[role];
}

// When the theme has no component for the key, an empty ComponentTheme is returned, so has() and
// empty() can be asserted without null checks. The static keeps the returned reference valid after
// the call.
const ComponentTheme& component(const Theme& t, std::string_view key) {
    static const ComponentTheme none;
    const ComponentTheme* c = t.component(key);
    return c ? *c : none;
}

} // namespace

TEST(Theme, BaseThemeFromSeedSwatchOrDefault) {
    // Absent: Material 3 seeded with Material blue for the brightness.
    for (Brightness b : {Brightness::light, Brightness::dark}) {
        // std::nullopt stands for no theme JSON at all, as distinct from the "{}" used elsewhere.
        auto r = parseTheme(std::nullopt, b);
        ASSERT_TRUE(r.ok());
        EXPECT_TRUE((*r)->useMaterial3);
        EXPECT_EQ((*r)->brightness, b);
        EXPECT_EQ((*r)->scheme[SchemeRole::Primary],
                  seeded("#2196F3", b == Brightness::dark, SchemeRole::Primary));
    }
    // A seed wins over a swatch.
    auto both = theme(R"({"color_scheme_seed": "green", "primary_swatch": "red"})");
    EXPECT_TRUE(both->useMaterial3);
    // The name "green" has to seed the same scheme as #4CAF50, which ties that name to that color.
    EXPECT_EQ(both->scheme[SchemeRole::Primary], seeded("#4CAF50", false, SchemeRole::Primary));
    // A swatch alone: the swatch's shades and Material 2, unless asked for 3.
    auto swatch = theme(R"({"primary_swatch": "red"})");
    EXPECT_FALSE(swatch->useMaterial3);
    // Without a seed, the swatch supplies Primary directly instead of seeding a scheme, and
    // primaryDark also comes from the swatch.
    EXPECT_EQ(swatch->scheme[SchemeRole::Primary], QColor("#F44336"));
    EXPECT_EQ(swatch->color(ThemeColor::primaryDark), Color(0xFFD32F2F));
    // Swatch names match without regard to case.
    EXPECT_TRUE(theme(R"({"primary_swatch": "RED", "use_material3": true})")->useMaterial3);
    EXPECT_EQ(theme(R"({"font_family": "Serif"})")->fontFamily, "Serif");
}

TEST(Theme, Overrides) {
    auto base = theme("{}");
    // "secondary": "primary" gives a theme color name where a color is required, so Secondary
    // keeps its base value. surface_variant again sets SurfaceContainerHighest.
    auto t = theme(R"({"color_scheme": {"primary": "#ff0000", "surface_variant": "#00ff00",
                       "secondary": "primary"}})");
    EXPECT_EQ(t->scheme[SchemeRole::Primary], QColor("#ff0000"));
    EXPECT_EQ(t->scheme[SchemeRole::SurfaceContainerHighest], QColor("#00ff00"));
    // A theme color name is no color here; every other role is the base's.
    for (int i = 0; i < kSchemeRoleCount; ++i) {
        // Only the two decodable overrides may differ from the default theme parsed from "{}".
        if (i != int(SchemeRole::Primary) && i != int(SchemeRole::SurfaceContainerHighest)) {
            EXPECT_EQ(t->scheme.roles[i], base->scheme.roles[i]) << schemeRoleKey(SchemeRole(i));
        }
    }

    // Values match without regard to case, so NONE gives none, and an unknown value keeps that
    // platform's default. ios and android show the defaults of the platforms that were not named.
    auto transitions = theme(R"({"page_transitions": {"windows": "NONE", "linux": "bogus"}})");
    EXPECT_EQ(transitions->pageTransitions.windows, PageTransition::none);
    EXPECT_EQ(transitions->pageTransitions.linux, PageTransition::zoom);
    EXPECT_EQ(transitions->pageTransitions.ios, PageTransition::cupertino);
    EXPECT_EQ(transitions->pageTransitions.android, PageTransition::fadeUpwards);

    EXPECT_EQ(theme(R"({"visual_density": "COMFORTABLE"})")->visualDensity,
              VisualDensity::comfortable);
    // adaptivePlatformDensity is accepted and resolves to compact.
    EXPECT_EQ(theme(R"({"visual_density": "adaptivePlatformDensity"})")->visualDensity,
              VisualDensity::compact);
    auto comfortable = theme(R"({"visual_density": "comfortable"})");
    // With a parent theme, an unknown density falls back to the parent's comfortable rather than
    // to the default.
    EXPECT_EQ(theme(R"({"visual_density": "roomy"})", Brightness::light, comfortable.get())
                  ->visualDensity,
              VisualDensity::comfortable);

    // Theme colors resolve theme color names against the base scheme.
    auto colors = theme(R"({"scaffold_bgcolor": "primaryContainer", "divider_color": "#123456"})");
    // A role name for a theme color takes that role's color from the base scheme, while a hex
    // string is taken literally.
    EXPECT_EQ(colors->color(ThemeColor::scaffoldBackground).toQColor(),
              base->scheme[SchemeRole::PrimaryContainer]);
    EXPECT_EQ(colors->color(ThemeColor::divider), Color(0xFF123456));
}

TEST(Theme, TextThemeStylesAreReplacedNotMerged) {
    auto base = theme(R"({"font_family": "Serif"})");
    const TextStyle& baseBody = base->textTheme[size_t(TextThemeStyle::bodyMedium)];
    // The default bodyMedium is size 14 and already carries the theme's font family and the
    // OnSurface color.
    EXPECT_EQ(baseBody.size, 14);
    EXPECT_EQ(baseBody.fontFamily, "Serif");
    EXPECT_EQ(baseBody.color->toQColor(), base->scheme[SchemeRole::OnSurface]);
    auto t = theme(R"({"text_theme": {"body_medium": {"size": 20}},
                       "primary_text_theme": {"title_large": {"color": "primary"}}})");
    // A style given in text_theme replaces the default outright, so weight and color are unset
    // rather than inherited. Styles that are not named, such as bodyLarge at 16, keep their
    // defaults.
    const TextStyle& body = t->textTheme[size_t(TextThemeStyle::bodyMedium)];
    EXPECT_EQ(body.size, 20);
    EXPECT_FALSE(body.weight);
    EXPECT_FALSE(body.color);
    EXPECT_EQ(t->textTheme[size_t(TextThemeStyle::bodyLarge)].size, 16);
    // A role name used as a text color resolves against the theme's own scheme.
    EXPECT_EQ(t->primaryTextTheme[size_t(TextThemeStyle::titleLarge)].color->toQColor(),
              t->scheme[SchemeRole::Primary]);
    EXPECT_EQ(t->style(TextThemeStyle::bodyMedium), body);
    // A style that is not an object fails the whole parse, unlike undecodable color strings, which
    // are only dropped.
    EXPECT_FALSE(
        parseTheme(std::string_view(R"({"text_theme": {"body_medium": 3}})"), Brightness::light)
            .ok());
}

TEST(Theme, NestedThemeKeepsTheParentsBase) {
    // The parent is dark, seeded with purple, and gives the card an elevation. The child asks for
    // the opposite of each of these.
    auto parent = theme(R"({"color_scheme_seed": "purple", "card_theme": {"elevation": 3}})",
                        Brightness::dark);
    auto child = theme(R"({"color_scheme_seed": "green", "use_material3": false,
                          "card_theme": {"color": "primary"}})",
                       Brightness::light, parent.get());
    // A theme with a parent ignores its own seed, use_material3 and brightness. The scheme, the
    // Material 3 flag and dark brightness all come from the parent, although the child asked for
    // light.
    EXPECT_EQ(child->scheme, parent->scheme);
    EXPECT_TRUE(child->useMaterial3);
    EXPECT_EQ(child->brightness, Brightness::dark);
    // The component theme starts from the parent's.
    const ComponentTheme& card = component(*child, "card_theme");
    // The child's card_theme adds a color to the parent's elevation rather than replacing the
    // whole component.
    ASSERT_TRUE(card.get<double>("elevation"));
    EXPECT_EQ(*card.get<double>("elevation"), 3);
    ASSERT_TRUE(card.get<Color>("color"));
    // "primary" resolves against the parent's scheme, since the child keeps the parent's scheme.
    EXPECT_EQ(card.get<Color>("color")->toQColor(), parent->scheme[SchemeRole::Primary]);
}

TEST(Theme, Failures) {
    // Each input fails the parse. The cases are: not JSON, a top level that is not an object, a
    // component or its shape of the wrong type, a swatch given as hex or as an unaccepted name,
    // and a chip color of the wrong type.
    for (const char* bad :
         {"not json", "[1, 2]", R"({"card_theme": 5})", R"({"card_theme": {"shape": 5}})",
          R"({"primary_swatch": "#ff0000"})", R"({"primary_swatch": "redAccent"})",
          R"({"chip_theme": {"color": 4}})"}) {
        EXPECT_FALSE(parseTheme(std::string_view(bad), Brightness::light).ok()) << bad;
    }
    // Undecodable colors keep the base values.
    auto base = theme("{}");
    // An undecodable color string does not fail the parse. The canvas color simply stays at the
    // default theme's value.
    EXPECT_EQ(theme(R"({"canvas_color": "nosuchcolor"})")->color(ThemeColor::canvas),
              base->color(ThemeColor::canvas));
}

TEST(ComponentThemes, Decoders) {
    // Fixes the number of component specs, so adding or removing a spec must update this count.
    EXPECT_EQ(componentSpecs().size(), 34u);
    // The tab indicator: a color alone builds no underline.
    auto plain = theme(R"({"tabs_theme": {"indicator_color": "red"}})");
    // With only indicator_color, no indicator is built, but indicator_size still gets its default,
    // label.
    const ComponentTheme& tabs = component(*plain, "tabs_theme");
    EXPECT_FALSE(tabs.has("indicator"));
    EXPECT_EQ(*tabs.get<std::string>("indicator_size"), "label");
    auto padded = theme(R"({"tabs_theme": {"indicator_color": "red", "indicator_padding": 4,
                          "indicator_tab_size": true}})");
    // indicator_padding and indicator_tab_size turn the color into an underline indicator. "red"
    // gives 0xFFF44336 with width 2 and top corners rounded by 2, and the single number 4 becomes
    // padding on all four sides.
    const TabIndicator* indicator = component(*padded, "tabs_theme").get<TabIndicator>("indicator");
    ASSERT_TRUE(indicator);
    EXPECT_EQ(indicator->side.color, Color(0xFFF44336));
    EXPECT_EQ(indicator->side.width, 2);
    EXPECT_EQ(indicator->radius, (BorderRadius{2, 2, 0, 0}));
    EXPECT_EQ(indicator->padding, (EdgeInsets{4, 4, 4, 4}));
    // indicator_tab_size true switches indicator_size from label to tab.
    EXPECT_EQ(*component(*padded, "tabs_theme").get<std::string>("indicator_size"), "tab");

    // Exact and case-insensitive names.
    EXPECT_FALSE(component(*theme(R"({"navigation_rail_theme": {"label_type": "ALL"}})"),
                           "navigation_rail_theme")
                     .has("label_type"));
    EXPECT_EQ(*component(*theme(R"({"navigation_rail_theme": {"label_type": "all"}})"),
                         "navigation_rail_theme")
                   .get<std::string>("label_type"),
              "all");
    EXPECT_EQ(
        *component(*theme(R"({"navigation_bar_theme": {"label_behavior": "ONLYSHOWSELECTED"}})"),
                   "navigation_bar_theme")
             .get<std::string>("label_behavior"),
        "onlyShowSelected");

    // State maps.
    auto scroll = theme(R"({"scrollbar_theme": {"thickness": {"hovered": 12, "": 6}}})");
    const auto* thickness =
        component(*scroll, "scrollbar_theme").get<WidgetStateMap<double>>("thickness");
    ASSERT_TRUE(thickness);
    // The hovered state picks its own value, 12, and an empty state set falls back to 6.
    EXPECT_EQ(*thickness->resolve({WidgetState::hovered}), 12);
    EXPECT_EQ(*thickness->resolve({}), 6);
    auto chip = theme(R"({"chip_theme": {"color": "#00ff00"}})");
    const auto* chipColor = component(*chip, "chip_theme").get<WidgetStateMap<Color>>("color");
    ASSERT_TRUE(chipColor);
    // A plain color given instead of a state map applies to every state, including selected and
    // disabled.
    for (WidgetStates s :
         {WidgetStates{}, WidgetStates{WidgetState::selected}, WidgetStates{WidgetState::disabled}})
        EXPECT_EQ(*chipColor->resolve(s), Color(0xFF00FF00));

    // Legacy buttons do not resolve theme names; no shape keeps the base's.
    auto button = theme(R"({"button_theme": {"button_color": "primary", "height": 40}})");
    // The legacy button_theme drops a role name instead of resolving it, and leaves shape unset
    // when none is given.
    EXPECT_FALSE(component(*button, "button_theme").has("button_color"));
    EXPECT_FALSE(component(*button, "button_theme").has("shape"));
    EXPECT_EQ(*component(*button, "button_theme").get<double>("height"), 40);
    // Text styles, by state too.
    auto nav = theme(R"({"navigation_bar_theme": {"label_text_style": {"selected": {"size": 13}}},
                        "appbar_theme": {"title_text_style": {"weight": "bold"}}})");
    const auto* labels =
        component(*nav, "navigation_bar_theme").get<WidgetStateMap<TextStyle>>("label_text_style");
    ASSERT_TRUE(labels);
    // Text style state maps resolve like number state maps, and the weight "bold" decodes to 700.
    EXPECT_EQ(labels->resolve({WidgetState::selected})->size, 13);
    EXPECT_EQ(component(*nav, "appbar_theme").get<TextStyle>("title_text_style")->weight, 700);
    // An empty date_picker_theme gets no default locale.
    EXPECT_FALSE(
        component(*theme(R"({"date_picker_theme": {}})"), "date_picker_theme").has("locale"));

    // Unknown values leave the property unset.
    auto unset =
        theme(R"({"date_picker_theme": {"elevation": "high", "shape": {"type": "blob"}}})");
    // A value of the wrong type and an unknown shape type are each dropped, so the component is
    // empty while the parse still succeeds.
    EXPECT_TRUE(component(*unset, "date_picker_theme").empty());
}

TEST(ControlStyles, ButtonAndMenuStyles) {
    auto t = theme("{}");
    // The defaults fill every state the JSON leaves out: background for bgcolor and foreground for
    // icon_color.
    ButtonStyleDefaults defaults;
    defaults.background = Color(0xFF00FF00);
    defaults.foreground = Color(0xFF111111);
    auto style = buttonStyleFromJSON(*t, Json::parse(R"({"bgcolor": {"hovered": "blue"},
                                                         "icon_color": {"pressed": "red"}})"),
                                     defaults);
    ASSERT_TRUE(style.ok());
    ASSERT_TRUE((*style)->bgcolor);
    // "blue" under hovered decodes to 0xFF2196F3, and the empty state set falls back to
    // defaults.background. icon_color has no hovered entry, so it gives defaults.foreground.
    EXPECT_EQ(*(*style)->bgcolor->resolve({WidgetState::hovered}), Color(0xFF2196F3));
    EXPECT_EQ(*(*style)->bgcolor->resolve({}), Color(0xFF00FF00));
    EXPECT_EQ(*(*style)->iconColor->resolve({WidgetState::hovered}), Color(0xFF111111));
    // Properties named neither in the JSON nor in the defaults stay unset.
    EXPECT_FALSE((*style)->color);
    EXPECT_FALSE((*style)->elevation);

    // Without defaults, a side with no color takes the Outline color, and a non-numeric elevation
    // gives 0 rather than an error. A wrongly typed shape or mouse_cursor below fails the whole
    // call instead.
    auto side = buttonStyleFromJSON(*t, Json::parse(R"({"side": {"w": 2}, "elevation": "x"})"));
    ASSERT_TRUE(side.ok());
    EXPECT_EQ((*side)->side->resolve({})->color, t->color(SchemeRole::Outline));
    EXPECT_EQ(*(*side)->elevation->resolve({}), 0);
    EXPECT_FALSE(buttonStyleFromJSON(*t, Json::parse(R"({"shape": 3})")).ok());
    EXPECT_FALSE(buttonStyleFromJSON(*t, Json::parse(R"({"mouse_cursor": 3})")).ok());

    // A menu style sets only what the JSON names, so alignment stays empty.
    auto menu = menuStyleFromJSON(*t, Json::parse(R"({"bgcolor": "red"})"));
    ASSERT_TRUE(menu.ok());
    EXPECT_FALSE((*menu)->alignment);
    EXPECT_TRUE((*menu)->bgcolor);
}

TEST(ControlStyles, FloatingActionButtonLocation) {
    // An object with x and y makes a custom offset that position() subtracts from the size:
    // 800x600 gives (800-100, 600-50) = (700, 550).
    auto custom = parseFloatingActionButtonLocation(std::string_view(R"({"x": 100, "y": 50})"));
    ASSERT_TRUE(custom.offset);
    EXPECT_EQ(custom.position(QSizeF(800, 600)), QPointF(700, 550));
    EXPECT_EQ(custom.toString(), "CustomFloatingActionButtonLocation(dx: 100.0, dy: 50.0)");
    // A two-element array gives the same location as the object form.
    EXPECT_EQ(custom, parseFloatingActionButtonLocation(std::string_view("[100, 50]")));
    // Names are lowercased, and an unknown name or no value at all gives endfloat.
    EXPECT_EQ(parseFloatingActionButtonLocation(std::string_view("CenterDocked")).name,
              "centerdocked");
    EXPECT_EQ(parseFloatingActionButtonLocation(std::string_view("middle")).name, "endfloat");
    EXPECT_EQ(parseFloatingActionButtonLocation(std::nullopt).name, "endfloat");
}

namespace {

// Records every element request and owns the QObjects it creates, so the returned pointers stay
// valid for as long as the fake lives.
class FakeElements : public DecorationElementFactory {
public:
    QObject* createElement(std::string_view id, bool disabled, bool adaptive) override {
        created.push_back({std::string(id), disabled, adaptive});
        auto* o = new QObject;
        // The id becomes the object name, so created objects can be told apart.
        o->setObjectName(QString::fromUtf8(id.data(), int(id.size())));
        owned.emplace_back(o);
        return o;
    }
    struct Call {
        std::string id;
        bool disabled, adaptive;
    };
    std::vector<Call> created;
    std::vector<std::unique_ptr<QObject>> owned;
};

InputDecoration decorate(std::map<std::string, std::string> attrs, bool focused = false,
                         DecorationChildren children = {}, DecorationElementFactory* f = nullptr) {
    // The static theme is parsed once and shared by every call.
    static auto t = theme("{}");
    InputDecorationArgs args;
    args.theme = t.get();
    // The map is held by a shared_ptr captured by the lambda, so the attribute callback stays
    // valid however long it is kept.
    auto shared = std::make_shared<std::map<std::string, std::string>>(std::move(attrs));
    args.attributes = [shared](std::string_view name) -> AttrText {
        auto it = shared->find(std::string(name));
        // A missing attribute yields a default-constructed AttrText.
        return it == shared->end() ? AttrText() : AttrText(it->second);
    };
    args.focused = focused;
    args.children = std::move(children);
    args.factory = f;
    // valueLength 3 is the text length that counters and lengths are computed from.
    args.valueLength = 3;
    auto r = buildInputDecoration(args);
    EXPECT_TRUE(r.ok());
    return r.ok() ? *r : InputDecoration{};
}

} // namespace

TEST(ControlStyles, InputDecoration) {
    // counterText fills in placeholders. With no maximum, max_length becomes None; with a maximum
    // of 10 and length 3, symbols_left is 10 - 3 = 7.
    EXPECT_EQ(counterText("{value_length}/{max_length}", 3, std::nullopt), "3/None");
    EXPECT_EQ(counterText("{symbols_left} left", 3, 10), "7 left");

    // An underline border keeps its resting side black with width 1, while bordercolor red goes to
    // the focused border with width 2.
    auto underline = decorate({{"border", "underline"}, {"bordercolor", "red"}});
    EXPECT_EQ(underline.border.side, (BorderSide{Color(0xFF000000), 1.0}));
    ASSERT_TRUE(underline.focusedBorder);
    EXPECT_EQ(underline.focusedBorder->kind, InputBorderKind::underline);
    EXPECT_EQ(underline.focusedBorder->side, (BorderSide{Color(0xFFF44336), 2.0}));

    // borderwidth 0 removes both sides, even when a focused color is set.
    auto zero = decorate({{"borderwidth", "0"}, {"focusedbordercolor", "blue"}});
    EXPECT_EQ(zero.border.side, BorderSide::none());
    EXPECT_EQ(zero.focusedBorder->side, BorderSide::none());
    auto plain = decorate({});
    // With no attributes there is no border side and no focused border at all.
    EXPECT_FALSE(plain.border.side);
    EXPECT_FALSE(plain.focusedBorder);

    // When the field is focused, focusedbgcolor replaces bgcolor as the fill. Unfocused, bgcolor
    // (red, 0xFFF44336) is used.
    auto fill = decorate({{"bgcolor", "red"}, {"focusedbgcolor", "blue"}}, true);
    EXPECT_EQ(*fill.fillColor, Color(0xFF2196F3));
    EXPECT_EQ(*decorate({{"bgcolor", "red"}, {"focusedbgcolor", "blue"}}).fillColor,
              Color(0xFFF44336));

    FakeElements elements;
    DecorationChildren children;
    children.label = "7";
    children.suffix = "9";
    // Child elements take precedence over text. The label child empties the label text and the
    // suffix child suppresses suffixtext, while prefixtext, which has no child, is kept. The
    // factory is called once per child, twice here.
    auto parts = decorate(
        {{"label", "Name"}, {"suffixtext", "kg"}, {"prefixtext", "$"}, {"disabled", "true"}}, false,
        children, &elements);
    ASSERT_TRUE(parts.labelElement);
    EXPECT_EQ(parts.label, "");
    EXPECT_FALSE(parts.suffixText);
    EXPECT_EQ(*parts.prefixText, "$");
    ASSERT_EQ(elements.created.size(), 2u);
}

TEST(ControlStyles, Formatters) {
    auto digits = inputFilterFromJSON(Json::parse(R"({"regex_string": "^[0-9]*$"})"));
    ASSERT_TRUE(digits.ok() && *digits);
    const TextEditingValue before{"12", 2, 2};
    // An update that fails ^[0-9]*$ is rejected by returning the previous value unchanged.
    EXPECT_EQ((*digits)->formatEditUpdate(before, {"12a", 3, 3}), before);
    EXPECT_EQ((*digits)->formatEditUpdate(before, {"123", 3, 3}).text, "123");
    auto anyDigit = inputFilterFromJSON(Json::parse(R"({"regex_string": "[0-9]"})"));
    // An unanchored pattern accepts any text that contains a match, such as "ab1".
    EXPECT_EQ((*anyDigit)->formatEditUpdate(before, {"ab1", 3, 3}).text, "ab1");
    // An invalid regex fails the call, while a spec without regex_string succeeds with a null
    // filter.
    EXPECT_FALSE(inputFilterFromJSON(Json::parse(R"({"regex_string": "("})")).ok());
    EXPECT_FALSE(*inputFilterFromJSON(Json::parse(R"({"multiline": true})")));

    const TextCapitalizationFormatter words(TextCapitalization::words);
    // In words mode the double space collapses, so the 12-character input becomes 11 characters
    // and the cursor moves from 12 to 11.
    auto w = words.formatEditUpdate({}, {"hello  world", 12, 12});
    EXPECT_EQ(w.text, "Hello World");
    EXPECT_EQ(w.selectionStart, 11);
    // Sentences mode capitalizes the first letter and the first letter after a period.
    EXPECT_EQ(TextCapitalizationFormatter(TextCapitalization::sentences)
                  .formatEditUpdate({}, {"one. two", 0, 0})
                  .text,
              "One. Two");
    EXPECT_EQ(TextCapitalizationFormatter(TextCapitalization::characters)
                  .formatEditUpdate({}, {"abc", 0, 0})
                  .text,
              "ABC");
}

TEST(ControlStyles, AutofillAndSuggestions) {
    // Hints match without regard to case and come back in canonical spelling. Unknown entries in a
    // list are dropped, and a value that is neither a name nor a list gives an empty list.
    EXPECT_EQ(*parseAutofillHints(std::string_view("EMAIL")), std::vector<std::string>{"email"});
    EXPECT_EQ(*parseAutofillHints(std::string_view(R"(["birthdaymonth", "bogus"])")),
              std::vector<std::string>{"birthdayMonth"});
    EXPECT_TRUE(parseAutofillHints(std::string_view("5"))->empty());
    // The context action matches without regard to case, and no value defaults to commit.
    EXPECT_EQ(parseAutofillContextAction(std::string_view("Cancel")),
              AutofillContextAction::cancel);
    EXPECT_EQ(parseAutofillContextAction(std::nullopt), AutofillContextAction::commit);

    // A missing key or value is filled from the other, an entry with both empty is dropped, and a
    // numeric key becomes its string form.
    auto s = parseAutoCompleteSuggestions(std::string_view(
        R"([{"key": "a"}, {"value": "b"}, {"key": "", "value": ""}, {"key": 5}])"));
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(*s, (std::vector<AutoCompleteSuggestion>{{"a", "a"}, {"b", "b"}, {"5", "5"}}));
    // Input that is not a list gives an empty result rather than an error.
    EXPECT_TRUE(parseAutoCompleteSuggestions(std::string_view("{}"))->empty());
    EXPECT_EQ(parseTextInputType(std::string_view("EMAIL")), TextInputType::email);
    // Unknown input types fall back to text.
    EXPECT_EQ(parseTextInputType(std::string_view("x")), TextInputType::text);
}
