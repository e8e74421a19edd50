/*
 * Decodes the page control's window attributes into a value struct and applies them to a
 * WindowManager as a diff against what was last applied. read turns attribute texts into optional
 * values, logging texts that are neither a color nor an alignment. update serializes the work: a
 * request that comes in during a run is parked, and only the latest parked set runs next. run
 * walks a fixed sequence of steps, each comparing one attribute with its Applied slot and calling
 * the window only on change. Applied outlives each update, so a value reaches the window once
 * until it changes again.
 */
#include "PageWindowUpdate.h"

#include "window/WindowLog.h"
#include "window/WindowManager.h"

#include <QLocale>
#include <cmath>
#include <nlohmann/json.hpp>

namespace torvo {
namespace {

std::optional<QString> text(const std::optional<std::string>& t) {
    if (!t)
        return std::nullopt;
    return QString::fromStdString(*t);
}

// Log form of a size or position: shortest round-trip text, absent as "null", so width 800 without
// height logs "800, null".
QString num(std::optional<double> v) {
    return v ? QString::number(*v, 'g', QLocale::FloatingPointShortest) : QString("null");
}

// Absent counts as false.
bool isTrue(const std::optional<bool>& v) {
    return v.value_or(false);
}

} // namespace

// Lookups go through Control's case-insensitive accessors. Every absent attribute stays nullopt
// except title (empty text) and titleBarButtonsHidden (false).
PageWindowAttributes PageWindowAttributes::read(const Control& page, const ColorDecoder& color) {
    auto attr = [&](std::string_view name) { return page.attrString(name); };
    auto number = [&](std::string_view name) { return page.attrDouble(name); };
    auto boolean = [&](std::string_view name) { return page.attrBool(name); };
    PageWindowAttributes a;
    a.title = text(attr("title")).value_or(QString());
    // A caller's decoder is used alone when given; Qt's parser is tried only without one. An
    // undecodable color leaves bgcolor absent, so run keeps the color applied before.
    if (auto c = attr("windowbgcolor")) {
        std::optional<QColor> decoded;
        if (color) {
            decoded = color(*c);
        } else if (QColor q = QColor::fromString(QString::fromStdString(*c)); q.isValid()) {
            decoded = q;
        }
        if (decoded)
            a.bgcolor = decoded;
        else
            windowLog("windowBgcolor: not a color: " + QString::fromStdString(*c));
    }
    a.width = number("windowwidth");
    a.height = number("windowheight");
    a.minWidth = number("windowminwidth");
    a.minHeight = number("windowminheight");
    a.maxWidth = number("windowmaxwidth");
    a.maxHeight = number("windowmaxheight");
    a.top = number("windowtop");
    a.left = number("windowleft");
    a.opacity = number("windowopacity");
    a.progressBar = number("windowprogressbar");
    a.center = text(attr("windowcenter"));
    a.close = text(attr("windowclose"));
    a.fullScreen = boolean("windowfullscreen");
    a.minimized = boolean("windowminimized");
    a.maximized = boolean("windowmaximized");
    a.shadow = boolean("windowshadow");
    a.minimizable = boolean("windowminimizable");
    a.maximizable = boolean("windowmaximizable");
    a.alwaysOnTop = boolean("windowalwaysontop");
    a.alwaysOnBottom = boolean("windowalwaysonbottom");
    a.resizable = boolean("windowresizable");
    a.movable = boolean("windowmovable");
    a.preventClose = boolean("windowpreventclose");
    a.titleBarHidden = boolean("windowtitlebarhidden");
    a.visible = boolean("windowvisible");
    a.focused = boolean("windowfocused");
    a.destroy = boolean("windowdestroy");
    a.waitUntilReadyToShow = boolean("windowwaituntilreadytoshow");
    a.skipTaskBar = boolean("windowskiptaskbar");
    a.frameless = boolean("windowframeless");
    // Reduced to a plain bool because it is only passed along with the title bar step, never
    // diffed itself.
    a.titleBarButtonsHidden = boolean("windowtitlebarbuttonshidden").value_or(false);
    if (auto al = attr("windowalignment")) {
        // Parsed without exceptions. Missing or non-numeric coordinates become 0, so {"x": 1}
        // gives (1, 0). A JSON null is ignored silently; invalid JSON yields a discarded value,
        // which is not null and is therefore logged.
        auto json = nlohmann::json::parse(*al, nullptr, false);
        if (json.is_object()) {
            auto coord = [&](const char* k) {
                auto it = json.find(k);
                return it != json.end() && it->is_number() ? it->get<double>() : 0.0;
            };
            a.alignment = QPointF(coord("x"), coord("y"));
        } else if (!json.is_null()) {
            windowLog("windowAlignment: not an alignment: " + QString::fromStdString(*al));
        }
    }
    a.badgeLabel = text(attr("windowbadgelabel"));
    a.icon = text(attr("windowicon"));
    return a;
}

PageWindowUpdate::PageWindowUpdate(WindowManager* window) : m_window(window) {}

void PageWindowUpdate::update(const PageWindowAttributes& attributes,
                              const std::function<QString(const QString&)>& resolveIcon) {
    // Stored even by a nested call, so the next run in the loop resolves icons with the latest
    // resolver.
    m_resolveIcon = resolveIcon;
    // A nested call, made from inside a window operation, only replaces any earlier parked set and
    // returns; the outer loop below runs it.
    if (m_running) {
        m_pending = attributes;
        return;
    }
    m_running = true;
    std::optional<PageWindowAttributes> next = attributes;
    while (next) {
        const PageWindowAttributes a = std::move(*next);
        // Cleared before the run, so afterwards m_pending holds only requests made during this
        // run.
        m_pending.reset();
        try {
            run(a);
        } catch (const std::exception& e) {
            windowLog(QString("ERROR updating window: ") + e.what());
        }
        next = std::move(m_pending);
    }
    m_running = false;
}

// Each step writes its Applied slot only after the window call returns, so a step whose call
// throws is tried again on the next update.
void PageWindowUpdate::run(const PageWindowAttributes& a) {
    // m_window is a QPointer, so it reads null once the WindowManager is destroyed and every
    // update becomes a no-op.
    if (!m_window)
        return;
    WindowManager& w = *m_window;
    Applied& last = m_applied;
    // While full screen is asked for, size, position and centering are held back with their slots
    // unchanged, so they apply on a later update once it is off.
    const bool fullScreen = isTrue(a.fullScreen);

    // Applied title starts absent, so the first run always sets the title, even an empty one.
    if (a.title != last.title) { // 1
        w.setTitle(a.title);
        last.title = a.title;
    }
    // Absent values are skipped without clearing the slot; removing an attribute leaves the window
    // as it was.
    if (a.bgcolor && a.bgcolor != last.bgcolor) { // 2
        w.setBackgroundColor(*a.bgcolor);
        last.bgcolor = a.bgcolor;
    }
    // Runs when either dimension is present; the other is passed absent, as in setSize(800, none).
    if ((a.width || a.height) && (a.width != last.width || a.height != last.height) &&
        !fullScreen) { // 3
        windowLog("setWindowSize: " + num(a.width) + ", " + num(a.height));
        w.setSize(a.width, a.height);
        last.width = a.width;
        last.height = a.height;
    }
    if ((a.minWidth || a.minHeight) &&
        (a.minWidth != last.minWidth || a.minHeight != last.minHeight)) { // 4
        windowLog("setWindowMinSize: " + num(a.minWidth) + ", " + num(a.minHeight));
        w.setMinimumSize(a.minWidth, a.minHeight);
        last.minWidth = a.minWidth;
        last.minHeight = a.minHeight;
    }
    if ((a.maxWidth || a.maxHeight) &&
        (a.maxWidth != last.maxWidth || a.maxHeight != last.maxHeight)) { // 5
        windowLog("setWindowMaxSize: " + num(a.maxWidth) + ", " + num(a.maxHeight));
        w.setMaximumSize(a.maxWidth, a.maxHeight);
        last.maxWidth = a.maxWidth;
        last.maxHeight = a.maxHeight;
    }
    // Skipped while a non-empty center token is set, because step 25 then places the window.
    if ((a.top || a.left) && (a.top != last.top || a.left != last.left) && !fullScreen &&
        (!a.center || a.center->isEmpty())) { // 6
        windowLog("setWindowPosition: " + num(a.top) + ", " + num(a.left));
        w.setPosition(a.top, a.left);
        last.top = a.top;
        last.left = a.left;
    }
    if (a.opacity && a.opacity != last.opacity) { // 7
        w.setOpacity(*a.opacity);
        last.opacity = a.opacity;
    }
    if (a.minimizable && a.minimizable != last.minimizable) { // 8
        w.setMinimizable(*a.minimizable);
        last.minimizable = a.minimizable;
    }
    // Absence is diffed too. False restores only when maximized is explicitly false; otherwise
    // only the slot changes.
    if (a.minimized != last.minimized) { // 9
        if (isTrue(a.minimized))
            w.minimize();
        else if (a.minimized && a.maximized == false)
            w.restore();
        last.minimized = a.minimized;
    }
    if (a.maximizable && a.maximizable != last.maximizable) { // 10
        w.setMaximizable(*a.maximizable);
        last.maximizable = a.maximizable;
    }
    // Going to absent records the change without any window call.
    if (a.maximized != last.maximized) { // 11
        if (a.maximized)
            *a.maximized ? w.maximize() : w.unmaximize();
        last.maximized = a.maximized;
    }
    if (a.alignment && a.alignment != last.alignment) { // 12
        w.setAlignment(a.alignment->x(), a.alignment->y());
        last.alignment = a.alignment;
    }
    if (a.badgeLabel && a.badgeLabel != last.badgeLabel) { // 13
        w.setBadgeLabel(*a.badgeLabel);
        last.badgeLabel = a.badgeLabel;
    }
    if (a.icon && a.icon != last.icon) { // 14
        w.setIcon(m_resolveIcon ? m_resolveIcon(*a.icon) : *a.icon);
        last.icon = a.icon;
    }
    // Acts only on a present value that differs from the slot; absent leaves both window and slot
    // untouched.
    auto flag = [](const std::optional<bool>& value, std::optional<bool>& applied, auto apply) {
        if (value && value != applied) {
            apply(*value);
            applied = value;
        }
    };
    flag(a.shadow, last.shadow, [&](bool v) { w.setHasShadow(v); });                      // 15
    flag(a.resizable, last.resizable, [&](bool v) { w.setResizable(v); });                // 16
    flag(a.movable, last.movable, [&](bool v) { w.setMovable(v); });                      // 17
    flag(a.fullScreen, last.fullScreen, [&](bool v) { w.setFullScreen(v); });             // 18
    flag(a.alwaysOnTop, last.alwaysOnTop, [&](bool v) { w.setAlwaysOnTop(v); });          // 19
    flag(a.alwaysOnBottom, last.alwaysOnBottom, [&](bool v) { w.setAlwaysOnBottom(v); }); // 20
    flag(a.preventClose, last.preventClose, [&](bool v) { w.setPreventClose(v); });       // 21
    // titleBarButtonsHidden is passed but not diffed, so changing it alone re-applies nothing.
    flag(a.titleBarHidden, last.titleBarHidden,
         [&](bool v) { w.setTitleBarVisibility(v, a.titleBarButtonsHidden); }); // 22
    if (a.visible != last.visible) {                                            // 23
        if (a.visible)
            *a.visible ? w.show() : w.hide();
        last.visible = a.visible;
    }
    if (a.focused != last.focused) { // 24
        if (a.focused)
            *a.focused ? w.focus() : w.blur();
        last.focused = a.focused;
    }
    // Tokens act once per new non-empty value.
    if (a.center != last.center && !fullScreen) { // 25
        if (a.center && !a.center->isEmpty())
            w.center();
        last.center = a.center;
    }
    if (a.frameless != last.frameless) { // 26
        // Only true makes a call; turning it false or absent just records the value.
        if (isTrue(a.frameless))
            w.setFrameless();
        last.frameless = a.frameless;
    }
    if (a.progressBar && a.progressBar != last.progressBar) { // 27
        w.setProgressBar(*a.progressBar);
        last.progressBar = a.progressBar;
    }
    flag(a.skipTaskBar, last.skipTaskBar, [&](bool v) { w.setSkipTaskBar(v); }); // 28
    if (a.close != last.close) {                                                 // 29
        if (a.close && !a.close->isEmpty())
            w.close();
        last.close = a.close;
    }
    if (isTrue(a.destroy) && !last.destroyed) { // 30
        // Marked before the call, so destroy happens at most once per PageWindowUpdate and is not
        // retried if it throws.
        last.destroyed = true;
        w.destroy();
    }
    // Not diffed: repeated on every update while true.
    if (isTrue(a.waitUntilReadyToShow)) // 31
        w.waitUntilReadyToShow();
}

} // namespace torvo
