// torvo-view [--debug] [--screenshot FILE] [--timeout SECONDS] URL
//
// Shows the app root for a page URL (tcp://host:port, the path of a Unix-domain socket, or an
// http(s):// URL for WebSocket) without starting Python: the Python program runs separately,
// on this machine or another. With --screenshot the window's picture is written to FILE once
// the first page has rendered and settled, and the program ends with 0; when nothing rendered
// within the timeout (default 30 s) it ends with 1 and says why.
#include "AppRoot.h"
#include "Settle.h"
#include "ShellLog.h"
#include "TestHook.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QQuickView>
#include <QTextStream>
#include <QTimer>

namespace {

constexpr auto kUsage =
    "usage: torvo-view [--debug] [--screenshot FILE] [--timeout SECONDS] URL\n"
    "  URL: tcp://HOST:PORT, the path of a Unix-domain socket, or http(s)://HOST:PORT/PATH\n";

struct Options {
    bool debug = false;
    QString screenshot;
    int timeoutMs = 30000;
    QString url;
};

// Fills `options`; false with a message when the command line is not understood.
bool parseOptions(const QStringList& args, Options& options, QString& error) {
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (arg == QStringLiteral("--debug")) {
            options.debug = true;
        } else if (arg == QStringLiteral("--screenshot") || arg == QStringLiteral("--timeout")) {
            if (i + 1 >= args.size()) {
                error = arg + QStringLiteral(" needs a value");
                return false;
            }
            const QString value = args.at(++i);
            if (arg == QStringLiteral("--screenshot")) {
                options.screenshot = value;
            } else {
                bool ok = false;
                const double seconds = value.toDouble(&ok);
                if (!ok || !(seconds > 0) || seconds > 3600) {
                    error = QStringLiteral("--timeout takes seconds between 0 and 3600");
                    return false;
                }
                options.timeoutMs = int(seconds * 1000);
            }
        } else if (arg.startsWith(QStringLiteral("--"))) {
            error = QStringLiteral("unknown option ") + arg;
            return false;
        } else if (options.url.isEmpty()) {
            options.url = arg;
        } else {
            error = QStringLiteral("more than one URL");
            return false;
        }
    }
    if (options.url.isEmpty()) {
        error = QStringLiteral("no URL");
        return false;
    }
    return true;
}

// Waits for the first page, then for it to settle, then writes the picture and quits.
void takeScreenshotWhenRendered(QQuickView* window, QQuickItem* appRoot, const Options& options) {
    auto* poll = new QTimer(window);
    auto* deadline = new QTimer(window);
    deadline->setSingleShot(true);
    const QString file = options.screenshot;
    const QPointer<QQuickItem> root(appRoot);
    auto fail = [root, window](const QString& why) {
        QString message = QStringLiteral("torvo-view: nothing rendered: ") + why;
        const QString error = root ? torvo::shell::appRootError(root) : QString();
        if (!error.isEmpty())
            message += QStringLiteral(" (") + error + u')';
        QTextStream(stderr) << message << "\n";
        window->close();
        QCoreApplication::exit(1);
    };
    QObject::connect(deadline, &QTimer::timeout, window, [poll, fail, options] {
        poll->stop();
        fail(QStringLiteral("no page within %1 s").arg(options.timeoutMs / 1000.0));
    });
    QObject::connect(poll, &QTimer::timeout, window, [=] {
        if (!root || !torvo::shell::isAppRootRegistered(root))
            return;
        poll->stop();
        const int left = int(deadline->remainingTime());
        torvo::shell::whenSettled(
            window, torvo::shell::renderActivity, std::max(left, 1), window, [=](bool settled) {
                deadline->stop();
                if (!settled)
                    return fail(QStringLiteral("the page did not settle in time"));
                const QImage picture = window->grabWindow();
                if (picture.isNull() || !picture.save(file, "PNG")) {
                    QTextStream(stderr)
                        << "torvo-view: cannot write the screenshot " << file << "\n";
                    QCoreApplication::exit(1);
                    return;
                }
                torvo::shell::shellLog(QStringLiteral("Screenshot written to ") + file);
                QCoreApplication::exit(0);
            });
    });
    poll->start(20);
    deadline->start(options.timeoutMs);
}

} // namespace

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("torvo-view"));

    Options options;
    QString error;
    if (!parseOptions(args, options, error)) {
        QTextStream(stderr) << "torvo-view: " << error << "\n" << kUsage;
        return 2;
    }
    torvo::shell::setDebugPrinting(options.debug);

    QQuickView window;
    window.setResizeMode(QQuickView::SizeRootObjectToView);
    window.resize(1280, 800);
    window.setTitle(QStringLiteral("torvo-view ") + options.url);
    torvo::shell::AppRootSettings settings;
    settings.pageUrl = options.url;
    // A remote program may take a while: the loading page says so meanwhile.
    settings.hideLoadingPage = false;
    const QPointer<QQuickItem> appRoot =
        torvo::shell::createTorvoAppRoot(window.engine(), window.contentItem(), settings);
    torvo::shell::TestHook::fromEnvironment(&window, torvo::shell::renderActivity, &window);
    window.show();
    if (!options.screenshot.isEmpty())
        takeScreenshotWhenRendered(&window, appRoot, options);
    const int code = app.exec();
    // The app root goes before the window: its session ends first.
    delete appRoot.data();
    return code;
}
