/*
 * Decodes "view" controls and holds the drawer state that views and pagelets share through
 * ScaffoldControl. ViewControl::decode sorts visible children into app bar, bottom bar, button,
 * drawers and content, and reads the layout, colors, decorations and button location. setDrawers
 * stores the drawer ids and queues at most one sync at a time. syncDrawer feeds the open flags, a
 * marker kept in the control's local state and the drawer's "open" attribute into
 * torvo::syncDrawer, then applies the actions it returns. When a drawer is closed by the user or
 * dismissed, the backend gets "open" set to false and a "dismiss" event.
 */
#include "ViewControl.h"

#include "PageTypes.h"
#include "decode/Attributes.h"
#include "decode/Decoration.h"
#include "factory/ControlItem.h"
#include "factory/ControlRegistry.h"
#include "factory/ControlSource.h"
#include "layout/LayoutBox.h"
#include "page/views/DrawerSync.h"
#include "protocol/Debug.h"
#include "theme/ControlStyles.h"
#include "theme/Theme.h"

#include <QTimer>
#include <cmath>

namespace torvo {

TORVO_REGISTER_CONTROL(ViewControl, "qrc:/torvo/page/ViewControl.qml", "view")

using layout::Box;

ViewControl::ViewControl() {
    // Registering here means the page's QML types exist before a view's QML loads; after the first
    // call it returns at once.
    registerPageTypes();
}

ControlPtr ScaffoldControl::child(const QString& id) const {
    // A linear search of the children by id; null when none matches.
    const std::string wanted = id.toStdString();
    for (const ControlPtr& c : children())
        if (c->id == wanted)
            return c;
    return nullptr;
}

std::optional<QString> ViewControl::decode() {
    debugPrint("View build");
    const Control& view = control();
    QString appBar, cupertinoAppBar, bottomAppBar, navigationBar, fab, startDrawer, endDrawer;
    QStringList content;
    for (const ControlPtr& c : children()) {
        if (!c->isVisible())
            continue;
        const QString id = QString::fromStdString(c->id);
        // The last visible child of each bar type wins. Anything else, including a navigation
        // drawer not named "start" or "end", joins the content in child order.
        if (c->type == "appbar")
            appBar = id;
        else if (c->type == "cupertinoappbar")
            cupertinoAppBar = id;
        else if (c->type == "bottomappbar")
            bottomAppBar = id;
        else if (c->type == "floatingactionbutton")
            fab = id;
        else if (c->type == "navigationbar" || c->type == "cupertinonavigationbar")
            navigationBar = id;
        else if (c->type == "navigationdrawer" && c->name == "start")
            startDrawer = id;
        else if (c->type == "navigationdrawer" && c->name == "end")
            endDrawer = id;
        else
            content << id;
    }
    // A Material app bar is chosen over an iOS-style one, and a navigation bar over a bottom app
    // bar.
    m_appBarId = appBar.isEmpty() ? cupertinoAppBar : appBar;
    m_bottomBarId = navigationBar.isEmpty() ? bottomAppBar : navigationBar;
    m_fabId = fab;
    m_contentIds = content;
    debugPrint("Route view build: " + view.id);

    // The index of a name is used as a Box alignment value and compared with Box::SpaceAround and
    // the like. The order of the names is therefore tied to that enumeration.
    m_main = pageEnumIndex(view.attrString("verticalalignment"),
                           {"start", "end", "center", "spaceBetween", "spaceAround", "spaceEvenly"},
                           Box::Start);
    m_cross = pageEnumIndex(view.attrString("horizontalalignment"),
                            {"start", "end", "center", "stretch", "baseline"}, Box::CrossStart);
    const double spacing = view.attrDouble("spacing", 10.0);
    const bool spaced =
        m_main == Box::SpaceAround || m_main == Box::SpaceBetween || m_main == Box::SpaceEvenly;
    // Spacing becomes 0 for the space-distributing modes and for non-finite or non-positive
    // values. For example, "spaceBetween" with spacing 20 gives 0, and "center" with the default
    // gives 10.
    m_spacing = std::isfinite(spacing) && spacing > 0 && !spaced ? spacing : 0;

    Result<std::optional<EdgeInsets>> padding =
        parseEdgeInsets(view, "padding", EdgeInsets{10, 10, 10, 10});
    if (auto error = firstError(padding))
        return error;
    // With no padding attribute the view gets 10 on each side.
    const EdgeInsets p = padding->value_or(EdgeInsets{10, 10, 10, 10});
    m_padding = QMarginsF(p.left, p.top, p.right, p.bottom);

    Result<std::optional<Color>> bgcolor = parseColor(view, "bgcolor", pageColorScheme(item()));
    if (auto error = firstError(bgcolor))
        return error;
    m_bgcolor = *bgcolor ? (*bgcolor)->toQColor() : QColor();

    // Decorations behind and in front of the whole view.
    const ColorScheme* scheme = colorScheme();
    // Without services the decorations are parsed with an empty page URI and an empty assets
    // directory.
    const AppState* state = services() ? &services()->source().state() : nullptr;
    const PageLocation location{state ? state->pageUri.value_or("") : std::string(),
                                state ? state->assetsDir : std::string()};
    Result<std::optional<BoxDecoration>> decoration =
        parseBoxDecoration(view, "decoration", scheme, &location);
    Result<std::optional<BoxDecoration>> foreground =
        parseBoxDecoration(view, "foregrounddecoration", scheme, &location);
    if (auto error = firstError(decoration, foreground))
        return error;
    m_decoration = *decoration ? QVariant::fromValue(**decoration) : QVariant();
    m_foregroundDecoration = *foreground ? QVariant::fromValue(**foreground) : QVariant();
    m_dark = theme() && theme()->brightness == Brightness::dark;

    auto locationText = view.attrString("floatingactionbuttonlocation");
    const FloatingActionButtonLocation fabLocation =
        parseFloatingActionButtonLocation(locationText ? AttrText(*locationText) : AttrText());
    m_fabLocation = QString::fromStdString(fabLocation.name);
    m_fabOffset = fabLocation.offset.value_or(QPointF());

    setDrawers(startDrawer, endDrawer);
    emit viewChanged();
    return std::nullopt;
}

void ScaffoldControl::setDrawers(const QString& startId, const QString& endId) {
    if (startId != m_startDrawerId || endId != m_endDrawerId) {
        m_startDrawerId = startId;
        m_endDrawerId = endId;
        emit scaffoldChanged();
    }
    // While a sync is queued, further calls only update the ids; the queued sync reads the latest
    // ones.
    if (m_syncQueued)
        return;
    m_syncQueued = true;
    // After the frame: the drawers follow their "open" attributes.
    QTimer::singleShot(0, this, [this] {
        m_syncQueued = false;
        // The control can be gone by the time the timer fires, and then no sync runs.
        if (!controlPtr())
            return;
        syncDrawer(false);
        syncDrawer(true);
    });
}

void ScaffoldControl::syncDrawer(bool end) {
    const QString id = end ? m_endDrawerId : m_startDrawerId;
    const char* markerKey = end ? kEndDrawerMarker : kStartDrawerMarker;
    auto& local = control().localState();
    DrawerSyncInput in;
    in.scaffoldExists = true;
    // An opening that is under way counts as shown.
    in.drawerShownOpen = end ? (m_endOpen || m_endPending) : (m_startOpen || m_startPending);
    in.marker = local.contains(markerKey) && local[markerKey].toBool();
    ControlPtr drawer = id.isEmpty() ? nullptr : child(id);
    in.openAttribute = drawer && drawer->attrBool("open", false);
    in.otherDrawerShownOpen = end ? (m_startOpen || m_startPending) : (m_endOpen || m_endPending);
    const DrawerSyncActions actions = torvo::syncDrawer(in);
    // The other drawer's flags are cleared before this one's marker, dismissal, close and open
    // actions are applied.
    if (actions.closeOther) {
        (end ? m_startOpen : m_endOpen) = false;
        (end ? m_startPending : m_endPending) = false;
        emit drawersChanged();
    }
    if (actions.marker)
        local[markerKey] = *actions.marker;
    // The backend is told only when the drawer child still exists.
    if (actions.dismiss && drawer)
        dismiss(id);
    if (actions.close) {
        (end ? m_endOpen : m_startOpen) = false;
        (end ? m_endPending : m_startPending) = false;
        emit drawersChanged();
    }
    if (actions.open) {
        (end ? m_endPending : m_startPending) = true;
        // Opening happens a tick later. Pending is set now and turns into open only if no close
        // has cleared it in between.
        QTimer::singleShot(1, this, [this, end] {
            bool& pending = end ? m_endPending : m_startPending;
            if (!pending)
                return;
            pending = false;
            (end ? m_endOpen : m_startOpen) = true;
            emit drawersChanged();
        });
    }
}

void ScaffoldControl::setScrolledUnder(bool under) {
    if (under == m_scrolledUnder)
        return;
    m_scrolledUnder = under;
    emit scrolledUnderChanged();
}

void ScaffoldControl::drawerClosedByUser(bool end) {
    bool& open = end ? m_endOpen : m_startOpen;
    // Returning when already closed means repeated close notifications send only one dismiss.
    if (!open)
        return;
    open = false;
    emit drawersChanged();
    const QString id = end ? m_endDrawerId : m_startDrawerId;
    if (id.isEmpty() || !controlPtr())
        return;
    // The marker is cleared so that the next sync sees the drawer as not opened by this control.
    control().localState()[end ? kEndDrawerMarker : kStartDrawerMarker] = false;
    dismiss(id);
}

void ScaffoldControl::dismiss(const QString& drawerId) {
    ControlBackend* b = backend();
    // With no backend the dismissal is dropped. Otherwise "open" is set to "false" in the
    // backend's state, then a "dismiss" event with empty data is sent.
    if (!b)
        return;
    const std::string id = drawerId.toStdString();
    b->updateControlState(id, {{"open", "false"}});
    b->triggerControlEvent(id, "dismiss", "");
}

} // namespace torvo
