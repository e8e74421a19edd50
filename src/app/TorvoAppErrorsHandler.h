#pragma once

#include <QObject>
#include <QString>

namespace torvo {

// Where an app's session errors are reported: holds the last error and
// notifies its listeners on every report.
class TorvoAppErrorsHandler : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString error READ error NOTIFY errorReported)
public:
    using QObject::QObject;
    QString error() const { return m_error; }
    void onError(const QString& message) {
        m_error = message;
        emit errorReported(message);
    }
signals:
    void errorReported(const QString& message);

private:
    QString m_error;
};

} // namespace torvo
