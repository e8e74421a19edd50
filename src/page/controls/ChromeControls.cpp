#include "ChromeControls.h"

#include "PageControl.h"
#include "PageTypes.h"
#include "decode/Attributes.h"
#include "decode/Icons.h"
#include "decode/Result.h"
#include "factory/ControlItem.h"
#include "factory/ControlRegistry.h"
#include "factory/ControlSource.h"
#include "page/routing/Navigator.h"
#include "page/routing/RoutesViewModel.h"
#include "page/views/DrawerSync.h"
#include "protocol/Debug.h"

#include <QQuickItem>
#include <cmath>

namespace torvo {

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

ControlPtr pageRecord(const ControlObject& c) {
    FactoryServices* s = c.services();
    return s ? s->source().state().controls.get("page") : nullptr;
}

// The first visible child of `parent` named one of `names`, looked up in the state.
QString namedGrandchild(const ControlObject& owner, const Control& parent,
                        std::initializer_list<const char*> names) {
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
    if (!color) {
        if (error && error->isEmpty())
            *error = QString::fromStdString(color.error().message);
        return {};
    }
    return *color ? (*color)->toQColor() : QColor();
}

qreal numberAttr(const Control& c, const char* name, qreal fallback = qQNaN()) {
    const std::optional<double> v = c.attrDouble(name);
    return v && std::isfinite(*v) ? *v : fallback;
}

QMarginsF insetsAttr(const Control& c, const char* name, QMarginsF fallback, QString* error) {
    Result<std::optional<EdgeInsets>> insets = parseEdgeInsets(c, name);
    if (!insets) {
        if (error && error->isEmpty())
            *error = QString::fromStdString(insets.error().message);
        return fallback;
    }
    if (!*insets)
        return fallback;
    const EdgeInsets& e = **insets;
    return QMarginsF(e.left, e.top, e.right, e.bottom);
}

} // namespace

QVariantList navigationDestinations(const ControlObject& owner, bool selectedDefaultsToIcon,
                                    const char* destinationType) {
    QVariantList out;
    for (const ControlPtr& child : owner.children()) {
        if (!child->isVisible() || child->name)
            continue;
        QVariantMap d;
        d["id"] = QString::fromStdString(child->id);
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
        if (selectedDefaultsToIcon && !d.contains("selectedIcon")) {
            d["selectedIcon"] = d.value("icon");
            d["selectedIconFamily"] = d.value("iconFamily");
        }
        d["enabled"] = !child->isDisabled() && !owner.disabled();
        // A JSON-encoded text.
        if (auto tooltip = child->attrString("tooltip")) {
            try {
                const Json json = decode_detail::parseJsonText(*tooltip);
                d["tooltip"] = json.is_string() ? QString::fromStdString(json.get<std::string>())
                                                : QString::fromStdString(*tooltip);
            } catch (const std::exception&) {
                d["tooltip"] = QString::fromStdString(*tooltip);
            }
        }
        Result<std::optional<Color>> bg =
            parseColor(*child, "bgcolor", pageColorScheme(owner.item()));
        if (bg && *bg)
            d["bgcolor"] = (*bg)->toQColor();
        Result<std::optional<EdgeInsets>> padding = parseEdgeInsets(*child, "padding");
        if (padding && *padding)
            d["padding"] = QVariant::fromValue(QMarginsF((*padding)->left, (*padding)->top,
                                                         (*padding)->right, (*padding)->bottom));
        out << d;
    }
    return out;
}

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
    if (m_value >= count)
        m_value = -1;
    return m_value;
}

// App bars.

std::optional<QString> AppBarControl::decode() {
    const Control& c = control();
    ControlPtr page = pageRecord(*this);
    m_cupertino = m_alwaysCupertino || rendersCupertino(adaptiveSetting(), page.get());
    logBuild(m_cupertino ? "CupertinoAppBar" : "AppBar");
    m_leadingId = contentId("leading");
    m_titleId = contentId("title");
    if (m_titleId.isEmpty() && m_cupertino)
        m_titleId = contentId("middle");
    m_actionIds = namedChildIds("action");
    if (m_cupertino)
        m_actionIds = namedChildIds("trailing") + m_actionIds;
    m_toolbarHeight = std::max<qreal>(0, numberAttr(c, "toolbarheight", m_cupertino ? 44 : 56));
    m_leadingWidth = std::max<qreal>(0, numberAttr(c, "leadingwidth", 56));
    m_centerTitle = m_cupertino || c.attrBool("centertitle", false);
    m_titleSpacing = numberAttr(c, "titlespacing", 16);
    m_elevation = numberAttr(c, "elevation");
    m_toolbarOpacity = std::clamp<qreal>(numberAttr(c, "toolbaropacity", 1), 0, 1);
    m_transparent = c.attrBool("forcematerialtransparency", false);
    QString error;
    m_color = colorAttr(*this, "color", &error);
    m_bgcolor = colorAttr(*this, "bgcolor", &error);

    m_implyLeading = c.attrBool("automaticallyimplyleading", true);
    updateBack();
    emit barChanged();
    if (!error.isEmpty())
        return error;
    return std::nullopt;
}

void AppBarControl::updateBack() {
    // The automatic back button: on a view above the first one of the navigator.
    bool show = false;
    PageControl* pageControl = PageControl::of(item());
    Navigator* navigator = pageControl ? pageControl->navigator() : nullptr;
    if (navigator && !m_watchingNavigator) {
        m_watchingNavigator = true;
        connect(navigator, &Navigator::pagesChanged, this, [this] {
            if (controlPtr())
                updateBack();
        });
    }
    const ControlPtr& parent = parentControl();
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
    switch (m_kind) {
    case Kind::bar:
    case Kind::cupertinoBar:
        m_cupertino =
            m_kind == Kind::cupertinoBar || rendersCupertino(adaptiveSetting(), page.get());
        m_destinations = navigationDestinations(*this, m_cupertino);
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
            int count = 0;
            for (const QVariant& d : m_destinations)
                count += d.toMap().value("destination").toBool() ? 1 : 0;
            m_selected.update(c, "selectedindex", 0, count);
        }
        m_tilePadding = insetsAttr(c, "tilepadding", QMarginsF(12, 0, 12, 0), &error);
        break;
    }
    m_bgcolor = colorAttr(*this, "bgcolor", &error);
    m_indicatorColor = colorAttr(*this, "indicatorcolor", &error);
    if (m_kind == Kind::cupertinoBar && !m_activeColor.isValid())
        m_activeColor = m_indicatorColor;
    m_elevation = numberAttr(c, "elevation");
    emit navigationChanged();
    if (!error.isEmpty())
        return error;
    return std::nullopt;
}

void NavigationControl::select(int index) {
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
    m_elevation = numberAttr(c, "elevation", 0);
    m_height = numberAttr(c, "height");
    m_padding = insetsAttr(c, "padding", QMarginsF(16, 12, 16, 12), &error);
    emit barChanged();
    if (!error.isEmpty())
        return error;
    return std::nullopt;
}

std::optional<QString> SafeAreaControl::decode() {
    const Control& c = control();
    if (contentId().isEmpty())
        return QStringLiteral("SafeArea.content must be provided and visible");
    QString error;
    const char* name = c.attrs.count("minimumpadding") ? "minimumpadding" : "minimum";
    m_insets = insetsAttr(c, name, QMarginsF(), &error);
    emit areaChanged();
    if (!error.isEmpty())
        return error;
    return std::nullopt;
}

} // namespace torvo
