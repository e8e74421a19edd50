/*
 * Decodes the "animatedswitcher" control's durations, curves and transition, and implements
 * SwitcherContent, the QML item that keeps the shown content element and the one animating out.
 * setControl, setContentId and componentComplete each call sync, which waits until no view is
 * being created and then runs syncNow. syncNow moves the current element to m_leaving and animates
 * it out, then creates the new element, or revives the leaving one when its id comes back, and
 * animates it in. Each changed signal of the control pushes the inherited disabled, adaptive and
 * rtl state to both elements.
 */
#include "AnimatedSwitcherControl.h"

#include "factory/Animation.h"
#include "factory/ChildControls.h"
#include "factory/ControlItem.h"
#include "factory/ControlRegistry.h"
#include "layout/LayoutBox.h"

#include <QQmlEngine>
#include <QVariantAnimation>

namespace torvo {

TORVO_REGISTER_CONTROL(AnimatedSwitcherControl,
                       "qrc:/torvo/controls/containers/AnimatedSwitcherControl.qml",
                       "animatedswitcher")

namespace {
void registerTypes() {
    // Makes SwitcherContent usable from QML as Torvo.Controls 1.0; the startup function below runs
    // it when the application starts.
    qmlRegisterType<SwitcherContent>("Torvo.Controls", 1, 0, "SwitcherContent");
}
int milliseconds(const Control& c, const char* name) {
    const std::optional<std::int64_t> v = c.attrInt(name);
    // A missing value gives 1000 ms; others are clamped to 0..3,600,000 ms, so -5 gives 0 and
    // 5,000,000 gives one hour.
    return v ? int(std::clamp<std::int64_t>(*v, 0, 3'600'000)) : 1000;
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerTypes)

std::optional<QString> AnimatedSwitcherControl::decode() {
    logBuild("AnimatedSwitcher");
    const Control& c = control();
    m_duration = milliseconds(c, "duration");
    m_reverseDuration = milliseconds(c, "reverseduration");
    m_switchInCurve = parseCurve(attr("switchincurve"));
    m_switchOutCurve = parseCurve(attr("switchoutcurve"));
    const std::string transition = toLower(c.attrString("transition", ""));
    // Matched after toLower, so "Scale" works; any other value, including none, falls back to
    // fade.
    m_transition = transition == "rotation" || transition == "scale"
                       ? QString::fromStdString(transition)
                       : QStringLiteral("fade");
    if (contentId().isEmpty()) {
        return QStringLiteral("AnimatedSwitcher.content must be provided and visible");
    }
    return std::nullopt;
}

SwitcherContent::SwitcherContent(QQuickItem* parent) : QQuickItem(parent) {
    // The elements this item makes are children of the parent box, not of this item, so this item
    // itself takes no place in the box's layout.
    layout::Box::params(this, true)->setIgnore(true);
}

SwitcherContent::~SwitcherContent() {
    // The elements belong to the box, so they are deleted here by hand; a QPointer already cleared
    // gives null, and deleting null does nothing.
    delete m_current.data();
    delete m_leaving.data();
}

ControlItem* SwitcherContent::current() const {
    return m_current;
}

ControlItem* SwitcherContent::leaving() const {
    return m_leaving;
}

void SwitcherContent::setControl(AnimatedSwitcherControl* control) {
    if (m_control == control) {
        return;
    }
    if (m_control) {
        disconnect(m_control, nullptr, this, nullptr);
    }
    m_control = control;
    if (m_control) {
        // Every change of the control re-sends the inherited state to both elements.
        connect(m_control, &ControlObject::changed, this, &SwitcherContent::pushInherited);
    }
    emit controlChanged();
    sync();
}

void SwitcherContent::setContentId(const QString& id) {
    if (m_contentId == id) {
        return;
    }
    m_contentId = id;
    emit contentIdChanged();
    sync();
}

void SwitcherContent::componentComplete() {
    QQuickItem::componentComplete();
    layout::Box::params(this, true)->setIgnore(true);
    m_complete = true;
    sync();
}

void SwitcherContent::pushInherited() {
    if (!m_control) {
        return;
    }
    const ControlItem::Inherited inherited{m_control->controlPtr(), m_control->disabled(),
                                           m_control->adaptiveSetting(), m_control->rtl()};
    for (ControlItem* item : {m_current.data(), m_leaving.data()}) {
        if (item) {
            item->setInherited(inherited);
        }
    }
}

void SwitcherContent::apply(QQuickItem* item, qreal t) const {
    const QString transition = m_control ? m_control->transition() : QStringLiteral("fade");
    if (transition == QLatin1String("scale")) {
        item->setScale(t);
    } else if (transition == QLatin1String("rotation")) {
        // t runs 0..1, so the element makes one full turn; halfway is 180 degrees.
        item->setRotation(t * 360);
    } else {
        item->setOpacity(t);
    }
}

void SwitcherContent::animate(ControlItem* item, bool in) {
    // Parented to the item so it goes with it, and named "switcher" so syncNow can find and stop
    // it when a leaving element comes back.
    auto* animation = new QVariantAnimation(item);
    animation->setObjectName(QStringLiteral("switcher"));
    animation->setStartValue(in ? 0.0 : 1.0);
    animation->setEndValue(in ? 1.0 : 0.0);
    animation->setDuration(in ? m_control->duration() : m_control->reverseDuration());
    animation->setEasingCurve(in ? m_control->switchInCurve() : m_control->switchOutCurve());
    // Guarded because the item may be deleted while the animation still runs.
    QPointer<ControlItem> target = item;
    connect(animation, &QVariantAnimation::valueChanged, item, [this, target](const QVariant& v) {
        if (target) {
            apply(target, v.toReal());
        }
    });
    if (!in) {
        connect(animation, &QVariantAnimation::finished, item, [this, target] {
            // Only removes the element if it is still the leaving one; an element that came back
            // as current is left alone.
            if (target && target == m_leaving) {
                // The parent box is taken before deleteLater and marked for layout, so the room
                // the element held is freed.
                auto* box = qobject_cast<layout::LayoutBox*>(target->parentItem());
                target->deleteLater();
                m_leaving = nullptr;
                if (box) {
                    box->markNeedsLayout();
                }
            }
        });
    }
    // The start value is set at once so the element is not drawn one frame in its end state before
    // the first tick.
    apply(item, in ? 0.0 : 1.0);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void SwitcherContent::sync() {
    // Elements are not made while another view is being completed.
    ChildControls::whenNoViewIsCreated(this, [this] { syncNow(); });
}

void SwitcherContent::syncNow() {
    QQuickItem* box = parentItem();
    // Nothing is made until the item is complete and has a control, a parent item and services.
    if (!m_complete || !m_control || !box || !m_control->services()) {
        return;
    }
    const std::string id = m_contentId.toStdString();
    // The id already shown: nothing to do, so repeated syncs are cheap.
    if (m_current && m_current->id() == id) {
        return;
    }
    const ControlItem::Inherited inherited{m_control->controlPtr(), m_control->disabled(),
                                           m_control->adaptiveSetting(), m_control->rtl()};
    // The very first content appears without an animation.
    const bool first = !m_current && !m_leaving;
    if (m_current) {
        // Only the last content animates out: an earlier one still leaving goes now.
        delete m_leaving.data();
        m_leaving = m_current;
        m_current = nullptr;
        animate(m_leaving, false);
    }
    // An empty id makes no new element: the old one only animates out to nothing.
    if (!id.empty()) {
        if (m_leaving && m_leaving->id() == id) {
            // Switching back to the content that is leaving: it returns.
            m_current = m_leaving;
            m_leaving = nullptr;
            // Its out animation is stopped where it stands, and animate below starts it again from
            // hidden.
            for (auto* running : m_current->findChildren<QVariantAnimation*>(
                     QStringLiteral("switcher"), Qt::FindDirectChildrenOnly)) {
                running->stop();
            }
        } else {
            m_current = new ControlItem(m_control->services(), id, inherited, box);
        }
        // Placed just above the leaving element, or above this item, so the new content draws over
        // the one going out.
        m_current->stackAfter(m_leaving ? static_cast<QQuickItem*>(m_leaving) : this);
        if (!first) {
            animate(m_current, true);
        }
    }
    if (auto* layoutBox = qobject_cast<layout::LayoutBox*>(box)) {
        layoutBox->markNeedsLayout();
    }
}

} // namespace torvo
