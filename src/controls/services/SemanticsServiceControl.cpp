/*
 * Registers the "semanticsservice" control, whose decode subscribes the control's id to backend
 * method calls and routes "announce_message" and "announce_tooltip" into announce. announce stores
 * the message and flags for the view, emits announced, and then posts an accessibility event. The
 * destructor removes the subscription.
 */
#include "SemanticsServiceControl.h"

#include "factory/ControlItem.h"
#include "factory/ControlRegistry.h"
#include "protocol/Debug.h"

#include <QAccessible>
#include <QPointer>

namespace torvo {

TORVO_REGISTER_CONTROL(SemanticsServiceControl,
                       "qrc:/torvo/controls/services/SemanticsServiceControl.qml",
                       "semanticsservice")

namespace {
// A missing argument reads as an empty string, so a call without "message" announces empty text.
std::string argument(const StringMap& args, const char* name) {
    auto it = args.find(name);
    return it == args.end() ? std::string() : it->second;
}
// Only a case-insensitive "true" counts; "1", "yes" or an absent value is false.
bool isTrue(const std::string& text) {
    return QString::fromStdString(text).compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}
} // namespace

SemanticsServiceControl::~SemanticsServiceControl() {
    if (ControlBackend* b = backend(); b && !m_subscribed.empty()) {
        b->unsubscribeMethods(m_subscribed);
    }
}

std::optional<QString> SemanticsServiceControl::decode() {
    logBuild("SemanticsService");
    ControlBackend* b = backend();
    if (!b) {
        return std::nullopt;
    }
    m_subscribed = control().id;
    // The subscription can fire after this control is gone. The guarded pointer turns such calls
    // into no-ops, and no reply is sent for them.
    QPointer<SemanticsServiceControl> self(this);
    b->subscribeMethods(
        m_subscribed, [self](const std::string& method, const StringMap& args, MethodReply reply) {
            debugPrint("SemanticsService." + method + "(" + argument(args, "message") + ")");
            if (!self) {
                return;
            }
            const QString message = QString::fromStdString(argument(args, "message"));
            if (method == "announce_message") {
                // Any assertiveness other than exactly "assertive", including a missing one, is
                // treated as polite.
                self->announce(message, isTrue(argument(args, "rtl")),
                               argument(args, "assertiveness") == "assertive", false);
            } else if (method == "announce_tooltip") {
                self->announce(message, false, false, true);
            } else {
                if (reply) {
                    reply(std::nullopt, "unknown method " + method);
                }
                return;
            }
            if (reply) {
                reply(std::nullopt, std::nullopt);
            }
        });
    return std::nullopt;
}

void SemanticsServiceControl::announce(const QString& message, bool rtl, bool assertive,
                                       bool tooltip) {
    m_announcement = message;
    m_rtl = rtl;
    m_assertive = assertive;
    m_tooltip = tooltip;
    emit announced();
    // The event goes to the item's view when it has one, else to the item itself. With neither
    // there is no event, but the properties were already updated.
    QQuickItem* target = item() && item()->view() ? item()->view() : item();
    if (!target) {
        return;
    }
    QAccessibleEvent event(target, assertive ? QAccessible::Alert : QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace torvo
