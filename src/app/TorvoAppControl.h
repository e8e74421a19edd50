#pragma once

#include "TorvoApp.h"
#include "TorvoAppErrorsHandler.h"
#include "factory/ControlObject.h"

#include <QPointer>

namespace torvo {

// "torvoapp": a nested app with its own store and session inside a page, for
// the page URL "url". It reports its session errors as event "error" of this
// control to the enclosing app. The same "url" keeps the nested session; a new
// one starts a new store and session.
class TorvoAppControl : public ControlObject {
    Q_OBJECT
public:
    TorvoAppControl();
    ~TorvoAppControl() override;

    // Creates the nested app inside `host` (the view).
    Q_INVOKABLE void mount(QQuickItem* host);
    TorvoApp* app() const { return m_app; }
    TorvoAppErrorsHandler& errorsHandler() { return m_errors; }

protected:
    std::optional<QString> decode() override;

private:
    TorvoAppSettings settings() const;

    TorvoAppErrorsHandler m_errors;
    QPointer<TorvoApp> m_app;
};

// Adds "torvoapp" to the control types (done by registerAppTypes).
void registerTorvoAppControl();

} // namespace torvo
