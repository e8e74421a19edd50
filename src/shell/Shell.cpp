/*
 * Drives the client's start-up. setupDesktop builds the window from Shell.qml with the chooser as
 * a property. prepareApp unpacks the archive on a worker thread; continuePreparing then runs on
 * the main thread and fills environment_ with the data, temp and console paths, the platform and a
 * free port. runPythonApp starts the Python program and places the app root into the window's
 * appRootHolder item. Failures switch the chooser to an error screen, and run errors also remove
 * the app root.
 */
#include "Shell.h"

#include "AppArchive.h"
#include "AppRoot.h"
#include "PythonApp.h"
#include "ScreenChooser.h"
#include "ShellLog.h"

#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QStandardPaths>
#include <QTcpServer>
#include <QThread>
#include <memory>

namespace torvo::shell {
namespace {

// Any platform other than Windows and macOS reports "linux".
QString hostPlatformName() {
#if defined(Q_OS_WIN)
    return QStringLiteral("windows");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macos");
#else
    return QStringLiteral("linux");
#endif
}

// An unset variable logs as "null", which keeps it apart from a variable set to the empty text.
QString envForLog(const char* name) {
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariable(name) : QStringLiteral("null");
}

} // namespace

quint64 appRootActivity() {
    return renderActivity();
}

// Trimming first makes " FALSE\n" false, while "0", "no" and the empty text are all true.
bool parseBuildFlag(const QString& text) {
    return text.trimmed().compare(QStringLiteral("false"), Qt::CaseInsensitive) != 0;
}

int getUnusedPort(QString* error) {
    // Port 0 lets the system pick a free port. The server closes right away, so another process
    // may take the port before the Python program binds it.
    QTcpServer server;
    if (!server.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0)) {
        if (error)
            *error = QStringLiteral("Cannot find a free TCP port: ") + server.errorString();
        return 0;
    }
    const int port = server.serverPort();
    server.close();
    return port;
}

Shell::Shell(ShellSettings settings, QStringList args, QObject* parent)
    : QObject(parent), settings_(std::move(settings)), args_(std::move(args)),
      chooser_(new ScreenChooser(this)) {
    // An empty factory falls back to createTorvoAppRoot, so runPythonApp never calls an empty
    // function.
    if (!settings_.appRootFactory)
        settings_.appRootFactory = createTorvoAppRoot;
}

Shell::~Shell() {
    if (unpacker_) {
        // Disconnecting first keeps the finished handler from calling continuePreparing on a shell
        // that is being destroyed. The wait is needed because a QThread must not be destroyed
        // while it runs.
        unpacker_->disconnect(this);
        unpacker_->wait();
        delete unpacker_;
    }
    // The app root goes first (its session disconnects), then the Python program is ended
    // by the runner that pythonApp_ owns.
    removeAppRoot();
    delete pythonApp_;
    // The view was made without a parent, so nothing else deletes it.
    delete window_;
}

void Shell::setupDesktop() {
    window_ = new QQuickView();
    window_->setResizeMode(QQuickView::SizeRootObjectToView);
    window_->resize(1280, 800);
    // Set before setSource so the root QML object already has chooser when it is created.
    window_->setInitialProperties({{QStringLiteral("chooser"), QVariant::fromValue(chooser_)}});
    window_->setSource(QUrl(QStringLiteral("qrc:/torvo/shell/Shell.qml")));
    for (const auto& e : window_->errors())
        qWarning().noquote() << e.toString();

    const bool hideWindow = qEnvironmentVariableIsSet("TORVO_HIDE_WINDOW_ON_START");
    const bool hideApp = qEnvironmentVariableIsSet("TORVO_HIDE_APP_ON_START");
    shellLog(QStringLiteral("hideWindowOnStart: ") + envForLog("TORVO_HIDE_WINDOW_ON_START"));
    shellLog(QStringLiteral("hideAppOnStart: ") + envForLog("TORVO_HIDE_APP_ON_START"));

    // The native window exists from here on and can be shown.
    window_->create();
    // With TORVO_HIDE_APP_ON_START set, the window is not shown here, whatever
    // TORVO_HIDE_WINDOW_ON_START says.
    if (hideApp) {
        // Qt has no portable "skip taskbar" switch; a tool window gets no taskbar entry.
        window_->setFlag(Qt::Tool, true);
    } else if (!hideWindow) {
        window_->show();
        window_->requestActivate();
    }
}

void Shell::prepareApp() {
    QString cacheDir = settings_.cacheDir;
    if (cacheDir.isEmpty())
        cacheDir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    const QString archive = settings_.archivePath;
    // Unpacking may take a while: it runs beside the event loop, which keeps drawing the
    // blank screen.
    auto result = std::make_shared<UnpackResult>();
    // The thread captures copies and a shared result rather than the shell, so it touches no shell
    // state. The result lives until both sides are done with it.
    unpacker_ = QThread::create([archive, cacheDir, result] {
        if (!QDir().mkpath(cacheDir))
            *result = {{}, QStringLiteral("Cannot create the cache directory ") + cacheDir};
        else
            *result = unpackAppArchive(archive, cacheDir);
    });
    // With this as context, the handler runs on the main thread. Clearing unpacker_ keeps the
    // destructor from waiting on a thread that has already finished.
    connect(unpacker_, &QThread::finished, this, [this, result] {
        unpacker_->deleteLater();
        unpacker_ = nullptr;
        continuePreparing(result->appDir, result->error);
    });
    unpacker_->start();
}

void Shell::continuePreparing(const QString& appDir, const QString& unpackError) {
    auto fail = [this](const QString& error) {
        shellLog(QStringLiteral("Error starting app: ") + error);
        chooser_->showError(QStringLiteral("Error starting app"), error);
        emit prepared(false);
    };
    if (!unpackError.isEmpty())
        return fail(unpackError);

    appDir_ = appDir;
    // From here on, relative paths in the client resolve inside the unpacked app.
    QDir::setCurrent(appDir_);
    assetsDir_ = QDir(appDir_).filePath(QStringLiteral("assets"));

    QString cacheDir = settings_.cacheDir;
    if (cacheDir.isEmpty())
        cacheDir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    QString documentsDir = settings_.documentsDir;
    if (documentsDir.isEmpty())
        documentsDir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (settings_.packageName.isEmpty())
        return fail(QStringLiteral("The app has no package name."));

    // For example, documents folder D and package name pkg give D/torvo/pkg; mkpath also succeeds
    // when the folder already exists.
    const QString dataDir =
        QDir(documentsDir).filePath(QStringLiteral("torvo/") + settings_.packageName);
    if (!QDir().mkpath(dataDir))
        return fail(QStringLiteral("Cannot create the data directory ") + dataDir);
    environment_.insert(QStringLiteral("TORVO_APP_STORAGE_DATA"), dataDir);
    environment_.insert(QStringLiteral("TORVO_APP_STORAGE_TEMP"), cacheDir);

    consoleLogPath_ = QDir(cacheDir).filePath(QStringLiteral("console.log"));
    environment_.insert(QStringLiteral("TORVO_APP_CONSOLE"), consoleLogPath_);
    // The log may hold what the app prints about its user: only the user may read it.
    QFile log(consoleLogPath_);
    // Append mode creates a missing log without cutting earlier output; the permissions are set
    // only when the file opens.
    if (log.open(QIODevice::Append))
        log.setPermissions(QFile::ReadOwner | QFile::WriteOwner);

    environment_.insert(QStringLiteral("TORVO_PLATFORM"), hostPlatformName());

    QString portError;
    const int port = getUnusedPort(&portError);
    if (port == 0)
        return fail(portError);
    pageUrl_ = QStringLiteral("tcp://localhost:") + QString::number(port);
    environment_.insert(QStringLiteral("TORVO_SERVER_PORT"), QString::number(port));

    // prepared(true) goes out before the program starts, so a later start failure reaches only the
    // error screen.
    emit prepared(true);
    runPythonApp();
}

void Shell::runPythonApp() {
    PythonAppSettings settings;
    settings.appDir = appDir_;
    settings.consoleLogPath = consoleLogPath_;
    settings.environment = environment_;
    settings.args = args_;
    settings.interpreter = settings_.interpreter;
    settings.unixCallbackSocket = settings_.unixCallbackSocket;
    pythonApp_ = new PythonApp(settings, this);
    connect(pythonApp_, &PythonApp::exitRequested, this, &Shell::exitRequested);
    // Console output and failures alike replace the app with the error screen.
    connect(pythonApp_, &PythonApp::consoleOutput, this, &Shell::showRunError);
    connect(pythonApp_, &PythonApp::failed, this, &Shell::showRunError);

    QString error;
    if (!pythonApp_->start(&error))
        return showRunError(error);
    // settings.environment was copied above, so that copy lacks this entry; the entry does show up
    // in environmentVariables().
    environment_.insert(QStringLiteral("TORVO_PYTHON_CALLBACK_SOCKET_ADDR"),
                        pythonApp_->callbackAddress());

    // Without a root object or an item named appRootHolder, no app root is made, yet the app
    // screen is still chosen.
    if (auto* holder =
            window_ && window_->rootObject()
                ? window_->rootObject()->findChild<QQuickItem*>(QStringLiteral("appRootHolder"))
                : nullptr) {
        appRoot_ = settings_.appRootFactory(
            window_->engine(), holder,
            {pageUrl_, assetsDir_, parseBuildFlag(settings_.hideLoadingPage)});
    }
    chooser_->showApp();
}

void Shell::showRunError(const QString& text) {
    // The app root leaves the screen: its session ends for good.
    removeAppRoot();
    chooser_->showError(QStringLiteral("Error running app"), text);
}

void Shell::removeAppRoot() {
    // appRoot_ turns null once the item is deleted, so a second call deletes nothing.
    if (appRoot_)
        delete appRoot_.data();
}

} // namespace torvo::shell
