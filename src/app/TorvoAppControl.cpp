/*
 * Adds the "torvoapp" control type and runs one nested app per control. mount creates the TorvoApp
 * in the view once no other view is being created. Each later decode hands the app fresh settings
 * built from the control's attributes. The control owns the errors handler that the nested
 * services report through.
 */
#include "TorvoAppControl.h"

#include "factory/ChildControls.h"
#include "factory/ControlRegistry.h"
#include "protocol/Debug.h"

#include <QQmlEngine>

namespace torvo {

void registerTorvoAppControl() {
    ControlRegistry::add({"torvoapp"}, QStringLiteral("qrc:/torvo/app/TorvoAppControl.qml"),
                         []() -> ControlObject* { return new TorvoAppControl(); });
}

TorvoAppControl::TorvoAppControl() = default;

TorvoAppControl::~TorvoAppControl() {
    // The app goes with the view; its services close then.
    delete m_app.data();
}

TorvoAppSettings TorvoAppControl::settings() const {
    const Control& c = control();
    // Missing, negative or too large values become unset: -5 gives nullopt, and 3000 gives 3000.
    auto milliseconds = [&c](const char* name) -> std::optional<int> {
        const std::optional<std::int64_t> v = c.attrInt(name);
        if (!v || *v < 0 || *v > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return int(*v);
    };
    TorvoAppSettings s;
    s.pageUrl = QString::fromStdString(c.attrString("url", ""));
    s.assetsDir = QString();
    s.controlId = QString::fromStdString(c.id);
    // settings() is const, while the services take a mutable handler.
    s.errorsHandler = const_cast<TorvoAppErrorsHandler*>(&m_errors);
    s.reconnectIntervalMs = milliseconds("reconnectintervalms");
    s.reconnectTimeoutMs = milliseconds("reconnecttimeoutms");
    // The extension factories come from the services enclosing this control's item, when there are
    // any.
    if (TorvoAppServices* outer = TorvoAppServices::maybeOf(item())) {
        s.createControlFactories = outer->settings().createControlFactories;
    }
    return s;
}

std::optional<QString> TorvoAppControl::decode() {
    if (debugPrinting()) {
        debugPrint("TorvoApp build: " + control().id);
    }
    // Before mount there is no app yet; mount reads the settings itself when it creates one.
    if (m_app) {
        // A new "url" makes new services; the same one keeps them.
        m_app->setSettings(settings());
    }
    return std::nullopt;
}

void TorvoAppControl::mount(QQuickItem* host) {
    if (m_app || !host) {
        return;
    }
    QPointer<QQuickItem> guard = host;
    // The app's page is a view of its own: made once no other view is being completed.
    ChildControls::whenNoViewIsCreated(this, [this, guard] {
        // These are checked again because the host, the control or an earlier queued mount may
        // have changed before the callback runs.
        if (m_app || !guard || !controlPtr()) {
            return;
        }
        m_app = new TorvoApp(guard);
        m_app->setEngine(services() ? services()->engine() : qmlEngine(guard));
        m_app->setSettings(settings());
    });
}

} // namespace torvo
