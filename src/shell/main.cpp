#include "Shell.h"
#include "ShellConfig.h"
#include "ShellLog.h"
#include "TestHook.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QQuickView>

int main(int argc, char** argv) {
    // Every argument belongs to the Python program, unchanged: Qt gets none of them, so it
    // cannot take options such as "-platform" or "-reverse" away from the app.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    QCoreApplication::setApplicationName(QStringLiteral(TORVO_PACKAGE_NAME));

    torvo::shell::setDebugPrinting(args.contains(QStringLiteral("--debug")));

    torvo::shell::ShellSettings settings;
    settings.archivePath =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("assets/app/app.zip"));
    settings.interpreter = QStringLiteral(TORVO_PYTHON);
    settings.packageName = QStringLiteral(TORVO_PACKAGE_NAME);
    settings.hideLoadingPage = QStringLiteral(TORVO_HIDE_LOADING_PAGE);

    torvo::shell::Shell shell(settings, args);
    QObject::connect(&shell, &torvo::shell::Shell::exitRequested, &app,
                     [](int code) { QCoreApplication::exit(code); });
    shell.setupDesktop();
    // End-to-end tests drive the client through this hook; it exists only when asked for.
    torvo::shell::TestHook::fromEnvironment(shell.window(), torvo::shell::appRootActivity, &shell);
    shell.prepareApp();
    return app.exec();
}
