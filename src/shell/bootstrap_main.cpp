// torvo-bootstrap LOG_PATH [ARGS...]: prints the start-up script that the torvo program hands
// to the Python interpreter for this console log path and these command-line arguments.
#include "Bootstrap.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    if (argc < 2) {
        QTextStream(stderr) << "usage: torvo-bootstrap LOG_PATH [ARGS...]\n";
        return 2;
    }
    QStringList args;
    for (int i = 2; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    out << torvo::shell::bootstrapScript(QString::fromLocal8Bit(argv[1]), args);
    return 0;
}
