#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QProcess>
#include <QString>

namespace torvo::shell {

// Runs a Python program text in a child Python interpreter: the child gets the client's
// environment plus the given variables, the program's folder as working directory and as
// first entry of its module path. The child never outlives the runner: the destructor ends
// it, and on Linux the kernel ends it when the client dies.
class PythonRunner : public QObject {
    Q_OBJECT
public:
    explicit PythonRunner(QString interpreter, QObject* parent = nullptr);
    ~PythonRunner() override;

    // Starts the interpreter; `programPath` is the app's entry module inside the app folder.
    void run(const QString& programPath, const QMap<QString, QString>& environment,
             const QString& script);

    bool isRunning() const;
    bool hasEnded() const { return ended_; }
    qint64 processId() const;

    // What the interpreter itself wrote to its standard output and error (before the script
    // redirected them, or when it could not run the script), and why it could not start.
    QString runnerOutput() const;
    // How the child ended, for error reports.
    QString endReason() const { return endReason_; }

    // Ends the child: asks it to stop, then kills it when it does not within `graceMs`.
    void stop(int graceMs = 1000);

signals:
    // The child process is gone (ended, killed, or never started).
    void ended();

private:
    void appendOutput(const QByteArray& bytes);
    void markEnded(const QString& reason);

    QString interpreter_;
    QProcess* process_;
    QByteArray output_;
    QString endReason_;
    bool ended_ = false;
};

} // namespace torvo::shell
