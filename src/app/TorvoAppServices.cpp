#include "TorvoAppServices.h"

#include "TorvoApp.h"

#include <QQuickItem>

namespace torvo {

TorvoAppServices::TorvoAppServices(TorvoAppSettings settings, TorvoAppServices* parent,
                                   QQmlEngine* engine)
    : m_settings(std::move(settings)), m_parent(parent), m_engine(engine) {
    AppState initial = AppState::initial();
    m_source.setState(initial.copyWith({.assetsDir = m_settings.assetsDir.toStdString()}));
    if (m_settings.errorsHandler && m_settings.controlId && m_parent) {
        // A nested app reports its errors as events of its embedding control.
        connect(m_settings.errorsHandler, &TorvoAppErrorsHandler::errorReported, this,
                [this](const QString& error) {
                    if (m_parent && m_parent->backend()) {
                        m_parent->backend()->triggerControlEvent(
                            m_settings.controlId->toStdString(), "error", error.toStdString());
                    }
                });
    } else if (m_settings.errorsHandler) {
        connect(m_settings.errorsHandler, &TorvoAppErrorsHandler::errorReported, this,
                [this](const QString& error) {
                    if (m_backend && m_source.state().isRegistered) {
                        m_backend->triggerControlEvent("page", "error", error.toStdString());
                    }
                });
    }
}

TorvoAppServices::~TorvoAppServices() { close(); }

void TorvoAppServices::close() {
    if (m_closed) {
        return;
    }
    m_closed = true;
    m_backend = nullptr;
    if (m_settings.errorsHandler) {
        disconnect(m_settings.errorsHandler, nullptr, this, nullptr);
    }
}

TorvoAppServices* TorvoAppServices::maybeOf(const QQuickItem* item) {
    for (const QQuickItem* it = item; it; it = it->parentItem()) {
        if (auto* app = qobject_cast<const TorvoApp*>(it)) {
            if (app->services()) {
                return app->services();
            }
        }
    }
    return nullptr;
}

} // namespace torvo
