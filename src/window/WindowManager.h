#pragma once

#include "WindowTypes.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QTimer>
#include <QWindow>
#include <optional>
#include <stdexcept>

namespace torvo {

// Raised by a window operation that cannot run (no window is attached).
class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The client's window manager: every operation the Python side can ask of the desktop window,
// carried out on one real QWindow, and the window's events by name.
//
// Events (windowEvent): "close", "focus", "blur", "maximize", "unmaximize", "minimize", "restore",
// "enter-full-screen", "leave-full-screen", the continuous "resize" and "move", and "resized" and
// "moved" once the size or position has been quiet for settleMs. The window system gives no
// end-of-move or end-of-resize notice, hence the quiet time.
//
// Operations that the desktop has no equivalent for (badge label, progress bar, skip task bar,
// movability, blur) log that they had no effect.
class WindowManager : public QObject {
    Q_OBJECT
public:
    static constexpr int settleMs = 200;

    explicit WindowManager(QWindow* window = nullptr, QObject* parent = nullptr);
    ~WindowManager() override;

    void setWindow(QWindow* window);
    QWindow* window() const { return m_window; }

    void setTitle(const QString& title);
    void setBackgroundColor(const QColor& color);
    void setSize(std::optional<double> width, std::optional<double> height);
    void setMinimumSize(std::optional<double> width, std::optional<double> height);
    void setMaximumSize(std::optional<double> width, std::optional<double> height);
    void setPosition(std::optional<double> top, std::optional<double> left);
    // Alignment within the screen's available area: x and y from -1 (start) to 1 (end).
    void setAlignment(double x, double y);
    void center();
    void setOpacity(double opacity);
    void setProgressBar(double progress);
    void setBadgeLabel(const QString& label);
    void setIcon(const QString& path);
    void setHasShadow(bool value);
    void setMinimizable(bool value);
    void setMaximizable(bool value);
    void setResizable(bool value);
    void setMovable(bool value);
    void setPreventClose(bool value);
    void setSkipTaskBar(bool value);
    void setAlwaysOnBottom(bool value);
    void setAlwaysOnTop(bool value);
    void setFullScreen(bool value);
    void setTitleBarVisibility(bool hidden, bool buttonsHidden);
    void setFrameless();
    void minimize();
    void restore();
    void maximize();
    void unmaximize();
    void show();
    void hide();
    void focus();
    void blur();
    void close();
    void destroy();
    void waitUntilReadyToShow();
    // Raises and activates the window (the page method "windowToFront").
    void toFront();

    bool isFocused() const;
    bool isMaximized() const;
    bool isMinimized() const;
    bool isFullScreen() const;
    bool isVisible() const;
    bool isAlwaysOnTop() const;
    bool preventsClose() const { return m_preventClose; }
    wm::WindowMediaData mediaData() const;

signals:
    void windowEvent(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWindow* requireWindow() const;
    void applySizeLimits();
    void setFlag(Qt::WindowType flag, bool on);
    void setButtonFlag(Qt::WindowType flag, bool on);
    void onStatesChanged();

    QPointer<QWindow> m_window;
    Qt::WindowStates m_lastStates;
    QTimer m_resizeSettle;
    QTimer m_moveSettle;
    QSize m_minimumSize{0, 0};
    QSize m_maximumSize;
    bool m_resizable = true;
    bool m_preventClose = false;
    bool m_forceClose = false;
    bool m_frameless = false;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace torvo
