/*
 * Implements the QML Scrollable box. It reads a control's scroll mode, platform, auto-scroll,
 * "onScroll" and "method" attributes. It then either drives an external flickable (a list view) or
 * wraps its first other child in its own QQuickFlickable, with an optional QML scroll bar.
 * readControl feeds applyMode, which reparents the content, wires its size signals and hands the
 * viewport to the ScrollController; measureContent then sizes and places everything. Scroll
 * requests wait in afterLayout until the next event-loop turn, when layout is flushed first. The
 * Scrollable and LazyItem QML types are registered at application start.
 */
#include "ScrollableControl.h"

#include "LazyItem.h"
#include "ScrollNotificationControl.h"
#include "factory/Animation.h"
#include "factory/ControlSource.h"
#include "protocol/Debug.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScopedValueRollback>
#include <QTimer>
#include <QtQuick/private/qquickflickable_p.h>
#include <QtQuick/private/qquickitemview_p.h>

namespace torvo {

using layout::Box;
using layout::BoxConstraints;
using layout::LayoutBox;

namespace {

QString numberText(qreal v) {
    return std::isfinite(v) ? QString::number(v) : QStringLiteral("Infinity");
}

} // namespace

ScrollableControl::ScrollableControl(QQuickItem* parent) : LayoutBox(parent) {
    connect(&m_controller, &ScrollController::moved, this, [this] {
        // Counts as scrolled under only with a viewport and a position more than half a pixel past
        // the minimum extent; the signal fires only when the flag flips.
        const bool under = viewport() && m_controller.position() > m_controller.minExtent() + 0.5;
        if (under != m_scrolledUnder) {
            m_scrolledUnder = under;
            emit scrolledUnderChanged();
        }
    });
}

ScrollableControl::~ScrollableControl() {
    // Dropped first, so its destructor clears the callback on m_controller while that member still
    // exists.
    m_notification.reset();
    for (const auto& c : m_contentConnections) {
        disconnect(c);
    }
}

void ScrollableControl::setControl(ControlObject* control) {
    if (m_control == control) {
        return;
    }
    disconnect(m_controlConnection);
    // The notification holds the previous control, so it is dropped; readControl makes a new one
    // when "onScroll" is set.
    m_notification.reset();
    m_control = control;
    if (control) {
        m_controlConnection =
            connect(control, &ControlObject::changed, this, &ScrollableControl::readControl);
    }
    emit controlChanged();
    // Before completion nothing is read; componentComplete reads the control itself.
    if (m_complete) {
        readControl();
    }
}

void ScrollableControl::setAxis(int axis) {
    // Any value other than Horizontal is taken as Vertical.
    axis = axis == Box::Horizontal ? Box::Horizontal : Box::Vertical;
    if (m_axis == axis) {
        return;
    }
    m_axis = axis;
    emit axisChanged();
    if (m_complete) {
        applyMode();
    }
}

void ScrollableControl::setFlickable(QQuickItem* flickable) {
    if (m_external == flickable) {
        return;
    }
    m_external = flickable;
    emit flickableChanged();
    if (m_complete) {
        applyMode();
    }
}

bool ScrollableControl::scrolling() const {
    // An external flickable scrolls whatever the mode.
    return m_external || m_mode != ScrollMode::none;
}

QQuickItem* ScrollableControl::viewport() const {
    if (m_external) {
        return m_external;
    }
    return m_mode != ScrollMode::none ? m_own : nullptr;
}

void ScrollableControl::componentComplete() {
    LayoutBox::componentComplete();
    m_complete = true;
    readControl();
}

void ScrollableControl::itemChange(ItemChange change, const ItemChangeData& value) {
    LayoutBox::itemChange(change, value);
    // A child added after completion may be the content when none is known yet. The own flickable
    // and the bar are also children of this box and are ignored.
    if (change == ItemChildAddedChange && m_complete && !m_external && !m_content &&
        value.item != m_own && value.item != m_bar) {
        applyMode();
    }
}

QQuickItem* ScrollableControl::findContent() const {
    if (m_content) {
        return m_content;
    }
    for (QQuickItem* child : childItems()) {
        // The first child that is not the own flickable, the bar or the external view is taken as
        // the content.
        if (child != m_own && child != m_bar && child != m_external) {
            return child;
        }
    }
    return nullptr;
}

void ScrollableControl::readControl() {
    // Without a control the mode is left as it was, but the setup is still applied to the current
    // children.
    if (!m_control || !m_control->controlPtr()) {
        applyMode();
        return;
    }
    const Control& c = m_control->control();
    m_mode = parseScrollMode(m_control->attr("scroll"));
    // iOS and Android pages get the thin bar of those platforms.
    m_mobile = false;
    // The platform is read from the control with id "page", if the services can find one.
    if (FactoryServices* services = m_control->services())
        if (ControlPtr page = services->source().state().controls.get("page")) {
            const std::string platform = toLower(page->attrString("platform", ""));
            m_mobile = platform == "ios" || platform == "android";
        }
    m_autoScroll = c.attrBool("autoscroll", false);
    applyMode();

    // An existing notification only rereads its interval; turning "onScroll" off removes it and
    // its callback.
    if (c.attrBool("onscroll", false)) {
        if (m_notification) {
            m_notification->update();
        } else {
            m_notification = std::make_unique<ScrollNotificationControl>(m_controller, *m_control);
        }
    } else {
        m_notification.reset();
    }

    if (m_autoScroll) {
        // After every build while it is on; the request of "method" is not looked at.
        afterLayout([this] {
            if (viewport()) {
                m_controller.moveTo(m_controller.maxExtent(), 1000, parseCurve("ease"));
            }
        });
        return;
    }
    const std::string method = c.attrString("method", "");
    if (method.empty()) {
        // Written back (or never set): the same request may come again.
        m_lastMethod.clear();
    } else if (method != m_lastMethod) {
        // Remembering the text keeps the same request from running again until "method" has been
        // written back empty.
        m_lastMethod = method;
        debugPrint("ScrollableControl JSON method: " + method);
        QPointer<ControlObject> control = m_control;
        // Written back after this build: the store is not re-entered from a build.
        QMetaObject::invokeMethod(
            this,
            [control] {
                if (control) {
                    control->updateState({{QStringLiteral("method"), QString()}});
                }
            },
            Qt::QueuedConnection);
        // Runs during this build, while the clearing of "method" above is queued for later.
        executeMethod(method);
    }
}

void ScrollableControl::executeMethod(const std::string& text) {
    // Text that is not a scroll request is logged and ignored.
    const std::optional<ScrollRequest> request = ScrollRequest::fromJson(text);
    if (!request) {
        debugPrint("ScrollableControl: not a scroll request: " + text);
        return;
    }
    const QEasingCurve curve = parseCurve(request->curve, parseCurve("ease"));
    const ScrollRequest r = *request;
    afterLayout([this, r, curve] {
        // A keyed request scrolls every scrolling ancestor of the keyed control, whether or not it
        // has a viewport of its own here.
        if (r.key) {
            FactoryServices* services = m_control ? m_control->services() : nullptr;
            if (!services) {
                return;
            }
            auto& keys = services->globalKeys();
            auto it = keys.find(*r.key);
            if (it == keys.end() || !it->second) {
                debugPrint("ScrollableControl: no control with key " + *r.key);
                return;
            }
            // A duration below 1 ms becomes 0.
            revealInAll(it->second, r.durationMs < 1 ? 0 : r.durationMs, curve);
            return;
        }
        if (!viewport()) {
            return;
        }
        // The request works out its target from the current position and the two extents.
        const double target =
            r.target(m_controller.position(), m_controller.minExtent(), m_controller.maxExtent());
        m_controller.moveTo(target, r.durationMs, curve);
    });
}

void ScrollableControl::applyMode() {
    if (!m_complete) {
        return;
    }
    QQuickItem* content = m_external ? nullptr : findContent();
    // Gathers everything that shapes the setup, so it can be compared with what was applied last
    // time.
    const Applied applied{m_mode, m_axis, m_external.data(), content, m_mobile};
    if (m_applied && *m_applied == applied) {
        return; // a rebuild that changes nothing here keeps the viewport (and its animation)
    }
    m_applied = applied;
    // Connections to the previous content go first, so content that has been replaced no longer
    // triggers layout.
    for (const auto& c : m_contentConnections) {
        disconnect(c);
    }
    m_contentConnections.clear();
    m_content = content;

    QQuickItem* target = nullptr;
    if (m_external) {
        target = m_external;
        if (m_own) {
            m_own->setVisible(false);
        }
        // The list's size comes from this box; its content extent matters when it shrinks.
        if (auto* list = qobject_cast<QQuickFlickable*>(m_external.data())) {
            // An external list's content size can change the size it measures to, so a change asks
            // for a new layout.
            auto relayout = [this] { markNeedsLayout(); };
            m_contentConnections << connect(list, &QQuickFlickable::contentHeightChanged, this,
                                            relayout)
                                 << connect(list, &QQuickFlickable::contentWidthChanged, this,
                                            relayout);
        }
    } else if (m_mode == ScrollMode::none) {
        if (m_own) {
            m_own->setVisible(false);
        }
        if (content && content->parentItem() != this) {
            content->setParentItem(this);
        }
    } else {
        if (!m_own) {
            // Created on first need and then kept; modes without a viewport only hide it.
            // StopAtBounds stops dragging past either end.
            m_own = new QQuickFlickable(this);
            m_own->setClip(true);
            m_own->setBoundsBehavior(QQuickFlickable::StopAtBounds);
        }
        m_own->setVisible(true);
        m_own->setFlickableDirection(vertical() ? QQuickFlickable::VerticalFlick
                                                : QQuickFlickable::HorizontalFlick);
        target = m_own;
        if (content) {
            // Moved into the flickable's content item once and placed at its origin.
            if (content->parentItem() != m_own->contentItem()) {
                content->setParentItem(m_own->contentItem());
                content->setPosition(QPointF());
            }
            // Free along the axis: the content box sizes itself there (a layout root).
            if (vertical()) {
                content->resetHeight();
                m_own->setContentWidth(-1);
            } else {
                content->resetWidth();
                m_own->setContentHeight(-1);
            }
            // Copies the content's size along the axis into the flickable's content size, so the
            // scroll range follows the content.
            auto sync = [this] {
                if (m_own && m_content) {
                    if (vertical()) {
                        m_own->setContentHeight(m_content->height());
                    } else {
                        m_own->setContentWidth(m_content->width());
                    }
                }
                // m_measuring is true while measureContent itself resizes the content, and those
                // resizes must not schedule yet another layout.
                if (!m_measuring) {
                    markNeedsLayout();
                }
            };
            auto relayout = [this] {
                if (!m_measuring) {
                    markNeedsLayout();
                }
            };
            m_contentConnections << connect(content, &QQuickItem::heightChanged, this, sync)
                                 << connect(content, &QQuickItem::widthChanged, this, sync)
                                 << connect(content, &QQuickItem::implicitHeightChanged, this,
                                            relayout)
                                 << connect(content, &QQuickItem::implicitWidthChanged, this,
                                            relayout);
            // Run once now, so content that is already laid out sets the range straight away.
            sync();
        }
    }
    // With mode none and no external view the controller gets a null flickable.
    m_controller.setFlickable(target, vertical());
    // A bar is wanted only with a viewport and a mode other than hidden or none.
    ensureBar(target && m_mode != ScrollMode::hidden && m_mode != ScrollMode::none);
    if (m_bar) {
        const ScrollBarLook look = scrollBarLook(m_mode, m_mobile);
        // The bar is configured again on each apply, because the target, the axis and the look may
        // all have changed.
        m_bar->setProperty("flickable", QVariant::fromValue<QObject*>(target));
        m_bar->setProperty("verticalBar", vertical());
        m_bar->setProperty("alwaysShown", look.thumbAlwaysShown);
        m_bar->setProperty("thickness", barThickness());
    }
    emit modeChanged();
    markNeedsLayout();
}

void ScrollableControl::ensureBar(bool wanted) {
    // A list with no mode scrolls without a bar.
    if (!wanted) {
        // Deleting a null bar does nothing.
        delete m_bar;
        m_bar = nullptr;
        return;
    }
    if (m_bar) {
        return;
    }
    // Uses the engine of this item's QML context, else the services' engine; without either no bar
    // is made.
    QQmlEngine* engine = qmlEngine(this);
    if (!engine && m_control && m_control->services()) {
        engine = m_control->services()->engine();
    }
    if (!engine) {
        return;
    }
    QQmlComponent component(engine,
                            QUrl(QStringLiteral("qrc:/torvo/controls/scroll/ScrollBar.qml")));
    // Created in this item's context when it has one, so the bar resolves names as this item does.
    QObject* object = component.create(qmlContext(this) ? qmlContext(this) : engine->rootContext());
    m_bar = qobject_cast<QQuickItem*>(object);
    if (!m_bar) {
        debugPrint("ScrollableControl: no scroll bar: " + component.errorString().toStdString());
        delete object;
        return;
    }
    // C++ ownership stops the engine's garbage collector from deleting the bar while m_bar still
    // points to it.
    QQmlEngine::setObjectOwnership(m_bar, QQmlEngine::CppOwnership);
    m_bar->setParentItem(this);
    // Stacked above the content.
    m_bar->setZ(1);
}

QSizeF ScrollableControl::measureContent(const BoxConstraints& c) {
    // Sizes given to the content here are this pass's own doing, not new work.
    const QScopedValueRollback<bool> measuring(m_measuring, true);
    if (!m_logName.isEmpty()) {
        // Unbounded constraints are logged as "Infinity".
        debugPrint((m_logName + " constraints.maxWidth: " + numberText(c.maxWidth)).toStdString());
        debugPrint(
            (m_logName + " constraints.maxHeight: " + numberText(c.maxHeight)).toStdString());
    }
    QSizeF size;
    if (m_external) {
        // A list takes all the room it gets; on an unbounded main axis it shrinks to its content,
        // on an unbounded cross axis it takes the extent of the items it shows.
        const QRectF items =
            m_external->property("contentItem").value<QQuickItem*>()
                ? m_external->property("contentItem").value<QQuickItem*>()->childrenRect()
                : QRectF();
        const qreal contentWidth = m_external->property("contentWidth").toReal();
        const qreal contentHeight = m_external->property("contentHeight").toReal();
        // For example, a vertical list with an unbounded width and a maxHeight of 400 takes the
        // width of its shown items' bounding rectangle and a height of 400.
        qreal w = c.hasBoundedWidth()
                      ? c.maxWidth
                      : (vertical() ? items.width() : std::max<qreal>(contentWidth, 0));
        qreal h = c.hasBoundedHeight()
                      ? c.maxHeight
                      : (vertical() ? std::max<qreal>(contentHeight, 0) : items.height());
        size = c.constrain(QSizeF(w, h));
        place(m_external, QRectF(QPointF(), size));
    } else {
        QQuickItem* content = m_content;
        if (!content) {
            // Without content the box takes the smallest size the constraints allow.
            return c.smallest();
        }
        // Not scrolling: the content is measured and placed directly, like an ordinary child.
        if (m_mode == ScrollMode::none || !m_own) {
            size = measureItem(content, c);
            place(content, QRectF(QPointF(), size));
            return size;
        }
        auto* box = qobject_cast<LayoutBox*>(content);
        auto measureContentBox = [&](const BoxConstraints& cc) {
            if (box) {
                return box->measure(cc);
            }
            const qreal w = cc.constrainWidth(content->implicitWidth());
            const qreal h = cc.constrainHeight(content->implicitHeight());
            return QSizeF(w, h);
        };
        if (vertical()) {
            // The cross axis is bounded by the constraint, else by the content's natural width.
            // The content is then measured at that fixed width with a free height, and this box
            // takes the constrained result: with a maxWidth of 300, a maxHeight of 400 and content
            // 900 tall, the box is 300×400.
            qreal w = c.hasBoundedWidth() ? c.maxWidth
                                          : measureContentBox(BoxConstraints::unbounded()).width();
            const QSizeF s = measureContentBox({w, w, 0, layout::kInfinity});
            // Set only when it differs, so an unchanged width emits no widthChanged.
            if (content->width() != w) {
                content->setWidth(w);
            }
            size = c.constrain(QSizeF(w, s.height()));
        } else {
            // The horizontal case mirrors the vertical one, with height fixed and width free.
            qreal h = c.hasBoundedHeight()
                          ? c.maxHeight
                          : measureContentBox(BoxConstraints::unbounded()).height();
            const QSizeF s = measureContentBox({0, layout::kInfinity, h, h});
            if (content->height() != h) {
                content->setHeight(h);
            }
            size = c.constrain(QSizeF(s.width(), h));
        }
        place(m_own, QRectF(QPointF(), size));
    }
    if (m_bar) {
        // The thumb and its padding of 2 on either side.
        const qreal across = barThickness() + 4;
        place(m_bar, vertical() ? QRectF(size.width() - across, 0, across, size.height())
                                : QRectF(0, size.height() - across, size.width(), across));
    }
    return size;
}

void ScrollableControl::afterLayout(std::function<void()> fn) {
    // Requests made during one event are batched, and only the first one schedules runPending.
    m_pending.push_back(std::move(fn));
    if (m_pendingScheduled) {
        return;
    }
    m_pendingScheduled = true;
    // After the frame in which the request was read: once this event (the build) is done and the
    // layout has caught up with it.
    QTimer::singleShot(0, this, &ScrollableControl::runPending);
}

void ScrollableControl::flushLayout() {
    // The layout roots above this box, outermost first, then the content's own root.
    std::vector<LayoutBox*> roots;
    for (QQuickItem* item = this; item; item = item->parentItem()) {
        auto* box = qobject_cast<LayoutBox*>(item);
        if (box && !box->layoutParent()) {
            roots.push_back(box);
        }
    }
    // roots was collected walking upward from this box, so walking it backwards lays out the
    // outermost root first.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        (*it)->layoutNow();
    }
    if (auto* content = qobject_cast<LayoutBox*>(m_content.data());
        content && !content->layoutParent()) {
        content->layoutNow();
    }
    // An item view places its delegates lazily; forcing its layout makes their positions current
    // before a target is computed.
    if (auto* view = qobject_cast<QQuickItemView*>(m_external.data())) {
        view->forceLayout();
    }
}

void ScrollableControl::runPending() {
    m_pendingScheduled = false;
    // The flag is reset and the queue moved out first, so a function that calls afterLayout again
    // is queued for the next turn rather than run in this loop.
    auto pending = std::move(m_pending);
    m_pending.clear();
    flushLayout();
    for (auto& fn : pending) {
        fn();
    }
}

void ScrollableControl::reveal(QQuickItem* item, int durationMs, const QEasingCurve& curve) {
    QQuickItem* view = viewport();
    if (!view || !item) {
        return;
    }
    auto* contentItem = view->property("contentItem").value<QQuickItem*>();
    if (!contentItem) {
        return;
    }
    // Content coordinates are scroll positions: the item's start at the viewport's start.
    const QPointF at = item->mapToItem(contentItem, QPointF(0, 0));
    // Only the coordinate on the main axis is used: an item 120 below the content's top in a
    // vertical viewport makes a target of 120.
    m_controller.moveTo(vertical() ? at.y() : at.x(), durationMs, curve);
}

void ScrollableControl::revealInAll(QQuickItem* item, int durationMs, const QEasingCurve& curve) {
    // Starts from the item's parent and goes up through every ancestor, so each scrolling ancestor
    // that encloses the item scrolls its own viewport to it.
    for (QQuickItem* p = item ? item->parentItem() : nullptr; p; p = p->parentItem()) {
        if (auto* scrollable = qobject_cast<ScrollableControl*>(p);
            scrollable && scrollable->scrolling()) {
            scrollable->reveal(item, durationMs, curve);
        }
    }
}

} // namespace torvo

namespace torvo {

void registerScrollTypes() {
    // The static flag makes the registration happen only once, even when the function is also
    // called directly.
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    qmlRegisterType<ScrollableControl>("Torvo.Scroll", 1, 0, "Scrollable");
    qmlRegisterType<LazyItem>("Torvo.Scroll", 1, 0, "LazyItem");
}

} // namespace torvo

namespace {
void registerScrollTypesAtStart() {
    torvo::registerScrollTypes();
}
} // namespace
// Runs as soon as the QCoreApplication has been constructed, so the types are registered before
// any QML is loaded.
Q_COREAPP_STARTUP_FUNCTION(registerScrollTypesAtStart)
