/*
 * Registers the app bar, navigation, bottom app bar and safe area controls with their QML views,
 * and decodes their attributes into members that those views read. Most decodes read every
 * attribute even after a failure and keep only the first error message through the shared helpers.
 * They emit their change signal and only then return the failure, so the view still updates around
 * a bad value. App bars and bottom app bars look for an enclosing scaffold and follow its signals,
 * and the app bar follows the page's navigator to show a back button. One NavigationControl decode
 * serves bars, rails and drawers.
 */
#include "ChromeControls.h"

#include "KitTheme.h"
#include "PageControl.h"
#include "PageTypes.h"
#include "ScaffoldBox.h"
#include "ViewControl.h"
#include "decode/Attributes.h"
#include "decode/Decoration.h"
#include "decode/Icons.h"
#include "decode/Result.h"
#include "factory/ControlItem.h"
#include "factory/ControlRegistry.h"
#include "factory/ControlSource.h"
#include "page/routing/Navigator.h"
#include "page/routing/RoutesViewModel.h"
#include "page/views/DrawerSync.h"
#include "protocol/Debug.h"
#include "theme/Theme.h"

#include <QQuickItem>
#include <QTimer>
#include <cmath>

namespace torvo {

// Both app bar types share one QML file, as do both navigation bar types.
TORVO_REGISTER_CONTROL(AppBarControl, "qrc:/torvo/page/AppBarControl.qml", "appbar")
TORVO_REGISTER_CONTROL(CupertinoAppBarControl, "qrc:/torvo/page/AppBarControl.qml",
                       "cupertinoappbar")
TORVO_REGISTER_CONTROL(NavigationBarControl, "qrc:/torvo/page/NavigationBarControl.qml",
                       "navigationbar")
TORVO_REGISTER_CONTROL(CupertinoNavigationBarControl, "qrc:/torvo/page/NavigationBarControl.qml",
                       "cupertinonavigationbar")
TORVO_REGISTER_CONTROL(NavigationRailControl, "qrc:/torvo/page/NavigationRailControl.qml",
                       "navigationrail")
TORVO_REGISTER_CONTROL(NavigationDrawerControl, "qrc:/torvo/page/NavigationDrawerControl.qml",
                       "navigationdrawer")
TORVO_REGISTER_CONTROL(BottomAppBarControl, "qrc:/torvo/page/BottomAppBarControl.qml",
                       "bottomappbar")
TORVO_REGISTER_CONTROL(SafeAreaControl, "qrc:/torvo/page/SafeAreaControl.qml", "safearea")

namespace {

// Keeps the first decoding error in `error`; true when `result` holds a value.
template <class T> bool noteError(const Result<T>& result, QString* error) {
    // A null error pointer is allowed, and a later error never overwrites an earlier one.
    if (result)
        return true;
    if (error && error->isEmpty())
        *error = QString::fromStdString(result.error().message);
    return false;
}

ControlPtr pageRecord(const ControlObject& c) {
    FactoryServices* s = c.services();
    return s ? s->source().state().controls.get("page") : nullptr;
}

// The first visible child of `parent` named one of `names`, looked up in the state.
QString namedGrandchild(const ControlObject& owner, const Control& parent,
                        std::initializer_list<const char*> names) {
    // Names are tried in the given order across all children, so for {"icon", "icon_content"} a
    // visible "icon" child wins even when an "icon_content" child comes first.
    FactoryServices* s = owner.services();
    if (!s)
        return {};
    const AppState& state = s->source().state();
    for (const char* name : names)
        for (const std::string& id : parent.childIds)
            if (ControlPtr c = state.controls.get(id); c && c->isVisible() && c->name == name)
                return QString::fromStdString(id);
    return {};
}

QColor colorAttr(const ControlObject& owner, const char* name, QString* error) {
    Result<std::optional<Color>> color =
        parseColor(owner.control(), name, pageColorScheme(owner.item()));
    if (!noteError(color, error))
        return {};
    // An absent color and a failed one both give an invalid QColor; only the failure is noted.
    return *color ? (*color)->toQColor() : QColor();
}

qreal numberAttr(const Control& c, const char* name, qreal fallback = qQNaN()) {
    const std::optional<double> v = c.attrDouble(name);
    // Infinite or NaN values count as absent, and the NaN default lets callers tell an unset
    // number from any real one.
    return v && std::isfinite(*v) ? *v : fallback;
}

QMarginsF insetsAttr(const Control& c, const char* name, QMarginsF fallback, QString* error) {
    Result<std::optional<EdgeInsets>> insets = parseEdgeInsets(c, name);
    if (!noteError(insets, error) || !*insets)
        return fallback;
    const EdgeInsets& e = **insets;
    return QMarginsF(e.left, e.top, e.right, e.bottom);
}

// A text style as the views take it: {"font": QFont, "color": QColor}; empty when absent.
QVariantMap labelStyleAttr(const ControlObject& owner, const char* name, QString* error) {
    Result<std::optional<TextStyle>> style =
        parseTextStyle(owner.control(), name, owner.colorScheme());
    // The font comes from the theme's labelMedium style with the attribute's style merged over it,
    // but the color is set only when the attribute itself gives one.
    if (!noteError(style, error) || !*style)
        return {};
    const Theme* theme = owner.theme();
    const TextStyle base =
        theme ? theme->style(TextThemeStyle::labelMedium).value_or(TextStyle{}) : TextStyle{};
    const TextStyle merged = base.merged(**style);
    QVariantMap out{{"font", merged.toFont(QFont(QStringLiteral("Roboto")))}};
    if ((*style)->color)
        out["color"] = (*style)->color->toQColor();
    return out;
}

// The corner radius of an outlined border attribute; negative for a pill (also when absent).
qreal shapeRadiusAttr(const Control& c, const char* name, QString* error) {
    Result<std::optional<OutlinedBorder>> shape = parseOutlinedBorder(c, name);
    // Only the top-left radius is kept, so a shape with differing corners is reduced to one value.
    if (!noteError(shape, error) || !*shape || (*shape)->kind == OutlinedBorderKind::stadium ||
        (*shape)->kind == OutlinedBorderKind::circle)
        return -1;
    return (*shape)->radius.topLeft;
}

} // namespace

// Builds one map per visible child without a name, in child order; children with a name are
// skipped.
QVariantList navigationDestinations(const ControlObject& owner, bool selectedDefaultsToIcon,
                                    const char* destinationType) {
    QVariantList out;
    for (const ControlPtr& child : owner.children()) {
        if (!child->isVisible() || child->name)
            continue;
        QVariantMap d;
        d["id"] = QString::fromStdString(child->id);
        // A child of another type still gets an entry with destination false, so the list keeps
        // the child order while callers can count only real destinations. With a null type, every
        // child is a destination.
        if (destinationType && child->type != destinationType) {
            d["destination"] = false;
            out << d;
            continue;
        }
        d["destination"] = true;
        d["label"] = QString::fromStdString(child->attrString("label", ""));
        d["labelId"] = namedGrandchild(owner, *child, {"label_content"});
        auto iconOf = [](const std::optional<std::string>& name, QVariantMap& m,
                         const char* glyphKey, const char* familyKey) {
            if (!name)
                return;
            // An icon name that does not parse leaves both keys unset.
            if (std::optional<Icon> icon = parseIcon(AttrText(*name))) {
                m[glyphKey] = icon->text();
                m[familyKey] = icon->family();
            }
        };
        iconOf(child->attrString("icon"), d, "icon", "iconFamily");
        iconOf(child->attrString("selectedicon"), d, "selectedIcon", "selectedIconFamily");
        d["iconId"] = namedGrandchild(owner, *child, {"icon", "icon_content"});
        d["selectedIconId"] =
            namedGrandchild(owner, *child, {"selected_icon", "selected_icon_content"});
        // Cupertino-style bars and rails pass true, so the plain icon doubles as the selected one;
        // drawers and Material bars leave it unset.
        if (selectedDefaultsToIcon && !d.contains("selectedIcon")) {
            d["selectedIcon"] = d.value("icon");
            d["selectedIconFamily"] = d.value("iconFamily");
        }
        d["enabled"] = !child->isDisabled() && !owner.disabled();
        // A JSON-encoded text.
        if (auto tooltip = child->attrString("tooltip")) {
            try {
                // A tooltip holding a JSON string is unwrapped, so the text "\"Home\"" shows as
                // Home; other JSON, or text that fails to parse, is shown as given.
                const Json json = decode_detail::parseJsonText(*tooltip);
                d["tooltip"] = json.is_string() ? QString::fromStdString(json.get<std::string>())
                                                : QString::fromStdString(*tooltip);
            } catch (const std::exception&) {
                d["tooltip"] = QString::fromStdString(*tooltip);
            }
        }
        // Unlike the decode methods, these per-destination parses drop their errors and simply
        // leave the key out.
        Result<std::optional<Color>> bg =
            parseColor(*child, "bgcolor", pageColorScheme(owner.item()));
        if (bg && *bg)
            d["bgcolor"] = (*bg)->toQColor();
        Result<std::optional<EdgeInsets>> padding = parseEdgeInsets(*child, "padding");
        if (padding && *padding)
            d["padding"] = marginsMap(QMarginsF((*padding)->left, (*padding)->top,
                                                (*padding)->right, (*padding)->bottom));
        out << d;
    }
    return out;
}

// Recomputes from the attribute only when its value differs from the one seen on the last call,
// and the first call always recomputes. Otherwise m_value is returned as stored, apart from the
// range check. With selectedindex 2 and three destinations it returns 2. If the destinations then
// drop to two, it returns -1, and an index that checkedIndex rejects also gives -1.
int SelectedIndex::update(const Control& c, const char* attribute,
                          std::optional<long long> fallback, int count) {
    std::optional<long long> attr;
    if (auto v = c.attrInt(attribute))
        attr = *v;
    else
        attr = fallback;
    if (!m_lastAttribute || *m_lastAttribute != attr) {
        m_lastAttribute = attr;
        m_value = checkedIndex(attr, count).value_or(-1);
    }
    // Checked on every call, so a shrinking destination list clears a selection even when the
    // attribute did not change.
    if (m_value >= count)
        m_value = -1;
    return m_value;
}

// App bars.

AppBarControl::AppBarControl(bool alwaysCupertino)
    : m_alwaysCupertino(alwaysCupertino), m_titleTheme(new KitTheme(this)),
      m_toolbarTheme(new KitTheme(this)) {}

std::optional<QString> AppBarControl::decode() {
    const Control& c = control();
    ControlPtr page = pageRecord(*this);
    // The bar is Cupertino either by construction or when the adaptive setting and the page say
    // so; this choice picks the defaults below, such as a toolbar height of 44 instead of 56.
    m_cupertino = m_alwaysCupertino || rendersCupertino(adaptiveSetting(), page.get());
    logBuild(m_cupertino ? "CupertinoAppBar" : "AppBar");
    m_leadingId = contentId("leading");
    m_titleId = contentId("title");
    // In the Cupertino style, "middle" stands in for a missing title, and trailing children are
    // placed before the actions.
    if (m_titleId.isEmpty() && m_cupertino)
        m_titleId = contentId("middle");
    m_actionIds = namedChildIds("action");
    if (m_cupertino)
        m_actionIds = namedChildIds("trailing") + m_actionIds;
    // Negative sizes are raised to 0. The toolbar height must be decoded before the outline,
    // because the stadium radius depends on it.
    m_toolbarHeight = std::max<qreal>(0, numberAttr(c, "toolbarheight", m_cupertino ? 44 : 56));
    m_leadingWidth = std::max<qreal>(0, numberAttr(c, "leadingwidth", 56));
    m_centerTitle = m_cupertino || c.attrBool("centertitle", false);
    m_titleSpacing = numberAttr(c, "titlespacing", 16);
    m_elevation = numberAttr(c, "elevation");
    m_elevationOnScroll = numberAttr(c, "elevationonscroll");
    m_toolbarOpacity = std::clamp<qreal>(numberAttr(c, "toolbaropacity", 1), 0, 1);
    m_transparent = c.attrBool("forcematerialtransparency", false);
    m_clip = parseEnum(attr("clipbehavior"), Clip::none) != Clip::none;
    m_headerSemantics = !c.attrBool("excludeheadersemantics", false);
    // Errors from every attribute below land in this one string, and decoding carries on after a
    // failure.
    QString error;
    m_color = colorAttr(*this, "color", &error);
    m_bgcolor = colorAttr(*this, "bgcolor", &error);
    m_shadowColor = colorAttr(*this, "shadowcolor", &error);
    m_surfaceTintColor = colorAttr(*this, "surfacetintcolor", &error);
    m_padding = insetsAttr(c, "padding", QMarginsF(), &error);

    // The outline: "shape" (Material) or "border" (iOS-style).
    BoxDecoration outline;
    bool outlined = false;
    Result<std::optional<OutlinedBorder>> shape = parseOutlinedBorder(c, "shape");
    if (noteError(shape, &error) && *shape) {
        outlined = true;
        switch ((*shape)->kind) {
        case OutlinedBorderKind::circle:
            outline.shape = BoxShape::circle;
            break;
        case OutlinedBorderKind::stadium:
            // A stadium shape gets half the toolbar height as its radius: a height of 56 gives 28.
            outline.borderRadius = BorderRadius::all(m_toolbarHeight / 2);
            break;
        default:
            outline.borderRadius = (*shape)->radius;
            break;
        }
    }
    // The Cupertino border is read in addition to the shape, and either one alone produces an
    // outline.
    if (m_cupertino) {
        Result<std::optional<Border>> border = parseBorder(c, colorScheme());
        if (noteError(border, &error) && *border) {
            outlined = true;
            outline.border = **border;
        }
    }
    // An invalid QVariant tells the view there is no outline at all.
    m_outline = outlined ? QVariant::fromValue(outline) : QVariant();

    // Runs after m_color is decoded, since the slot themes use it as the foreground; its error is
    // kept only when no attribute error came first.
    if (auto themeError = updateSlotThemes(); themeError && error.isEmpty())
        error = *themeError;
    m_implyLeading = c.attrBool("automaticallyimplyleading", true);
    // updateBack reads m_leadingId and m_implyLeading, so both must be decoded before it runs;
    // barChanged is emitted even when the decode then fails.
    watchScaffold();
    updateBack();
    emit barChanged();
    if (!error.isEmpty())
        return decodeFailure(error);
    return std::nullopt;
}

std::optional<QString> AppBarControl::updateSlotThemes() {
    // Without a theme, the slot themes stay as they were and no error is reported.
    const Theme* base = theme();
    if (!base)
        return std::nullopt;
    const Control& c = control();
    const ColorScheme* scheme = colorScheme();
    Result<std::optional<TextStyle>> titleStyle = parseTextStyle(c, "titletextstyle", scheme);
    Result<std::optional<TextStyle>> toolbarStyle = parseTextStyle(c, "toolbartextstyle", scheme);
    // A bad text style returns before either slot theme changes, and the title style is checked
    // first.
    if (!titleStyle)
        return QString::fromStdString(titleStyle.error().message);
    if (!toolbarStyle)
        return QString::fromStdString(toolbarStyle.error().message);
    // The bar's foreground: "color", else the app bar theme's, else the scheme's on-surface.
    std::optional<Color> foreground;
    if (m_color.isValid())
        foreground = Color(m_color.rgba());
    else if (const ComponentTheme* bar = base->component("appbar_theme"))
        if (const Color* themed = bar->get<Color>("foreground_color"))
            foreground = *themed;
    // Each slot gets a copy of the base theme whose bodyMedium style is replaced by the role's
    // style, with the foreground and the attribute's own style applied. Slot content drawn in the
    // default body style therefore picks up the bar's title or toolbar text style. The foreground
    // also overrides the on-surface scheme colors in that copy.
    auto themed = [&](TextThemeStyle role, const std::optional<TextStyle>& own) {
        auto t = std::make_shared<Theme>(*base);
        TextStyle style = base->style(role).value_or(TextStyle{});
        if (foreground) {
            style.color = foreground;
            t->scheme[SchemeRole::OnSurface] = foreground->toQColor();
            t->scheme[SchemeRole::OnSurfaceVariant] = foreground->toQColor();
        }
        if (own)
            style = style.merged(*own);
        t->textTheme[size_t(TextThemeStyle::bodyMedium)] = style;
        return t;
    };
    // The title uses titleMedium in the Cupertino style and titleLarge otherwise.
    m_titleTheme->setTheme(themed(
        m_cupertino ? TextThemeStyle::titleMedium : TextThemeStyle::titleLarge, *titleStyle));
    m_toolbarTheme->setTheme(themed(TextThemeStyle::bodyMedium, *toolbarStyle));
    return std::nullopt;
}

void AppBarControl::watchScaffold() {
    // Once a scaffold is found it is kept; if none is found, the search runs again on the next
    // decode.
    if (m_scaffold)
        return;
    // Walks up the visual parents to the nearest ControlItem whose control object is a
    // ScaffoldControl, then forwards its scroll-under signal as barChanged.
    for (QQuickItem* it = item() ? item()->parentItem() : nullptr; it; it = it->parentItem())
        if (auto* ci = qobject_cast<ControlItem*>(it))
            if (auto* scaffold = qobject_cast<ScaffoldControl*>(ci->controlObject())) {
                m_scaffold = scaffold;
                connect(scaffold, &ScaffoldControl::scrolledUnderChanged, this,
                        &AppBarControl::barChanged);
                return;
            }
}

bool AppBarControl::scrolledUnder() const {
    return m_scaffold && m_scaffold->scrolledUnder();
}

void AppBarControl::updateBack() {
    // The automatic back button: on a view above the first one of the navigator.
    bool show = false;
    PageControl* pageControl = PageControl::of(item());
    Navigator* navigator = pageControl ? pageControl->navigator() : nullptr;
    // The navigator connection is made only once, and its handler does nothing once controlPtr is
    // empty.
    if (navigator && !m_watchingNavigator) {
        m_watchingNavigator = true;
        connect(navigator, &Navigator::pagesChanged, this, [this] {
            if (controlPtr())
                updateBack();
        });
    }
    const ControlPtr& parent = parentControl();
    // The button is shown only when there is no explicit leading control, implying is enabled, the
    // bar sits directly in a view, and that view's page has an index above 0 in the navigator; the
    // first page, at index 0, gets none.
    if (m_leadingId.isEmpty() && m_implyLeading && parent && parent->type == "view" && navigator)
        show = navigator->indexOf(pageKey(*parent)) > 0;
    if (show != m_showBack) {
        m_showBack = show;
        emit barChanged();
    }
}

void AppBarControl::back() {
    if (PageControl* page = PageControl::of(item()); page && page->navigator())
        page->navigator()->pop();
}

// Navigation controls.

std::optional<QString> NavigationControl::decode() {
    const Control& c = control();
    ControlPtr page = pageRecord(*this);
    QString error;
    // Each kind reads its own attributes in the switch; the attributes after the switch are read
    // for every kind.
    switch (m_kind) {
    case Kind::bar:
    case Kind::cupertinoBar:
        m_cupertino =
            m_kind == Kind::cupertinoBar || rendersCupertino(adaptiveSetting(), page.get());
        m_destinations = navigationDestinations(*this, m_cupertino);
        // Bars default to index 0 when selectedindex is absent, while a rail has no default.
        m_selected.update(c, "selectedindex", 0, int(m_destinations.size()));
        m_labelBehavior = QString::fromStdString(toLower(c.attrString("labelbehavior", "")));
        m_height = numberAttr(c, "height");
        m_activeColor = colorAttr(*this, "activecolor", &error);
        m_inactiveColor = colorAttr(*this, "inactivecolor", &error);
        m_iconSize = numberAttr(c, "iconsize", 30);
        break;
    case Kind::rail: {
        debugPrint("NavigationRail build: " + c.id);
        m_destinations = navigationDestinations(*this, true);
        m_selected.update(c, "selectedindex", std::nullopt, int(m_destinations.size()));
        m_extended = c.attrBool("extended", false);
        const std::string type = toLower(c.attrString("labeltype", "all"));
        // An extended rail forces labels off, and any label type other than none or selected
        // becomes all.
        m_labelType = QString::fromStdString(m_extended ? std::string("none")
                                             : type == "none" || type == "selected" ? type
                                                                                    : "all");
        m_minWidth = numberAttr(c, "minwidth");
        m_minExtendedWidth = numberAttr(c, "minextendedwidth");
        m_groupAlignment = numberAttr(c, "groupalignment", -1);
        m_leadingId = contentId("leading");
        m_trailingId = contentId("trailing");
        m_height = numberAttr(c, "height");
        break;
    }
    case Kind::drawer:
        debugPrint("NavigationDrawerControl build: " + c.id);
        m_destinations = navigationDestinations(*this, false, "navigationdrawerdestination");
        {
            // Only real destinations are counted, so with three destinations and one other child,
            // index 3 is out of range.
            int count = 0;
            for (const QVariant& d : m_destinations)
                count += d.toMap().value("destination").toBool() ? 1 : 0;
            m_selected.update(c, "selectedindex", 0, count);
        }
        // Defaults to 12 on the left and right and 0 at the top and bottom.
        m_tilePadding = insetsAttr(c, "tilepadding", QMarginsF(12, 0, 12, 0), &error);
        break;
    }
    m_bgcolor = colorAttr(*this, "bgcolor", &error);
    m_indicatorColor = colorAttr(*this, "indicatorcolor", &error);
    // A Cupertino bar without its own active color takes the indicator color, which is why this
    // line follows the indicator decode.
    if (m_kind == Kind::cupertinoBar && !m_activeColor.isValid())
        m_activeColor = m_indicatorColor;
    m_elevation = numberAttr(c, "elevation");
    m_shadowColor = colorAttr(*this, "shadowcolor", &error);
    m_surfaceTintColor = colorAttr(*this, "surfacetintcolor", &error);
    m_indicatorRadius = shapeRadiusAttr(c, "indicatorshape", &error);
    m_overlayColor = QColor();
    if (auto overlay = parseWidgetStateColor(c, "overlaycolor", colorScheme());
        noteError(overlay, &error) && *overlay) {
        // The hovered entry is preferred over the default entry; other states are ignored.
        const std::optional<Color>& hovered = (*overlay)->entry(WidgetState::hovered);
        const std::optional<Color>& any = (*overlay)->entry(std::nullopt);
        if (hovered || any)
            m_overlayColor = (hovered ? *hovered : *any).toQColor();
    }
    m_animationMs = 0;
    // The parsed duration's count is divided by 1000 and kept within 0 to 60000: a count of 250000
    // gives 250, and a negative count gives 0.
    if (auto duration = parseDuration(c, "animationduration");
        noteError(duration, &error) && *duration) {
        m_animationMs = int(std::clamp<std::int64_t>((*duration)->count() / 1000, 0, 60000));
    }
    m_selectedLabelStyle = labelStyleAttr(*this, "selectedlabeltextstyle", &error);
    m_unselectedLabelStyle = labelStyleAttr(*this, "unselectedlabeltextstyle", &error);
    // Cleared first so that a border removed from the attributes disappears. Only Cupertino bars
    // read it, and only the top side's width and color are used.
    m_border.clear();
    if (m_kind == Kind::cupertinoBar) {
        Result<std::optional<Border>> border = parseBorder(c, colorScheme());
        if (noteError(border, &error) && *border)
            m_border = {{"width", (*border)->top.width},
                        {"color", (*border)->top.color.toQColor()}};
    }
    emit navigationChanged();
    if (!error.isEmpty())
        return decodeFailure(error);
    return std::nullopt;
}

void NavigationControl::select(int index) {
    // Negative indices and controls without a record are ignored.
    if (!controlPtr() || index < 0)
        return;
    // A disabled bar reacts to nothing; a disabled rail still selects (its destinations are
    // disabled instead).
    if (disabled() && m_kind != Kind::rail)
        return;
    m_selected.set(index);
    debugPrint(
        std::string(m_kind == Kind::rail ? "NavigationRail selectedIndex: " : "Selected index: ") +
        std::to_string(index));
    const QString text = QString::number(index);
    // Material bars write "selectedIndex", and every other kind writes "selectedindex".
    updateState(
        {{m_kind == Kind::bar ? QStringLiteral("selectedIndex") : QStringLiteral("selectedindex"),
          text}});
    triggerEvent(QStringLiteral("change"), text);
    emit navigationChanged();
}

// Bottom app bar and safe area.

std::optional<QString> BottomAppBarControl::decode() {
    const Control& c = control();
    QString error;
    m_bgcolor = colorAttr(*this, "bgcolor", &error);
    m_shadowColor = colorAttr(*this, "shadowcolor", &error);
    m_surfaceTintColor = colorAttr(*this, "surfacetintcolor", &error);
    // Elevation defaults to 0 and is never negative; padding defaults to 16 on the left and right
    // and 12 at the top and bottom.
    m_elevation = std::max<qreal>(0, numberAttr(c, "elevation", 0));
    m_height = numberAttr(c, "height");
    m_padding = insetsAttr(c, "padding", QMarginsF(16, 12, 16, 12), &error);
    m_clip = parseEnum(attr("clipbehavior"), Clip::none) != Clip::none;
    const std::string shape = toLower(c.attrString("shape", ""));
    // Only "circular" and "auto", in any letter case, make a notch; any other shape leaves it
    // empty.
    m_notch = shape == "circular" || shape == "auto" ? QString::fromStdString(shape) : QString();
    m_notchMargin = std::max<qreal>(0, numberAttr(c, "notchmargin", 4));
    watchScaffold();
    emit barChanged();
    if (!error.isEmpty())
        return decodeFailure(error);
    return std::nullopt;
}

void BottomAppBarControl::watchScaffold() {
    if (m_scaffold)
        return;
    // If the item is not under a scaffold yet, one retry is queued on the event loop. The retry
    // proceeds only if a scaffold is found by then; otherwise a later placement waits for the next
    // decode.
    ScaffoldBox* scaffold = ScaffoldBox::enclosing(item());
    if (!scaffold) {
        // Not in its slot yet: look again once the element is placed.
        QTimer::singleShot(0, this, [this] {
            if (controlPtr() && ScaffoldBox::enclosing(item()))
                watchScaffold();
        });
        return;
    }
    m_scaffold = scaffold;
    connect(scaffold, &ScaffoldBox::dockedFabChanged, this, &BottomAppBarControl::barChanged);
}

QRectF BottomAppBarControl::dockedFab() const {
    auto* scaffold = qobject_cast<ScaffoldBox*>(m_scaffold.data());
    // Only the scaffold's own bottom bar has the button docked on it.
    return scaffold && item() && scaffold->bottomBar() &&
                   scaffold->bottomBar()->isAncestorOf(item())
               ? scaffold->dockedFab()
               : QRectF();
}

std::optional<QString> SafeAreaControl::decode() {
    const Control& c = control();
    // Without content, the insets are left untouched and no change signal is sent.
    if (contentId().isEmpty())
        return errorBox(QStringLiteral("SafeArea.content must be provided and visible"));
    QString error;
    // "minimumpadding" takes precedence whenever the key exists, even if its value fails to parse;
    // in that case the insets fall back to zero.
    const char* name = c.attrs.count("minimumpadding") ? "minimumpadding" : "minimum";
    m_insets = insetsAttr(c, name, QMarginsF(), &error);
    emit areaChanged();
    if (!error.isEmpty())
        return decodeFailure(error);
    return std::nullopt;
}

} // namespace torvo
