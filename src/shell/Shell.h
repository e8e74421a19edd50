#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QStringList>
#include <functional>

class QQmlEngine;

class QQuickView;
class QThread;

namespace torvo::shell {

class PythonApp;
class ScreenChooser;

// What the app root is given.
struct AppRootSettings {
    QString pageUrl;
    QString assetsDir;
    bool hideLoadingPage = true;
};

// Creates the app root item inside `holder` (filling it) for the running Python program.
using AppRootFactory =
    std::function<QQuickItem*(QQmlEngine* engine, QQuickItem* holder, const AppRootSettings&)>;

struct ShellSettings {
    QString archivePath; // the bundle's app archive
    QString interpreter; // the Python interpreter
    QString packageName; // names the app's data folder
    QString hideLoadingPage = QStringLiteral("True");
    QString cacheDir;     // empty: the platform's cache directory
    QString documentsDir; // empty: the platform's documents directory
    bool unixCallbackSocket = true;
    AppRootFactory appRootFactory; // empty: the app root (createTorvoAppRoot)
};

// A build setting given as text: "true"/"false" in any case; anything else is true.
bool parseBuildFlag(const QString& text);

// Changes whenever the app root's content is rebuilt.
quint64 appRootActivity();

// A TCP port on the loopback interface that was free a moment ago; 0 on failure.
int getUnusedPort(QString* error = nullptr);

// The start-up shell: prepares the main window, unpacks and starts the Python app and
// chooses what the window shows. Ends the Python program when it goes away.
class Shell : public QObject {
    Q_OBJECT
public:
    Shell(ShellSettings settings, QStringList args, QObject* parent = nullptr);
    ~Shell() override;

    // Creates the main window and shows it, unless TORVO_HIDE_WINDOW_ON_START or
    // TORVO_HIDE_APP_ON_START is set (the latter also keeps it off the taskbar).
    void setupDesktop();
    // Prepares the app in the background; then starts the Python program.
    void prepareApp();

    QQuickView* window() const { return window_; }
    ScreenChooser* chooser() const { return chooser_; }
    PythonApp* pythonApp() const { return pythonApp_; }
    QQuickItem* appRoot() const { return appRoot_; }

    QString appDir() const { return appDir_; }
    QString assetsDir() const { return assetsDir_; }
    QString consoleLogPath() const { return consoleLogPath_; }
    QString pageUrl() const { return pageUrl_; }
    QMap<QString, QString> environmentVariables() const { return environment_; }

signals:
    // The Python program reported an exit code other than 100: the client ends with it.
    void exitRequested(int code);
    // Preparation finished (successfully or not); for tests and tools.
    void prepared(bool ok);

private:
    void continuePreparing(const QString& appDir, const QString& unpackError);
    void runPythonApp();
    void showRunError(const QString& text);
    void removeAppRoot();

    ShellSettings settings_;
    QStringList args_;
    QQuickView* window_ = nullptr;
    ScreenChooser* chooser_;
    PythonApp* pythonApp_ = nullptr;
    QThread* unpacker_ = nullptr;
    QPointer<QQuickItem> appRoot_;

    QString appDir_;
    QString assetsDir_;
    QString consoleLogPath_;
    QString pageUrl_;
    QMap<QString, QString> environment_;
};

} // namespace torvo::shell
