#pragma once

#include "factory/ControlObject.h"

#include <QEasingCurve>
#include <QPointer>
#include <QQuickItem>

namespace torvo {

class ControlItem;

// "animatedswitcher": shows its content child; when the content becomes a
// different control, the old one animates out and the new one in ("fade",
// "scale" or "rotation").
class AnimatedSwitcherControl : public ControlObject {
    Q_OBJECT
    Q_PROPERTY(int duration MEMBER m_duration NOTIFY changed)
    Q_PROPERTY(int reverseDuration MEMBER m_reverseDuration NOTIFY changed)
    Q_PROPERTY(QEasingCurve switchInCurve MEMBER m_switchInCurve NOTIFY changed)
    Q_PROPERTY(QEasingCurve switchOutCurve MEMBER m_switchOutCurve NOTIFY changed)
    // "fade", "scale" or "rotation".
    Q_PROPERTY(QString transition MEMBER m_transition NOTIFY changed)
public:
    int duration() const { return m_duration; }
    int reverseDuration() const { return m_reverseDuration; }
    QEasingCurve switchInCurve() const { return m_switchInCurve; }
    QEasingCurve switchOutCurve() const { return m_switchOutCurve; }
    QString transition() const { return m_transition; }

protected:
    std::optional<QString> decode() override;

private:
    int m_duration = 1000;
    int m_reverseDuration = 1000;
    QEasingCurve m_switchInCurve{QEasingCurve::Linear};
    QEasingCurve m_switchOutCurve{QEasingCurve::Linear};
    QString m_transition = QStringLiteral("fade");
};

// The element of the switcher's content in its parent box, and the element of
// the content before it while that one animates out.
class SwitcherContent : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(
        torvo::AnimatedSwitcherControl* control READ control WRITE setControl NOTIFY controlChanged)
    Q_PROPERTY(QString contentId READ contentId WRITE setContentId NOTIFY contentIdChanged)
public:
    explicit SwitcherContent(QQuickItem* parent = nullptr);
    ~SwitcherContent() override;

    AnimatedSwitcherControl* control() const { return m_control; }
    void setControl(AnimatedSwitcherControl* control);
    QString contentId() const { return m_contentId; }
    void setContentId(const QString& id);

    // The element shown now, and the one animating out (null when none).
    ControlItem* current() const;
    ControlItem* leaving() const;

signals:
    void controlChanged();
    void contentIdChanged();

protected:
    void componentComplete() override;

private:
    void sync();
    void syncNow();
    void pushInherited();
    // Sets the transition's value (0 hidden .. 1 shown) on `item`.
    void apply(QQuickItem* item, qreal t) const;
    void animate(ControlItem* item, bool in);

    QPointer<AnimatedSwitcherControl> m_control;
    QString m_contentId;
    QPointer<ControlItem> m_current;
    QPointer<ControlItem> m_leaving;
    bool m_complete = false;
};

} // namespace torvo
