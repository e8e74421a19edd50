#include "PythonRunner.h"

#include <QFileInfo>
#include <QProcessEnvironment>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

namespace torvo::shell {
namespace {

// Started with "-c": puts the app folder first on the module path and runs the program text
// read from standard input as the main module. Reading the text from a pipe keeps it out of
// the command line, whose length is limited.
constexpr auto kLauncher = "import sys\n"
                           "sys.path.insert(0, sys.argv.pop(1))\n"
                           "exec(compile(sys.stdin.buffer.read().decode('utf-8'), "
                           "'<bootstrap>', 'exec'))\n";

// The runner keeps at most this much of the interpreter's own output.
constexpr qsizetype kMaxOutput = 256 * 1024;

} // namespace

PythonRunner::PythonRunner(QString interpreter, QObject* parent)
    : QObject(parent), interpreter_(std::move(interpreter)), process_(new QProcess(this)) {
    process_->setProcessChannelMode(QProcess::MergedChannels);
    connect(process_, &QProcess::readyRead, this, [this] { appendOutput(process_->readAll()); });
    connect(process_, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
        appendOutput(process_->readAll());
        markEnded(status == QProcess::CrashExit
                      ? QStringLiteral("the Python process was killed")
                      : QStringLiteral("the Python process exited with status %1").arg(code));
    });
    connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            markEnded(QStringLiteral("the Python interpreter %1 could not be started: %2")
                          .arg(interpreter_, process_->errorString()));
    });
}

PythonRunner::~PythonRunner() {
    // The child must not outlive the client.
    process_->disconnect(this);
    stop();
}

void PythonRunner::run(const QString& programPath, const QMap<QString, QString>& environment,
                       const QString& script) {
    const QString appDir = QFileInfo(programPath).absolutePath();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto it = environment.cbegin(); it != environment.cend(); ++it)
        env.insert(it.key(), it.value());
    process_->setProcessEnvironment(env);
    process_->setWorkingDirectory(appDir);
    process_->setProgram(interpreter_);
    process_->setArguments({QStringLiteral("-c"), QString::fromLatin1(kLauncher), appDir});
#ifdef Q_OS_LINUX
    process_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
    process_->start(QIODevice::ReadWrite);
    if (process_->state() == QProcess::NotRunning)
        return; // errorOccurred has reported it
    process_->write(script.toUtf8());
    process_->closeWriteChannel();
}

bool PythonRunner::isRunning() const {
    return process_->state() != QProcess::NotRunning;
}

qint64 PythonRunner::processId() const {
    return process_->processId();
}

QString PythonRunner::runnerOutput() const {
    return QString::fromUtf8(output_);
}

void PythonRunner::stop(int graceMs) {
    if (process_->state() == QProcess::NotRunning)
        return;
    process_->terminate();
    if (!process_->waitForFinished(graceMs)) {
        process_->kill();
        process_->waitForFinished(graceMs);
    }
}

void PythonRunner::appendOutput(const QByteArray& bytes) {
    output_ += bytes;
    if (output_.size() > kMaxOutput)
        output_.remove(0, output_.size() - kMaxOutput);
}

void PythonRunner::markEnded(const QString& reason) {
    if (ended_)
        return;
    ended_ = true;
    endReason_ = reason;
    emit ended();
}

} // namespace torvo::shell
