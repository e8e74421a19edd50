/*
 * Runs the packaged Python app and turns how it ends into exactly one signal. start opens a
 * callback server (a Unix socket in a private temporary folder when possible, else loopback TCP),
 * publishes its address through the environment and starts the runner on the app's main.pyc with
 * the bootstrap script. Bytes from every accepted connection accumulate in exitCodeBuffer_; when a
 * connection ends, closeOutServer stops listening and either emits the code or, if none arrived,
 * relies on the grace timer. Both the runner's end and the timer meet at done_, so only the first
 * outcome is reported.
 */
#include "PythonApp.h"

#include "Bootstrap.h"
#include "PythonRunner.h"
#include "ShellLog.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

namespace torvo::shell {
namespace {

// After the child is gone, its last bytes and the end of its callback connection may still
// wait in the event queue; they get this long before the app counts as ended without a code.
constexpr int kExitReportGraceMs = 1000;

// Longest Unix-domain socket path the platform accepts, with room to spare.
constexpr qsizetype kMaxSocketPath = 100;

} // namespace

// The runner and the timer are children of this object and go with it.
PythonApp::PythonApp(PythonAppSettings settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings)),
      runner_(new PythonRunner(settings_.interpreter, this)), graceTimer_(new QTimer(this)) {
    graceTimer_->setSingleShot(true);
    graceTimer_->setInterval(kExitReportGraceMs);
    connect(graceTimer_, &QTimer::timeout, this, &PythonApp::reportNoExitCode);
    connect(runner_, &PythonRunner::ended, this, &PythonApp::runnerEnded);
}

PythonApp::~PythonApp() = default;

bool PythonApp::start(QString* error) {
    if (!listen(error))
        return false;
    // The variable must be set before run copies the environment into the child process.
    settings_.environment.insert(QStringLiteral("TORVO_PYTHON_CALLBACK_SOCKET_ADDR"),
                                 callbackAddress_);
    const QString script = bootstrapScript(settings_.consoleLogPath, settings_.args);
    runner_->run(QDir(settings_.appDir).filePath(QStringLiteral("main.pyc")), settings_.environment,
                 script);
    return true;
}

bool PythonApp::listen(QString* error) {
    if (settings_.unixCallbackSocket) {
        // A folder that only this user may enter keeps other local users from connecting.
        auto dir =
            std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/torvo-XXXXXX"));
        const QString path =
            dir->isValid() ? dir->filePath(QStringLiteral("exit.sock")) : QString();
        // The bootstrap reads an address with ":" as host and port.
        if (!path.isEmpty() && !path.contains(u':') && path.size() <= kMaxSocketPath) {
            localServer_ = new QLocalServer(this);
            // UserAccessOption limits connections to the current user, in addition to the private
            // folder.
            localServer_->setSocketOptions(QLocalServer::UserAccessOption);
            if (localServer_->listen(path)) {
                // The temporary folder, and with it the socket file, lives as long as this object
                // holds it.
                socketDir_ = std::move(dir);
                callbackAddress_ = path;
                shellLog(QStringLiteral("Python output socket server is listening on ") + path);
                connect(localServer_, &QLocalServer::newConnection, this, [this] {
                    while (QLocalSocket* s = localServer_->nextPendingConnection())
                        accepted(s, localServer_->fullServerName());
                });
                return true;
            }
            delete localServer_;
            localServer_ = nullptr;
        }
    }
    tcpServer_ = new QTcpServer(this);
    // Port 0 lets the system pick a free port, which is then published below.
    if (!tcpServer_->listen(QHostAddress(QStringLiteral("127.0.0.1")), 0)) {
        if (error)
            *error = QStringLiteral("Cannot open the exit-code callback socket: ") +
                     tcpServer_->errorString();
        return false;
    }
    const QString port = QString::number(tcpServer_->serverPort());
    // The "host:port" form is what the bootstrap splits on ":".
    callbackAddress_ = QStringLiteral("127.0.0.1:") + port;
    shellLog(QStringLiteral("Python output TCP Server is listening on port ") + port);
    connect(tcpServer_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = tcpServer_->nextPendingConnection())
            accepted(s, s->peerAddress().toString() + u':' + QString::number(s->peerPort()));
    });
    return true;
}

void PythonApp::accepted(QIODevice* connection, const QString& peer) {
    shellLog(QStringLiteral("Connection from: ") + peer);
    // Reparenting makes this object own the accepted connection.
    connection->setParent(this);
    connect(connection, &QIODevice::readyRead, this,
            [this, connection] { exitCodeBuffer_ += connection->readAll(); });
    // disconnected and errorOccurred can both fire for one connection; the property makes the
    // second call do nothing.
    auto finish = [this, connection] {
        if (connection->property("torvoClosed").toBool())
            return;
        connection->setProperty("torvoClosed", true);
        exitCodeBuffer_ += connection->readAll();
        connection->close();
        connection->deleteLater();
        closeOutServer();
    };
    if (auto* local = qobject_cast<QLocalSocket*>(connection)) {
        connect(local, &QLocalSocket::disconnected, this, finish);
        connect(local, &QLocalSocket::errorOccurred, this, finish);
        // A peer that has already closed emits no further signal, so the finish step is queued
        // instead.
        if (local->state() != QLocalSocket::ConnectedState)
            QTimer::singleShot(0, this, finish);
    } else if (auto* tcp = qobject_cast<QTcpSocket*>(connection)) {
        connect(tcp, &QTcpSocket::disconnected, this, finish);
        connect(tcp, &QTcpSocket::errorOccurred, this, finish);
        if (tcp->state() != QTcpSocket::ConnectedState)
            QTimer::singleShot(0, this, finish);
    }
}

void PythonApp::closeOutServer() {
    // The servers stop listening after the first connection ends, so no later connection can add
    // bytes.
    if (!serverClosed_) {
        serverClosed_ = true;
        if (localServer_)
            localServer_->close();
        if (tcpServer_)
            tcpServer_->close();
    }
    if (done_)
        return;
    // When no code arrived and the runner has already ended, the grace timer starts here;
    // otherwise runnerEnded starts it later.
    if (exitCodeBuffer_.trimmed().isEmpty()) {
        // The connection ended without a code: the app is going down without reporting.
        if (runner_->hasEnded())
            graceTimer_->start();
        return;
    }
    done_ = true;
    graceTimer_->stop();
    const int code = parseExitCode(exitCodeBuffer_);
    // 100 is the code the bootstrap sends when the module raised, so the console log carries the
    // traceback.
    if (code == 100)
        emit consoleOutput(readConsoleLog());
    else
        emit exitRequested(code);
}

void PythonApp::runnerEnded() {
    // Gives a pending report up to kExitReportGraceMs to arrive before the app is declared ended
    // without a code.
    if (!done_)
        graceTimer_->start();
}

void PythonApp::reportNoExitCode() {
    // A code that arrived during the grace period has already been reported.
    if (done_)
        return;
    done_ = true;
    QString text = QStringLiteral("The Python program ended without reporting an exit code: ") +
                   runner_->endReason() + u'.';
    const QString console = readConsoleLog().trimmed();
    if (!console.isEmpty())
        text += QStringLiteral("\n\nConsole log:\n") + console;
    const QString output = runner_->runnerOutput().trimmed();
    if (!output.isEmpty())
        text += QStringLiteral("\n\nPython runner output:\n") + output;
    emit failed(text);
}

QString PythonApp::readConsoleLog() const {
    QFile file(settings_.consoleLogPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace torvo::shell
