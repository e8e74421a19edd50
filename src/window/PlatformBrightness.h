#pragma once

#include "WindowTypes.h"

#include <QDBusVariant>
#include <QObject>
#include <optional>

namespace torvo {

// The desktop's light or dark preference: the desktop portal's "color-scheme" setting (read over
// D-Bus, followed while it changes), else the lightness of the application palette's window color.
class PlatformBrightness : public QObject {
    Q_OBJECT
public:
    explicit PlatformBrightness(QObject* parent = nullptr);

    wm::Brightness brightness() const;

    // The portal's value: 1 prefers dark, 2 prefers light, anything else has no preference.
    static std::optional<wm::Brightness> fromColorScheme(uint value);

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onPortalSettingChanged(const QString& group, const QString& key,
                                const QDBusVariant& value);

private:
    void readPortal();
    std::optional<wm::Brightness> m_portal;
};

} // namespace torvo
