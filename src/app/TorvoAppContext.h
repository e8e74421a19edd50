#pragma once

#include <QObject>
#include <optional>

class QQuickItem;

namespace torvo {

enum class ThemeMode { system, light, dark };

// A value for the elements below an app: the theme mode its page uses. The
// page sets it; a nested app's page without a theme mode of its own takes it.
class TorvoAppContext : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    std::optional<ThemeMode> themeMode() const { return m_themeMode; }
    void setThemeMode(std::optional<ThemeMode> mode) {
        if (mode != m_themeMode) {
            m_themeMode = mode;
            emit changed();
        }
    }
    // The nearest context above `item` (through the enclosing apps); null when none.
    static TorvoAppContext* of(const QQuickItem* item);
signals:
    void changed();

private:
    std::optional<ThemeMode> m_themeMode;
};

} // namespace torvo
