#pragma once
// The navigation chrome of views and pagelets: app bars, navigation bar, rail and drawer, the
// iOS-style tab bar, the bottom app bar and the safe area.

#include "KitTheme.h"
#include "PageTypes.h"
#include "factory/ControlObject.h"

#include <QColor>
#include <QMarginsF>
#include <QPointer>
#include <QRectF>
#include <QVariantList>

namespace torvo {

class ScaffoldControl;

// The destinations of a navigation control: its visible unnamed children, each a map of
// "id", "label", "labelId", "icon", "iconFamily", "iconId", "selectedIcon",
// "selectedIconFamily", "selectedIconId", "enabled", "tooltip", "bgcolor", "padding",
// "destination" (false for a drawer child that is drawn as a control). Icon elements (children
// named "icon" / "icon_content", "selected_icon" / "selected_icon_content") win over icon names.
QVariantList navigationDestinations(const ControlObject& control, bool selectedDefaultsToIcon,
                                    const char* destinationType = nullptr);

// Keeps a selected index between builds; the attribute replaces it when it changed.
class SelectedIndex {
public:
    // Reads `attribute`; out-of-range indices are none (-1).
    int update(const Control& c, const char* attribute, std::optional<long long> fallback,
               int count);
    int value() const { return m_value; }
    void set(int index) { m_value = index; }

private:
    std::optional<std::optional<long long>> m_lastAttribute;
    int m_value = -1;
};

// "appbar" (and "cupertinoappbar", always iOS-style): leading, title and actions; the
// automatic back button on views above the first asks the navigator to pop ("view_pop").
// The title and the toolbar (leading, actions) draw with themes of their own whose body text is
// the bar's title and toolbar text style in its foreground colour, so that plain texts in them
// look like a title and toolbar items.
class AppBarControl : public ControlObject {
    Q_OBJECT
    Q_PROPERTY(bool cupertino READ cupertino NOTIFY barChanged)
    Q_PROPERTY(QString leadingId READ leadingId NOTIFY barChanged)
    Q_PROPERTY(QString titleId READ titleId NOTIFY barChanged)
    Q_PROPERTY(QStringList actionIds READ actionIds NOTIFY barChanged)
    Q_PROPERTY(bool showBack READ showBack NOTIFY barChanged)
    Q_PROPERTY(qreal toolbarHeight READ toolbarHeight NOTIFY barChanged)
    Q_PROPERTY(qreal leadingWidth READ leadingWidth NOTIFY barChanged)
    Q_PROPERTY(bool centerTitle READ centerTitle NOTIFY barChanged)
    Q_PROPERTY(qreal titleSpacing READ titleSpacing NOTIFY barChanged)
    Q_PROPERTY(QColor color READ color NOTIFY barChanged)
    Q_PROPERTY(QColor bgcolor READ bgcolor NOTIFY barChanged)
    Q_PROPERTY(QColor shadowColor READ shadowColor NOTIFY barChanged)
    Q_PROPERTY(QColor surfaceTintColor READ surfaceTintColor NOTIFY barChanged)
    Q_PROPERTY(qreal elevation READ elevation NOTIFY barChanged)
    Q_PROPERTY(qreal elevationOnScroll READ elevationOnScroll NOTIFY barChanged)
    // The content of the view is scrolled under the bar.
    Q_PROPERTY(bool scrolledUnder READ scrolledUnder NOTIFY barChanged)
    Q_PROPERTY(qreal toolbarOpacity READ toolbarOpacity NOTIFY barChanged)
    Q_PROPERTY(bool transparent READ transparent NOTIFY barChanged)
    Q_PROPERTY(bool clip READ clip NOTIFY barChanged)
    // The title is announced as a heading unless "excludeHeaderSemantics".
    Q_PROPERTY(bool headerSemantics READ headerSemantics NOTIFY barChanged)
    // The bar's outline ("shape") and, iOS-style, its "border", as a box decoration without a
    // colour; invalid when the bar is a plain rectangle.
    Q_PROPERTY(QVariant outline READ outline NOTIFY barChanged)
    // iOS-style: insets of the bar's content ("padding").
    Q_PROPERTY(QVariantMap padding READ paddingMap NOTIFY barChanged)
    Q_PROPERTY(torvo::KitTheme* titleTheme READ titleTheme CONSTANT)
    Q_PROPERTY(torvo::KitTheme* toolbarTheme READ toolbarTheme CONSTANT)
public:
    explicit AppBarControl(bool alwaysCupertino = false);

    bool cupertino() const { return m_cupertino; }
    QString leadingId() const { return m_leadingId; }
    QString titleId() const { return m_titleId; }
    QStringList actionIds() const { return m_actionIds; }
    bool showBack() const { return m_showBack; }
    qreal toolbarHeight() const { return m_toolbarHeight; }
    qreal leadingWidth() const { return m_leadingWidth; }
    bool centerTitle() const { return m_centerTitle; }
    qreal titleSpacing() const { return m_titleSpacing; }
    QColor color() const { return m_color; }
    QColor bgcolor() const { return m_bgcolor; }
    QColor shadowColor() const { return m_shadowColor; }
    QColor surfaceTintColor() const { return m_surfaceTintColor; }
    qreal elevation() const { return m_elevation; }
    qreal elevationOnScroll() const { return m_elevationOnScroll; }
    bool scrolledUnder() const;
    qreal toolbarOpacity() const { return m_toolbarOpacity; }
    bool transparent() const { return m_transparent; }
    bool clip() const { return m_clip; }
    bool headerSemantics() const { return m_headerSemantics; }
    QVariant outline() const { return m_outline; }
    QVariantMap paddingMap() const { return marginsMap(m_padding); }
    KitTheme* titleTheme() const { return m_titleTheme; }
    KitTheme* toolbarTheme() const { return m_toolbarTheme; }
    bool usesBaseWrappers() const override { return true; }

    // Whether an iOS-style bar with this background hides the content under it (opaque).
    static bool obstructs(const QColor& background) { return background.alpha() == 255; }

    // The automatic back button.
    Q_INVOKABLE void back();
    // The theme the bar is drawn with changed.
    Q_INVOKABLE void refreshThemes() {
        if (controlPtr())
            updateSlotThemes();
    }

signals:
    void barChanged();

protected:
    std::optional<QString> decode() override;

private:
    void updateBack();
    void watchScaffold();
    std::optional<QString> updateSlotThemes();

    bool m_alwaysCupertino;
    bool m_implyLeading = true;
    bool m_watchingNavigator = false;
    bool m_cupertino = false;
    QString m_leadingId, m_titleId;
    QStringList m_actionIds;
    bool m_showBack = false;
    qreal m_toolbarHeight = 56;
    qreal m_leadingWidth = 56;
    bool m_centerTitle = false;
    qreal m_titleSpacing = 16;
    QColor m_color, m_bgcolor, m_shadowColor, m_surfaceTintColor;
    qreal m_elevation = qQNaN();
    qreal m_elevationOnScroll = qQNaN();
    qreal m_toolbarOpacity = 1;
    bool m_transparent = false;
    bool m_clip = false;
    bool m_headerSemantics = true;
    QVariant m_outline;
    QMarginsF m_padding;
    KitTheme* m_titleTheme;
    KitTheme* m_toolbarTheme;
    QPointer<ScaffoldControl> m_scaffold;
};

class CupertinoAppBarControl : public AppBarControl {
    Q_OBJECT
public:
    CupertinoAppBarControl() : AppBarControl(true) {}
};

// The base of the navigation bar, rail, drawer and the iOS-style tab bar: destinations, the
// selected index, colors, and the selection rule (write back the index, then "change").
class NavigationControl : public ControlObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList destinations READ destinations NOTIFY navigationChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY navigationChanged)
    Q_PROPERTY(bool cupertino READ cupertino NOTIFY navigationChanged)
    Q_PROPERTY(QColor bgcolor READ bgcolor NOTIFY navigationChanged)
    Q_PROPERTY(QColor indicatorColor READ indicatorColor NOTIFY navigationChanged)
    Q_PROPERTY(QColor activeColor READ activeColor NOTIFY navigationChanged)
    Q_PROPERTY(QColor inactiveColor READ inactiveColor NOTIFY navigationChanged)
    Q_PROPERTY(qreal elevation READ elevation NOTIFY navigationChanged)
    Q_PROPERTY(qreal barHeight READ barHeight NOTIFY navigationChanged)
    Q_PROPERTY(QString labelBehavior READ labelBehavior NOTIFY navigationChanged)
    Q_PROPERTY(QString labelType READ labelType NOTIFY navigationChanged)
    Q_PROPERTY(bool extended READ extended NOTIFY navigationChanged)
    Q_PROPERTY(qreal minWidth READ minWidth NOTIFY navigationChanged)
    Q_PROPERTY(qreal minExtendedWidth READ minExtendedWidth NOTIFY navigationChanged)
    Q_PROPERTY(qreal groupAlignment READ groupAlignment NOTIFY navigationChanged)
    Q_PROPERTY(qreal iconSize READ iconSize NOTIFY navigationChanged)
    Q_PROPERTY(QVariantMap tilePadding READ tilePaddingMap NOTIFY navigationChanged)
    Q_PROPERTY(QString leadingId READ leadingId NOTIFY navigationChanged)
    Q_PROPERTY(QString trailingId READ trailingId NOTIFY navigationChanged)
    Q_PROPERTY(QColor shadowColor READ shadowColor NOTIFY navigationChanged)
    Q_PROPERTY(QColor surfaceTintColor READ surfaceTintColor NOTIFY navigationChanged)
    // The destinations' state layer color ("overlayColor", its hovered or "" entry).
    Q_PROPERTY(QColor overlayColor READ overlayColor NOTIFY navigationChanged)
    // The corner radius of the indicator ("indicatorShape"); negative for the default pill.
    Q_PROPERTY(qreal indicatorRadius READ indicatorRadius NOTIFY navigationChanged)
    Q_PROPERTY(int animationMs READ animationMs NOTIFY navigationChanged)
    // The rail's label text styles as {"font", "color"} maps; empty when not given.
    Q_PROPERTY(QVariantMap selectedLabelStyle READ selectedLabelStyle NOTIFY navigationChanged)
    Q_PROPERTY(QVariantMap unselectedLabelStyle READ unselectedLabelStyle NOTIFY navigationChanged)
    // iOS-style tab bar: the top "border" as {"width", "color"}; empty for the default hairline.
    Q_PROPERTY(QVariantMap border READ border NOTIFY navigationChanged)
public:
    enum class Kind { bar, rail, drawer, cupertinoBar };
    explicit NavigationControl(Kind kind) : m_kind(kind) {}

    QVariantList destinations() const { return m_destinations; }
    int selectedIndex() const { return m_selected.value(); }
    bool cupertino() const { return m_cupertino; }
    QColor bgcolor() const { return m_bgcolor; }
    QColor indicatorColor() const { return m_indicatorColor; }
    QColor activeColor() const { return m_activeColor; }
    QColor inactiveColor() const { return m_inactiveColor; }
    qreal elevation() const { return m_elevation; }
    qreal barHeight() const { return m_height; }
    QString labelBehavior() const { return m_labelBehavior; }
    QString labelType() const { return m_labelType; }
    bool extended() const { return m_extended; }
    qreal minWidth() const { return m_minWidth; }
    qreal minExtendedWidth() const { return m_minExtendedWidth; }
    qreal groupAlignment() const { return m_groupAlignment; }
    qreal iconSize() const { return m_iconSize; }
    QMarginsF tilePadding() const { return m_tilePadding; }
    QVariantMap tilePaddingMap() const { return marginsMap(m_tilePadding); }
    QString leadingId() const { return m_leadingId; }
    QString trailingId() const { return m_trailingId; }
    QColor shadowColor() const { return m_shadowColor; }
    QColor surfaceTintColor() const { return m_surfaceTintColor; }
    QColor overlayColor() const { return m_overlayColor; }
    qreal indicatorRadius() const { return m_indicatorRadius; }
    int animationMs() const { return m_animationMs; }
    QVariantMap selectedLabelStyle() const { return m_selectedLabelStyle; }
    QVariantMap unselectedLabelStyle() const { return m_unselectedLabelStyle; }
    QVariantMap border() const { return m_border; }
    bool usesBaseWrappers() const override { return m_kind == Kind::drawer; }

    // A destination was chosen by the user.
    Q_INVOKABLE void select(int index);

signals:
    void navigationChanged();

protected:
    std::optional<QString> decode() override;

private:
    Kind m_kind;
    QVariantList m_destinations;
    SelectedIndex m_selected;
    bool m_cupertino = false;
    QColor m_bgcolor, m_indicatorColor, m_activeColor, m_inactiveColor;
    qreal m_elevation = qQNaN();
    qreal m_height = qQNaN();
    QString m_labelBehavior;
    QString m_labelType = QStringLiteral("all");
    bool m_extended = false;
    qreal m_minWidth = qQNaN();
    qreal m_minExtendedWidth = qQNaN();
    qreal m_groupAlignment = -1;
    qreal m_iconSize = 30;
    QMarginsF m_tilePadding{12, 0, 12, 0};
    QString m_leadingId, m_trailingId;
    QColor m_shadowColor, m_surfaceTintColor, m_overlayColor;
    qreal m_indicatorRadius = -1;
    int m_animationMs = 0;
    QVariantMap m_selectedLabelStyle, m_unselectedLabelStyle, m_border;
};

class NavigationBarControl : public NavigationControl {
    Q_OBJECT
public:
    NavigationBarControl() : NavigationControl(Kind::bar) {}
};
// The rail shows the error box with these texts while its height is unbounded (a layout
// condition, so its view shows the box rather than the build).
class NavigationRailControl : public NavigationControl {
    Q_OBJECT
    Q_PROPERTY(QString unboundedMessage READ unboundedMessage CONSTANT)
    Q_PROPERTY(QString unboundedDetails READ unboundedDetails CONSTANT)
public:
    NavigationRailControl() : NavigationControl(Kind::rail) {}
    static QString unboundedMessage() { return QStringLiteral("Error displaying NavigationRail"); }
    static QString unboundedDetails() {
        return QStringLiteral("Control's height is unbounded. Either set \"expand\" property, set "
                              "a fixed \"height\" or nest NavigationRail inside another control "
                              "with a fixed height.");
    }
};
class NavigationDrawerControl : public NavigationControl {
    Q_OBJECT
public:
    NavigationDrawerControl() : NavigationControl(Kind::drawer) {}
};
class CupertinoNavigationBarControl : public NavigationControl {
    Q_OBJECT
public:
    CupertinoNavigationBarControl() : NavigationControl(Kind::cupertinoBar) {}
};

// "bottomappbar": a bar holding its "content" child, with a notch ("shape": "circular" or
// "auto") around a floating button docked on it.
class BottomAppBarControl : public ControlObject {
    Q_OBJECT
    Q_PROPERTY(QColor bgcolor READ bgcolor NOTIFY barChanged)
    Q_PROPERTY(QColor shadowColor READ shadowColor NOTIFY barChanged)
    Q_PROPERTY(QColor surfaceTintColor READ surfaceTintColor NOTIFY barChanged)
    Q_PROPERTY(qreal elevation READ elevation NOTIFY barChanged)
    Q_PROPERTY(qreal barHeight READ barHeight NOTIFY barChanged)
    Q_PROPERTY(QVariantMap padding READ paddingMap NOTIFY barChanged)
    Q_PROPERTY(bool clip READ clip NOTIFY barChanged)
    // "circular", "auto" or "" (no notch).
    Q_PROPERTY(QString notch READ notch NOTIFY barChanged)
    Q_PROPERTY(qreal notchMargin READ notchMargin NOTIFY barChanged)
    // The floating button docked on the bar, in the bar's coordinates; empty when none.
    Q_PROPERTY(QRectF dockedFab READ dockedFab NOTIFY barChanged)
public:
    QColor bgcolor() const { return m_bgcolor; }
    QColor shadowColor() const { return m_shadowColor; }
    QColor surfaceTintColor() const { return m_surfaceTintColor; }
    qreal elevation() const { return m_elevation; }
    qreal barHeight() const { return m_height; }
    QMarginsF padding() const { return m_padding; }
    QVariantMap paddingMap() const { return marginsMap(m_padding); }
    bool clip() const { return m_clip; }
    QString notch() const { return m_notch; }
    qreal notchMargin() const { return m_notchMargin; }
    QRectF dockedFab() const;

signals:
    void barChanged();

protected:
    std::optional<QString> decode() override;

private:
    void watchScaffold();

    QColor m_bgcolor, m_shadowColor, m_surfaceTintColor;
    qreal m_elevation = 0;
    qreal m_height = qQNaN();
    QMarginsF m_padding{16, 12, 16, 12};
    bool m_clip = false;
    QString m_notch;
    qreal m_notchMargin = 4;
    QPointer<QQuickItem> m_scaffold;
};

// "safearea": its "content" child inside the minimum insets (the desktop has no system
// intrusions, so only the minimum remains).
class SafeAreaControl : public ControlObject {
    Q_OBJECT
    Q_PROPERTY(QVariantMap insets READ insetsMap NOTIFY areaChanged)
public:
    QMarginsF insets() const { return m_insets; }
    QVariantMap insetsMap() const { return marginsMap(m_insets); }

signals:
    void areaChanged();

protected:
    std::optional<QString> decode() override;

private:
    QMarginsF m_insets;
};

} // namespace torvo
