#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QLocalServer;
class QTcpServer;
class QTemporaryDir;
class QTimer;

namespace torvo::shell {

class PythonRunner;

struct PythonAppSettings {
    QString appDir;         // the unpacked app
    QString consoleLogPath; // where the app's output goes
    QMap<QString, QString> environment;
    QStringList args;    // the client's command-line arguments
    QString interpreter; // the Python interpreter to run
    // Report the exit code over a Unix-domain socket in a folder only this user can enter;
    // when false (or where there are none), over a loopback TCP socket.
    bool unixCallbackSocket = true;
};

// Runs the Python app and watches how it ends. The app reports its exit code as decimal
// text over the callback socket; when that connection ends:
//  - code 100: consoleOutput() with the console log (the app raised an exception);
//  - any other code: exitRequested() with that code;
// and when the app ends without reporting a code (the interpreter is missing or fails
// early, the process is killed): failed() with the console log and the runner's output.
class PythonApp : public QObject {
    Q_OBJECT
public:
    explicit PythonApp(PythonAppSettings settings, QObject* parent = nullptr);
    ~PythonApp() override;

    // Opens the callback socket and starts the app. Returns false (and fills `error`) when
    // the socket cannot be opened.
    bool start(QString* error);

    // The variable value that tells the app where to report its exit code.
    QString callbackAddress() const { return callbackAddress_; }
    PythonRunner* runner() const { return runner_; }

signals:
    void exitRequested(int code);
    void consoleOutput(const QString& text);
    void failed(const QString& text);

private:
    bool listen(QString* error);
    void accepted(QIODevice* connection, const QString& peer);
    void closeOutServer();
    void runnerEnded();
    void reportNoExitCode();
    QString readConsoleLog() const;

    PythonAppSettings settings_;
    PythonRunner* runner_;
    QLocalServer* localServer_ = nullptr;
    QTcpServer* tcpServer_ = nullptr;
    std::unique_ptr<QTemporaryDir> socketDir_;
    QString callbackAddress_;
    QByteArray exitCodeBuffer_;
    QTimer* graceTimer_;
    bool serverClosed_ = false;
    bool done_ = false;
};

} // namespace torvo::shell
