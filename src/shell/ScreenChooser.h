#pragma once

#include <QObject>
#include <QString>

namespace torvo::shell {

// What the main window shows: "blank" while the app is prepared, "app" (the app root) while
// the Python program runs, "error" with a title and a text when preparing or running failed.
class ScreenChooser : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString screen READ screen NOTIFY changed)
    Q_PROPERTY(QString errorTitle READ errorTitle NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
public:
    using QObject::QObject;

    QString screen() const { return screen_; }
    QString errorTitle() const { return errorTitle_; }
    QString errorText() const { return errorText_; }

    void showBlank() { set(QStringLiteral("blank"), {}, {}); }
    void showApp() { set(QStringLiteral("app"), {}, {}); }
    void showError(const QString& title, const QString& text) {
        set(QStringLiteral("error"), title, text);
    }

    // The error screen's "Copy" button.
    Q_INVOKABLE void copyToClipboard(const QString& text) const;

signals:
    void changed();

private:
    void set(const QString& screen, const QString& title, const QString& text);

    QString screen_ = QStringLiteral("blank");
    QString errorTitle_;
    QString errorText_;
};

} // namespace torvo::shell
