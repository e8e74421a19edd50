#pragma once

#include "factory/ControlObject.h"

namespace torvo {

// "semanticsservice": announces messages to the screen reader. Methods "announce_message"
// ("message", "rtl", "assertiveness": "polite" or "assertive") and "announce_tooltip"
// ("message"). The announcement becomes the accessible name of the (empty, invisible) view and
// is posted as an accessibility event: name changed when polite or a tooltip, an alert when
// assertive.
class SemanticsServiceControl : public ControlObject {
    Q_OBJECT
    Q_PROPERTY(QString announcement READ announcement NOTIFY announced)
    Q_PROPERTY(bool tooltip READ tooltip NOTIFY announced)
    Q_PROPERTY(bool assertive READ assertive NOTIFY announced)
public:
    ~SemanticsServiceControl() override;

    QString announcement() const { return m_announcement; }
    bool tooltip() const { return m_tooltip; }
    bool assertive() const { return m_assertive; }

    // Announces `message`; `rtl` marks right-to-left text.
    void announce(const QString& message, bool rtl, bool assertive, bool tooltip);

signals:
    void announced();

protected:
    std::optional<QString> decode() override;

private:
    QString m_announcement;
    bool m_tooltip = false;
    bool m_assertive = false;
    bool m_rtl = false;
    std::string m_subscribed;
};

} // namespace torvo
