/*
 * Wraps one QWindow and carries out the Python side's window requests on it. The window is held
 * through a QPointer, and most operations go through requireWindow, which throws WindowError when
 * none is attached. Window signals and a close-event filter become named windowEvent signals. Two
 * single-shot settle timers, restarted by each resize or move, make "resized" and "moved" follow
 * once changes stop. Size limits, resizability, prevent-close and frameless are kept in fields so
 * later calls can reapply or consult them, and flag writes happen only when the flag set actually
 * differs.
 */
#include "WindowManager.h"

#include "WindowLog.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLocale>
#include <QQuickWindow>
#include <QScreen>
#include <cmath>

namespace torvo {
namespace {

constexpr int kMaxExtent = 16777215; // Qt's largest window size

QString num(double v) {
    // Gives the shortest text that reads back as the same double; e.g. 0.5 gives "0.5" and 100.0
    // gives "100".
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}
QString optNum(std::optional<double> v) {
    return v ? num(*v) : QString("null");
}
QString boolText(bool v) {
    return v ? "true" : "false";
}

// A number from the Python side as window pixels: finite values only, clamped to Qt's range.
std::optional<int> pixels(std::optional<double> v, int low = -kMaxExtent) {
    // An absent, NaN or infinite value yields nullopt, so callers keep the current value.
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    // Example: 1e9 clamps to 16777215, 12.5 rounds to 13 because lround rounds halves away from
    // zero, and with low 0 a negative size becomes 0.
    return static_cast<int>(std::lround(std::clamp(*v, double(low), double(kMaxExtent))));
}

void unsupported(const char* what) {
    windowLog(QString("%1: not supported by this window system; nothing changed").arg(what));
}

} // namespace

WindowManager::WindowManager(QWindow* window, QObject* parent)
    : QObject(parent), m_maximumSize(kMaxExtent, kMaxExtent) {
    m_resizeSettle.setSingleShot(true);
    m_resizeSettle.setInterval(settleMs);
    m_moveSettle.setSingleShot(true);
    m_moveSettle.setInterval(settleMs);
    // Each settle timer fires once after settleMs of quiet, and its lambda emits the end-of-change
    // name.
    connect(&m_resizeSettle, &QTimer::timeout, this, [this] { emit windowEvent("resized"); });
    connect(&m_moveSettle, &QTimer::timeout, this, [this] { emit windowEvent("moved"); });
    setWindow(window);
}

WindowManager::~WindowManager() {
    // Detaches the filter from a window that outlives this manager.
    if (m_window)
        m_window->removeEventFilter(this);
}

void WindowManager::setWindow(QWindow* window) {
    // Attaching the same window again would duplicate every signal connection, so it is a no-op.
    if (m_window == window)
        return;
    // Only the connections made here are cut, and other listeners on the old window are untouched.
    for (const auto& c : m_connections)
        disconnect(c);
    m_connections.clear();
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (!window)
        return;
    // Seeds the previous states, so the first state change is compared with the window as attached
    // rather than with an empty set.
    m_lastStates = window->windowStates();
    window->installEventFilter(this);
    // Width and height each restart the same timer, so a resize that changes both emits "resize"
    // twice but "resized" once.
    auto resized = [this] {
        emit windowEvent("resize");
        m_resizeSettle.start();
    };
    auto moved = [this] {
        emit windowEvent("move");
        m_moveSettle.start();
    };
    m_connections << connect(window, &QWindow::widthChanged, this, resized)
                  << connect(window, &QWindow::heightChanged, this, resized)
                  << connect(window, &QWindow::xChanged, this, moved)
                  << connect(window, &QWindow::yChanged, this, moved)
                  << connect(window, &QWindow::windowStateChanged, this,
                             [this] { onStatesChanged(); })
                  << connect(window, &QWindow::activeChanged, this, [this] {
                         // Reads the state after the change, and the null check covers a window
                         // that is already gone.
                         emit windowEvent(m_window && m_window->isActive() ? "focus" : "blur");
                     });
}

QWindow* WindowManager::requireWindow() const {
    if (!m_window)
        throw WindowError("no window");
    return m_window;
}

void WindowManager::onStatesChanged() {
    const Qt::WindowStates now = m_window->windowStates();
    const Qt::WindowStates was = m_lastStates;
    m_lastStates = now;
    // Events come from transitions against the last seen flags. Example: maximized to
    // minimized|maximized emits only "minimize", and minimized|maximized to none emits "restore"
    // then "unmaximize".
    auto entered = [&](Qt::WindowState s) { return now.testFlag(s) && !was.testFlag(s); };
    auto left = [&](Qt::WindowState s) { return !now.testFlag(s) && was.testFlag(s); };
    if (entered(Qt::WindowMinimized))
        emit windowEvent("minimize");
    if (left(Qt::WindowMinimized))
        emit windowEvent("restore");
    if (entered(Qt::WindowMaximized))
        emit windowEvent("maximize");
    if (left(Qt::WindowMaximized))
        emit windowEvent("unmaximize");
    if (entered(Qt::WindowFullScreen))
        emit windowEvent("enter-full-screen");
    if (left(Qt::WindowFullScreen))
        emit windowEvent("leave-full-screen");
}

bool WindowManager::eventFilter(QObject* watched, QEvent* event) {
    // "close" is emitted before the prevent check, so listeners hear of a close request even when
    // it is refused.
    if (watched == m_window && event->type() == QEvent::Close) {
        emit windowEvent("close");
        // Ignoring and consuming the event keeps the window open. destroy sets m_forceClose around
        // its own close to get past this.
        if (m_preventClose && !m_forceClose) {
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void WindowManager::setTitle(const QString& title) {
    windowLog("setWindowTitle(" + title + ")");
    requireWindow()->setTitle(title);
}

void WindowManager::setBackgroundColor(const QColor& color) {
    windowLog("setWindowBackgroundColor(" + color.name(QColor::HexArgb) + ")");
    // Only a QQuickWindow has a settable color; other windows get just the log line.
    if (auto* quick = qobject_cast<QQuickWindow*>(requireWindow()))
        quick->setColor(color);
}

void WindowManager::setSize(std::optional<double> width, std::optional<double> height) {
    windowLog("setWindowSize(" + optNum(width) + ", " + optNum(height) + ")");
    QWindow* w = requireWindow();
    const QSize current = w->size();
    // A null or non-finite side keeps the current extent, and a negative one clamps to 0; e.g.
    // (null, 300.4) on an 800x600 window gives 800x300.
    const QSize size(pixels(width, 0).value_or(current.width()),
                     pixels(height, 0).value_or(current.height()));
    if (!m_resizable) {
        // A window the user may not resize is held at its size: hold it at the new one.
        w->setMinimumSize(size);
        w->setMaximumSize(size);
    }
    w->resize(size);
}

void WindowManager::setMinimumSize(std::optional<double> width, std::optional<double> height) {
    windowLog("setWindowMinSize(" + optNum(width) + ", " + optNum(height) + ")");
    requireWindow();
    // A missing side means 0, which is no lower bound on that side. The stored value is applied
    // again when resizability turns back on.
    m_minimumSize = QSize(pixels(width, 0).value_or(0), pixels(height, 0).value_or(0));
    applySizeLimits();
}

void WindowManager::setMaximumSize(std::optional<double> width, std::optional<double> height) {
    windowLog("setWindowMaxSize(" + optNum(width) + ", " + optNum(height) + ")");
    requireWindow();
    // An absent (or negative) limit means no limit.
    auto limit = [](std::optional<double> v) {
        // Passing low -1 lets a negative input reach the test below instead of clamping to 0,
        // which would be a zero-size limit.
        auto p = pixels(v, -1);
        return p && *p >= 0 ? *p : kMaxExtent;
    };
    m_maximumSize = QSize(limit(width), limit(height));
    applySizeLimits();
}

// A fixed-size window pins both limits to its current size. So setMinimumSize and setMaximumSize
// on such a window only take effect after setResizable(true) applies the stored limits.
void WindowManager::applySizeLimits() {
    QWindow* w = requireWindow();
    if (!m_resizable) {
        w->setMinimumSize(w->size());
        w->setMaximumSize(w->size());
        return;
    }
    w->setMinimumSize(m_minimumSize);
    w->setMaximumSize(m_maximumSize);
}

void WindowManager::setPosition(std::optional<double> top, std::optional<double> left) {
    windowLog("setWindowPosition(" + optNum(top) + ", " + optNum(left) + ")");
    QWindow* w = requireWindow();
    // Positions the outer frame, so top and left include the title bar. Each missing or non-finite
    // coordinate keeps its current value, with top as y and left as x.
    const QPoint current = w->framePosition();
    w->setFramePosition(
        QPoint(pixels(left).value_or(current.x()), pixels(top).value_or(current.y())));
}

void WindowManager::setAlignment(double x, double y) {
    windowLog(QString("setWindowAlignment(Alignment(%1, %2), animate: true)").arg(num(x), num(y)));
    QWindow* w = requireWindow();
    // Falls back to the primary screen for a window that is not yet on one.
    QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        throw WindowError("no screen");
    const QRect area = screen->availableGeometry();
    const QSize frame = w->frameGeometry().size();
    // Maps -1..1 onto the free space. Example: area x 0, width 1920 and frame 800 give 1120 free,
    // so -1 places x at 0, 0 at 560 and 1 at 1120. NaN counts as 0, and out-of-range values clamp.
    auto place = [](double a, int start, int free) {
        if (!std::isfinite(a))
            a = 0;
        return start + int(std::lround(free * (std::clamp(a, -1.0, 1.0) + 1) / 2));
    };
    w->setFramePosition(QPoint(place(x, area.x(), area.width() - frame.width()),
                               place(y, area.y(), area.height() - frame.height())));
}

void WindowManager::center() {
    windowLog("centerWindow()");
    QWindow* w = requireWindow();
    QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        throw WindowError("no screen");
    QRect frame = w->frameGeometry();
    // Centers the whole frame within the screen's available area, not the full screen geometry.
    frame.moveCenter(screen->availableGeometry().center());
    w->setFramePosition(frame.topLeft());
}

void WindowManager::setOpacity(double opacity) {
    windowLog("setWindowOpacity(" + num(opacity) + ")");
    // Out-of-range values clamp to 0..1, and NaN or infinity means fully opaque.
    requireWindow()->setOpacity(std::isfinite(opacity) ? std::clamp(opacity, 0.0, 1.0) : 1.0);
}

void WindowManager::setProgressBar(double progress) {
    windowLog("setWindowProgressBar(" + num(progress) + ")");
    // requireWindow still runs, so these no-effect operations throw like the others when no window
    // is attached.
    requireWindow();
    unsupported("setWindowProgressBar");
}

void WindowManager::setBadgeLabel(const QString& label) {
    windowLog("setWindowBadgeLabel(" + label + ")");
    requireWindow();
    unsupported("setWindowBadgeLabel");
}

void WindowManager::setIcon(const QString& path) {
    windowLog("setWindowIcon(" + path + ")");
    QWindow* w = requireWindow();
    // A missing path, or one that is not a file, only logs and keeps the current icon.
    if (!QFileInfo(path).isFile()) {
        windowLog("setWindowIcon: no image file at " + path);
        return;
    }
    w->setIcon(QIcon(path));
}

void WindowManager::setFlag(Qt::WindowType flag, bool on) {
    QWindow* w = requireWindow();
    Qt::WindowFlags flags = w->flags();
    flags.setFlag(flag, on);
    // Only a differing flag set is written, so a repeated request makes no platform call.
    if (flags != w->flags())
        w->setFlags(flags);
}

void WindowManager::setButtonFlag(Qt::WindowType flag, bool on) {
    QWindow* w = requireWindow();
    Qt::WindowFlags flags = w->flags();
    // Example: on a default frame, dropping the minimize button keeps title, system menu, maximize
    // and close, so only minimize disappears.
    if (!flags.testFlag(Qt::CustomizeWindowHint)) {
        // Button hints count only on a customized frame: keep the buttons the frame had.
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    }
    flags.setFlag(flag, on);
    if (flags != w->flags())
        w->setFlags(flags);
}

void WindowManager::setHasShadow(bool value) {
    windowLog("setWindowHasShadow(" + boolText(value) + ")");
    // The hint is the inverse of the request, so shadow true clears NoDropShadowWindowHint.
    setFlag(Qt::NoDropShadowWindowHint, !value);
}

void WindowManager::setMinimizable(bool value) {
    windowLog("setWindowMinimizability(" + boolText(value) + ")");
    setButtonFlag(Qt::WindowMinimizeButtonHint, value);
}

void WindowManager::setMaximizable(bool value) {
    windowLog("setWindowMaximizability(" + boolText(value) + ")");
    setButtonFlag(Qt::WindowMaximizeButtonHint, value);
}

void WindowManager::setResizable(bool value) {
    windowLog("setWindowResizability(" + boolText(value) + ")");
    requireWindow();
    // Stored before applying, because applySizeLimits reads it: false pins the current size, and
    // true restores the stored limits.
    m_resizable = value;
    applySizeLimits();
}

void WindowManager::setMovable(bool value) {
    windowLog("setWindowMovability(" + boolText(value) + ")");
    requireWindow();
    unsupported("setWindowMovability");
}

void WindowManager::setPreventClose(bool value) {
    windowLog("setWindowPreventClose(" + boolText(value) + ")");
    requireWindow();
    // Only stored here; eventFilter consults it on each close event.
    m_preventClose = value;
}

void WindowManager::setSkipTaskBar(bool value) {
    windowLog("setWindowSkipTaskBar(" + boolText(value) + ")");
    requireWindow();
    unsupported("setWindowSkipTaskBar");
}

void WindowManager::setAlwaysOnBottom(bool value) {
    windowLog("setWindowAlwaysOnBottom(" + boolText(value) + ")");
    setFlag(Qt::WindowStaysOnBottomHint, value);
}

void WindowManager::setAlwaysOnTop(bool value) {
    windowLog("setWindowAlwaysOnTop(" + boolText(value) + ")");
    if (isAlwaysOnTop() != value)
        setFlag(Qt::WindowStaysOnTopHint, value);
}

void WindowManager::setFullScreen(bool value) {
    windowLog("setWindowFullScreen(" + boolText(value) + ")");
    QWindow* w = requireWindow();
    // Toggles just the full-screen bit and keeps any minimized or maximized bits.
    if (isFullScreen() != value)
        w->setWindowStates(w->windowStates().setFlag(Qt::WindowFullScreen, value));
}

void WindowManager::setTitleBarVisibility(bool hidden, bool buttonsHidden) {
    windowLog("setWindowTitleBarVisibility()");
    QWindow* w = requireWindow();
    Qt::WindowFlags flags = w->flags();
    // m_frameless keeps a window made frameless by setFrameless frameless even when the title bar
    // is asked to show.
    flags.setFlag(Qt::FramelessWindowHint, hidden || m_frameless);
    // The customize hint must be on for the button hints to count. Title and menu stay set, so
    // only the buttons follow buttonsHidden.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    flags.setFlag(Qt::WindowCloseButtonHint, !buttonsHidden);
    flags.setFlag(Qt::WindowMinMaxButtonsHint, !buttonsHidden);
    if (flags != w->flags())
        w->setFlags(flags);
}

void WindowManager::setFrameless() {
    windowLog("setWindowFrameless()");
    // Remembered so that a later setTitleBarVisibility cannot bring the frame back.
    m_frameless = true;
    setFlag(Qt::FramelessWindowHint, true);
}

void WindowManager::minimize() {
    windowLog("minimizeWindow()");
    QWindow* w = requireWindow();
    if (!isMinimized())
        w->setWindowStates(w->windowStates() | Qt::WindowMinimized);
}

void WindowManager::restore() {
    windowLog("restoreWindow()");
    QWindow* w = requireWindow();
    if (isMinimized())
        w->setWindowStates(w->windowStates() & ~Qt::WindowMinimized);
}

void WindowManager::maximize() {
    windowLog("maximizeWindow()");
    QWindow* w = requireWindow();
    if (!isMaximized())
        w->setWindowStates((w->windowStates() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}

void WindowManager::unmaximize() {
    windowLog("unmaximizeWindow()");
    QWindow* w = requireWindow();
    if (isMaximized())
        w->setWindowStates(w->windowStates() & ~Qt::WindowMaximized);
}

void WindowManager::show() {
    windowLog("showWindow()");
    QWindow* w = requireWindow();
    if (!w->isVisible())
        w->setVisible(true);
}

void WindowManager::hide() {
    windowLog("hideWindow()");
    QWindow* w = requireWindow();
    if (w->isVisible())
        w->setVisible(false);
}

void WindowManager::focus() {
    windowLog("focusWindow()");
    QWindow* w = requireWindow();
    // A minimized window is left alone here; toFront is the call that restores it first.
    if (!isFocused() && !isMinimized()) {
        w->raise();
        w->requestActivate();
    }
}

void WindowManager::blur() {
    windowLog("blurWindow()");
    requireWindow();
    // Only a focused window reaches the unsupported log line.
    if (isFocused())
        unsupported("blurWindow");
}

void WindowManager::close() {
    windowLog("closeWindow()");
    requireWindow()->close();
}

void WindowManager::destroy() {
    windowLog("destroyWindow()");
    QWindow* w = requireWindow();
    // Destroying ends the window whatever the prevent-close setting says.
    m_forceClose = true;
    // m_forceClose is set only around this call, so only this close gets past prevent-close, and
    // later closes see the setting again.
    w->close();
    m_forceClose = false;
    // Checked again because the close can already have deleted the window, which clears the
    // QPointer.
    if (m_window)
        m_window->destroy();
}

void WindowManager::waitUntilReadyToShow() {
    windowLog("waitUntilReadyToShow()");
    QWindow* w = requireWindow();
    // Creates the platform window without showing it. A window that already has a handle is left
    // as it is.
    if (!w->handle())
        w->create();
}

void WindowManager::toFront() {
    QWindow* w = requireWindow();
    // Unlike focus, this clears minimized and shows a hidden window before it raises and
    // activates.
    if (isMinimized())
        w->setWindowStates(w->windowStates() & ~Qt::WindowMinimized);
    if (!w->isVisible())
        w->setVisible(true);
    w->raise();
    w->requestActivate();
}

bool WindowManager::isFocused() const {
    return requireWindow()->isActive();
}
bool WindowManager::isMaximized() const {
    return requireWindow()->windowStates().testFlag(Qt::WindowMaximized);
}
bool WindowManager::isMinimized() const {
    return requireWindow()->windowStates().testFlag(Qt::WindowMinimized);
}
bool WindowManager::isFullScreen() const {
    return requireWindow()->windowStates().testFlag(Qt::WindowFullScreen);
}
bool WindowManager::isVisible() const {
    return requireWindow()->isVisible();
}
bool WindowManager::isAlwaysOnTop() const {
    return requireWindow()->flags().testFlag(Qt::WindowStaysOnTopHint);
}

wm::WindowMediaData WindowManager::mediaData() const {
    wm::WindowMediaData d;
    // Without a window, default data is returned instead of an exception, so media readers work
    // before a window is attached.
    if (!m_window)
        return d;
    d.isMaximized = isMaximized();
    d.isMinimized = isMinimized();
    d.isFocused = isFocused();
    d.isFullScreen = isFullScreen();
    // Width and height are the client size, while top and left come from the frame position,
    // matching setSize and setPosition.
    const QSize size = m_window->size();
    const QPoint pos = m_window->framePosition();
    d.width = size.width();
    d.height = size.height();
    d.top = pos.y();
    d.left = pos.x();
    return d;
}

} // namespace torvo
