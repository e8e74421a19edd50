/*
 * Tracks the desktop's light or dark preference. The portal's color-scheme setting is read once
 * over the session bus at construction and then updated from SettingChanged signals. The
 * application palette's window color serves as the fallback. While m_portal is empty, brightness()
 * uses the palette, and palette change events emit changed only in that case, so listeners hear
 * only about the source in use.
 */
#include "PlatformBrightness.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QPalette>

namespace torvo {
namespace {
const char* kService = "org.freedesktop.portal.Desktop";
const char* kPath = "/org/freedesktop/portal/desktop";
const char* kInterface = "org.freedesktop.portal.Settings";
const char* kGroup = "org.freedesktop.appearance";
const char* kKey = "color-scheme";

// Portal answers come as variants nested in variants.
QVariant unwrap(QVariant v) {
    // Peels one QDBusVariant layer per pass until a plain value remains for toUInt to read.
    while (v.canConvert<QDBusVariant>() && v.userType() == qMetaTypeId<QDBusVariant>())
        v = v.value<QDBusVariant>().variant();
    return v;
}
} // namespace

PlatformBrightness::PlatformBrightness(QObject* parent) : QObject(parent) {
    readPortal();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected())
        bus.connect(kService, kPath, kInterface, "SettingChanged", this,
                    SLOT(onPortalSettingChanged(QString, QString, QDBusVariant)));
    if (qGuiApp)
        qGuiApp->installEventFilter(this);
}

std::optional<wm::Brightness> PlatformBrightness::fromColorScheme(uint value) {
    if (value == 1)
        return wm::Brightness::dark;
    if (value == 2)
        return wm::Brightness::light;
    return std::nullopt;
}

void PlatformBrightness::readPortal() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, "Read");
    call << QString(kGroup) << QString(kKey);
    // Blocks the constructor for up to 500 ms. On an error reply or an empty answer, m_portal
    // stays empty and the palette decides.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 500);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return;
    // Any value other than 1 or 2 leaves m_portal empty, including an unreadable one, which toUInt
    // turns into 0.
    m_portal = fromColorScheme(unwrap(reply.arguments().first()).toUInt());
}

void PlatformBrightness::onPortalSettingChanged(const QString& group, const QString& key,
                                                const QDBusVariant& value) {
    if (group != kGroup || key != kKey)
        return;
    // Emits even when the new value means no preference, because brightness() then switches over
    // to the palette.
    m_portal = fromColorScheme(unwrap(value.variant()).toUInt());
    emit changed();
}

wm::Brightness PlatformBrightness::brightness() const {
    if (m_portal)
        return *m_portal;
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    // Example: a window color of lightness 0.3 reads as dark, and exactly 0.5 reads as light.
    return window.lightnessF() < 0.5 ? wm::Brightness::dark : wm::Brightness::light;
}

} // namespace torvo

namespace torvo {
bool PlatformBrightness::eventFilter(QObject* watched, QEvent* event) {
    // The !m_portal test keeps palette changes silent while the portal's answer is in force.
    if (watched == qGuiApp && event->type() == QEvent::ApplicationPaletteChange && !m_portal)
        emit changed();
    return QObject::eventFilter(watched, event);
}
} // namespace torvo
