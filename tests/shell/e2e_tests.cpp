// The torvo program with real Python apps packed into real bundles: the bundled program run
// as a child process (exit codes, arguments, environment, debug printing), and the shell run
// inside the test where the window's content is checked.
#include "PythonApp.h"
#include "PythonRunner.h"
#include "ScreenChooser.h"
#include "Shell.h"
#include "TestHook.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>

using namespace torvo::shell;

namespace {

// Upper bound for every wait in these tests: bundle runs, answers from the test hook, and the QTRY
// waits on screens and files.
constexpr int kTimeoutMs = 20000;

// Each bundle is prepared under TORVO_TEST_BUNDLES in a folder named "shell_" plus the bundle
// name. For example, "exit3" gives ".../shell_exit3", which holds the "torvo" program and
// "assets/app/app.zip".
QString bundleDir(const QString& name) {
    return QStringLiteral(TORVO_TEST_BUNDLES "/shell_") + name;
}

// A home of its own for each run, so that cache and documents folders start empty.
struct Home {
    // QTemporaryDir removes the folder and everything in it when the Home goes out of scope, so no
    // cache or output carries from one test to the next.
    QTemporaryDir dir;
    // These are only paths: nothing here creates the folders or the file, so they exist only once
    // the program under test makes them.
    QString cache() const { return dir.filePath(QStringLiteral(".cache")); }
    QString documents() const { return dir.filePath(QStringLiteral("Documents")); }
    QString out() const { return dir.filePath(QStringLiteral("out.txt")); }
};

// Result of one bundle run. exitCode stays -1 when the program timed out or did not exit normally,
// so a crash never matches an expected code such as 0 or 3.
struct Run {
    int exitCode = -1;
    QString errorOutput;
};

Run runBundle(const QString& name, const Home& home, const QStringList& args = {},
              const QMap<QString, QString>& extraEnv = {}) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.dir.path());
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.cache());
    env.insert(QStringLiteral("XDG_DOCUMENTS_DIR"), home.documents());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TORVO_TEST_OUT"), home.out());
    for (auto it = extraEnv.cbegin(); it != extraEnv.cend(); ++it)
        env.insert(it.key(), it.value());
    process.setProcessEnvironment(env);
    process.start(bundleDir(name) + QStringLiteral("/torvo"), args);
    // On timeout the process is killed and reaped, and an empty Run (-1, no output) is returned,
    // so the calling test fails on its exit code instead of hanging.
    if (!process.waitForFinished(kTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    // Only standard error is kept, since that is where the tests look for the client's debug
    // printing.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError())};
}

// Returns an empty object when the file is missing or does not hold a JSON object. The tests'
// lookups then yield empty values and their comparisons fail instead of crashing.
QJsonObject readJson(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

// Settings for running a bundle's archive inside the test process. The archive comes from the
// bundle folder, the interpreter is the test's Python, and cache and documents go into the Home;
// packageName is the same for every test.
ShellSettings settingsFor(const QString& bundle, const Home& home) {
    ShellSettings s;
    s.archivePath = bundleDir(bundle) + QStringLiteral("/assets/app/app.zip");
    s.interpreter = QStringLiteral(TORVO_TEST_PYTHON);
    s.packageName = QStringLiteral("test.package");
    s.cacheDir = home.cache();
    s.documentsDir = home.documents();
    return s;
}

// Looks up an item by objectName anywhere under the view's root and returns null when none
// matches. Callers that dereference the result at once therefore need the item to exist.
template <typename T> T* findNamed(QQuickView* view, const char* name) {
    return view->rootObject()->findChild<T*>(QString::fromLatin1(name));
}

// A client of the test hook: one JSON command a line, one answer a line.
struct HookClient {
    QLocalSocket socket;
    explicit HookClient(const QString& path) { socket.connectToServer(path); }
    // Writes the command line, then runs the event loop for up to kTimeoutMs until a whole answer
    // line is readable. On timeout it returns its own object with ok false, so checks on "ok" fail
    // instead of blocking.
    QJsonObject ask(const QByteArray& line) {
        socket.write(line + '\n');
        socket.flush();
        if (!QTest::qWaitFor([this] { return socket.canReadLine(); }, kTimeoutMs))
            return {{"ok", false}, {"error", "no answer"}};
        return QJsonDocument::fromJson(socket.readLine()).object();
    }
};

// A zombie counts as gone: it has ended, only nobody collected it yet.
bool processExists(qint64 pid) {
    // Signal 0 sends nothing and only tests whether the process exists; any failure counts as
    // gone. A pid of 0 or less is rejected first, because kill would treat it as a process group.
    if (pid <= 0 || ::kill(pid_t(pid), 0) != 0)
        return false;
    // If the stat file cannot be read, the process is taken to exist, since kill already found it.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    // The state letter follows the command name, which is in parentheses and may itself contain
    // ')' or spaces. Searching from the end and skipping ") " lands on the state: for "1234 (py)x)
    // Z 1 ...", end is the second ')' and the letter read is "Z". With no ')' at all the process
    // counts as present.
    const qsizetype end = line.lastIndexOf(')');
    return end < 0 || line.mid(end + 2, 1) != "Z";
}

} // namespace

// QTest runs these slots in declaration order in one process and calls init before each test
// function and each data row.
class ShellEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // Hide variables set by hideVariablesKeepTheWindowHidden stay in this process's
        // environment, so they are removed before every test; otherwise a Shell created later
        // would start hidden.
        qunsetenv("TORVO_HIDE_WINDOW_ON_START");
        qunsetenv("TORVO_HIDE_APP_ON_START");
        // TORVO_TEST_OUT, set by pythonEndsWithTheClient, is emptied the same way so that no later
        // test sees an earlier test's output path.
        qputenv("TORVO_TEST_OUT", QByteArray());
    }

    // The exit3 bundle ends with status 3, and the client must exit with that same code. Both runs
    // share one Home, so the second run finds the cache the first one filled.
    void exitCodeEndsTheClient() {
        Home home;
        const Run quiet = runBundle(QStringLiteral("exit3"), home);
        QCOMPARE(quiet.exitCode, 3);
        // Without "--debug" the client prints nothing of its own.
        QVERIFY2(!quiet.errorOutput.contains(QStringLiteral("hideWindowOnStart")),
                 qPrintable(quiet.errorOutput));

        // With "--debug" the client prints its settings, where an unset hide variable shows as
        // null, and the incoming connection, all on standard error.
        const Run debug = runBundle(QStringLiteral("exit3"), home, {QStringLiteral("--debug")});
        QCOMPARE(debug.exitCode, 3);
        QVERIFY2(debug.errorOutput.contains(QStringLiteral("hideWindowOnStart: null")),
                 qPrintable(debug.errorOutput));
        QVERIFY(debug.errorOutput.contains(QStringLiteral("Connection from: ")));
    }

    void argumentsReachTheApp_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("argv");
        // With no arguments the app still sees one empty entry in argv. This matches the [""]
        // literal expected in the unit tests.
        QTest::newRow("none") << QStringList() << QStringList{QString()};
        // "--debug" must reach the app as well as switch on the client's printing. The other
        // arguments check quoting, escaping and encoding; "{argv}" checks that argument text is
        // never taken as a placeholder, and the trailing empty string checks that an empty
        // argument keeps its place.
        const QStringList tricky{QStringLiteral("--debug"),
                                 QStringLiteral(R"(say "hi")"),
                                 QStringLiteral(R"(C:\dir\)"),
                                 QStringLiteral("two\nlines"),
                                 QStringLiteral("{argv}"),
                                 QString::fromUtf8("héllo ✓"),
                                 QString()};
        QTest::newRow("quotes, backslashes, line breaks") << tricky << tricky;
    }

    void argumentsReachTheApp() {
        QFETCH(QStringList, args);
        QFETCH(QStringList, argv);
        Home home;
        QCOMPARE(runBundle(QStringLiteral("dump"), home, args,
                           {{QStringLiteral("TORVO_TEST_INHERITED"), QStringLiteral("yes")}})
                     .exitCode,
                 0);
        const QJsonObject out = readJson(home.out());
        // The dump app's JSON output lists the argv it received, which must equal the row's
        // expected list entry by entry.
        QCOMPARE(out.value("argv").toVariant().toStringList(), argv);
    }

    void environmentReachesTheApp() {
        Home home;
        QCOMPARE(runBundle(QStringLiteral("dump"), home, {},
                           {{QStringLiteral("TORVO_TEST_INHERITED"), QStringLiteral("yes")}})
                     .exitCode,
                 0);
        const QJsonObject out = readJson(home.out());
        const QJsonObject env = out.value("env").toObject();
        // Temporary storage and the console log live in the cache folder under the app's id. Data
        // storage must end in torvo/dev.torvo.app and already exist when checked.
        const QString cache = home.cache() + QStringLiteral("/dev.torvo.app");
        QCOMPARE(env.value("TORVO_APP_STORAGE_TEMP").toString(), cache);
        QCOMPARE(env.value("TORVO_APP_CONSOLE").toString(), cache + QStringLiteral("/console.log"));
        const QString data = env.value("TORVO_APP_STORAGE_DATA").toString();
        QVERIFY2(data.endsWith(QStringLiteral("/torvo/dev.torvo.app")), qPrintable(data));
        QVERIFY(QDir(data).exists());
        QCOMPARE(env.value("TORVO_PLATFORM").toString(), QStringLiteral("linux"));
        const int port = env.value("TORVO_SERVER_PORT").toString().toInt();
        // The port comes as text, and toInt gives 0 for anything not numeric, which this range
        // check rejects.
        QVERIFY(port > 0 && port < 65536);
        // The exit code comes back over a Unix-domain socket in a private folder.
        const QString callback = env.value("TORVO_PYTHON_CALLBACK_SOCKET_ADDR").toString();
        // A Unix-domain address is a plain absolute path; a TCP address would be host:port with a
        // colon, as tcpCallbackSocket shows.
        QVERIFY2(!callback.contains(u':') && callback.startsWith(u'/'), qPrintable(callback));
        // 0x0077 masks the group and other bits of QFileDevice::Permissions, so only the owner may
        // have any access to the socket's folder. The console log is held to the same rule below.
        QCOMPARE(QFileInfo(QFileInfo(callback).absolutePath()).permissions() & 0x0077, 0);
        QCOMPARE(env.value("TORVO_TEST_INHERITED").toString(), QStringLiteral("yes"));
        // The app runs in its unpacked folder, with its assets and its other modules.
        QVERIFY(out.value("cwd").toString().startsWith(cache + QStringLiteral("/app/")));
        QCOMPARE(out.value("asset").toString(), QStringLiteral("hello from the assets\n"));
        QCOMPARE(out.value("helper").toString(), QStringLiteral("a module next to main"));
        QCOMPARE(QFileInfo(cache + QStringLiteral("/console.log")).permissions() & 0x0077, 0);
    }

    void exceptionShowsTheConsoleLog() {
        Home home;
        // An in-process Shell with no command-line arguments. The spy records any request to exit,
        // which must not come when the app fails.
        Shell shell(settingsFor(QStringLiteral("raise"), home), {});
        QSignalSpy exits(&shell, &Shell::exitRequested);
        shell.setupDesktop();
        // Before prepareApp nothing has run, so the chooser shows the blank screen.
        QCOMPARE(shell.chooser()->screen(), QStringLiteral("blank"));
        shell.prepareApp();
        QTRY_COMPARE_WITH_TIMEOUT(shell.chooser()->screen(), QStringLiteral("error"), kTimeoutMs);
        QCOMPARE(shell.chooser()->errorTitle(), QStringLiteral("Error running app"));
        // The error text must hold both the line the app printed before failing and the Python
        // traceback that followed.
        const QString text = shell.chooser()->errorText();
        QVERIFY2(text.contains(QStringLiteral("about to divide")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Traceback (most recent call last):")));
        QVERIFY(text.contains(QStringLiteral("ZeroDivisionError: division by zero")));
        QVERIFY(exits.isEmpty());
        // No app root is created for an app that failed.
        QVERIFY(shell.appRoot() == nullptr);

        // The error screen shows both texts; "Copy" puts the text on the clipboard.
        QQuickView* view = shell.window();
        // Waits until the error screen item exists in the view before reading its texts.
        QTRY_VERIFY(findNamed<QQuickItem>(view, "errorScreen"));
        QCOMPARE(findNamed<QQuickItem>(view, "errorTitle")->property("text").toString(),
                 QStringLiteral("Error running app"));
        QCOMPARE(findNamed<QQuickItem>(view, "errorText")->property("text").toString(), text);
        QQuickItem* snack = findNamed<QQuickItem>(view, "snackBar");
        QVERIFY(!snack->isVisible());
        // Invoking the button's clicked signal runs its QML handler as a click would. The handler
        // must copy exactly the chooser's text and show the snack bar.
        QVERIFY(QMetaObject::invokeMethod(findNamed<QQuickItem>(view, "copyButton"), "clicked"));
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
        QVERIFY(snack->isVisible());
        // The snack bar's message is read from its first child item.
        QCOMPARE(snack->findChildren<QQuickItem*>().first()->property("text").toString(),
                 QStringLiteral("Copied to clipboard"));
    }

    // The app ends without reporting an exit code: the error screen says why.
    void endingWithoutExitCodeShowsAnError_data() {
        QTest::addColumn<QString>("bundle");
        QTest::addColumn<QString>("interpreter");
        QTest::addColumn<QString>("expected");
        // Three ways for the app to end without an exit code: the Python app is killed; the
        // interpreter path does not exist, so nothing starts; or /bin/false starts but exits with
        // 1 before any script runs. Each row gives the phrase the error text must contain.
        QTest::newRow("killed") << "killed" << TORVO_TEST_PYTHON << "killed";
        QTest::newRow("no interpreter") << "exit3"
                                        << "/nonexistent/python3"
                                        << "could not be started";
        QTest::newRow("bootstrap fails") << "exit3"
                                         << "/bin/false"
                                         << "exited with status 1";
    }

    void endingWithoutExitCodeShowsAnError() {
        QFETCH(QString, bundle);
        QFETCH(QString, interpreter);
        QFETCH(QString, expected);
        Home home;
        ShellSettings settings = settingsFor(bundle, home);
        // Replaces the test Python from settingsFor with the row's interpreter.
        settings.interpreter = interpreter;
        Shell shell(settings, {});
        QSignalSpy exits(&shell, &Shell::exitRequested);
        shell.setupDesktop();
        shell.prepareApp();
        QTRY_COMPARE_WITH_TIMEOUT(shell.chooser()->screen(), QStringLiteral("error"), kTimeoutMs);
        QCOMPARE(shell.chooser()->errorTitle(), QStringLiteral("Error running app"));
        QVERIFY2(shell.chooser()->errorText().contains(expected),
                 qPrintable(shell.chooser()->errorText()));
        // Even without an exit code the shell keeps the error screen up and does not ask to exit.
        QVERIFY(exits.isEmpty());
    }

    void tcpCallbackSocket() {
        Home home;
        ShellSettings settings = settingsFor(QStringLiteral("exit3"), home);
        // With the Unix socket turned off, the callback goes over TCP on the loopback address. The
        // app's exit code must still arrive as the first argument of exitRequested.
        settings.unixCallbackSocket = false;
        Shell shell(settings, {});
        QSignalSpy exits(&shell, &Shell::exitRequested);
        shell.setupDesktop();
        shell.prepareApp();
        QTRY_COMPARE_WITH_TIMEOUT(exits.size(), 1, kTimeoutMs);
        QCOMPARE(exits.first().first().toInt(), 3);
        QVERIFY(shell.environmentVariables()
                    .value(QStringLiteral("TORVO_PYTHON_CALLBACK_SOCKET_ADDR"))
                    .startsWith(QStringLiteral("127.0.0.1:")));
    }

    void preparationFailureShowsAnError() {
        Home home;
        ShellSettings settings = settingsFor(QStringLiteral("exit3"), home);
        // A missing archive fails during preparation, before any Python starts. Its title, "Error
        // starting app", differs from the "Error running app" shown for failures after start, and
        // the text names the file.
        settings.archivePath = home.dir.filePath(QStringLiteral("missing.zip"));
        Shell shell(settings, {});
        shell.setupDesktop();
        shell.prepareApp();
        QTRY_COMPARE_WITH_TIMEOUT(shell.chooser()->screen(), QStringLiteral("error"), kTimeoutMs);
        QCOMPARE(shell.chooser()->errorTitle(), QStringLiteral("Error starting app"));
        QVERIFY(shell.chooser()->errorText().contains(QStringLiteral("missing.zip")));
    }

    void hideVariablesKeepTheWindowHidden_data() {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("skipsTaskbar");
        // Each row sets at most one variable. The hide-window variable hides the window but keeps
        // it in the taskbar, while the hide-app variable also sets Qt::Tool. The "0" and
        // empty-value rows show that the variable takes effect whenever it is present, whatever
        // its value.
        QTest::newRow("none") << QByteArray() << QByteArray() << true << false;
        QTest::newRow("hide window")
            << QByteArray("TORVO_HIDE_WINDOW_ON_START") << QByteArray("1") << false << false;
        QTest::newRow("hide app, value 0")
            << QByteArray("TORVO_HIDE_APP_ON_START") << QByteArray("0") << false << true;
        QTest::newRow("hide app, empty value")
            << QByteArray("TORVO_HIDE_APP_ON_START") << QByteArray("") << false << true;
    }

    void hideVariablesKeepTheWindowHidden() {
        QFETCH(QByteArray, variable);
        QFETCH(QByteArray, value);
        QFETCH(bool, visible);
        QFETCH(bool, skipsTaskbar);
        if (!variable.isEmpty())
            qputenv(variable.constData(), value);
        Home home;
        Shell shell(settingsFor(QStringLiteral("sleep"), home), {});
        shell.setupDesktop();
        shell.prepareApp();
        // Waits for the app screen, so the window is checked only after start-up has finished.
        QTRY_COMPARE_WITH_TIMEOUT(shell.chooser()->screen(), QStringLiteral("app"), kTimeoutMs);
        QCOMPARE(shell.window()->isVisible(), visible);
        QCOMPARE(shell.window()->flags().testFlag(Qt::Tool), skipsTaskbar);
    }

    // The test hook drives a window the way a user would and reports what it shows.
    void testHookDrivesTheWindow() {
        // A plain QML window built here gives the hook known content: a clickable button with a
        // click counter on the root, a text field, and a hidden item, each marked with a
        // controlId.
        QQuickView view;
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(400, 300);
        view.setTitle(QStringLiteral("hooked"));
        // The QML comes from a data URL. The root's id may be declared after the children that use
        // it, since QML ids are scoped to the whole component.
        view.setSource(QUrl(QStringLiteral("data:text/plain,") + QStringLiteral(R"(
            import QtQuick
            Item {
                property int clicks: 0
                Item {
                    property string controlId: "button"
                    x: 10; y: 20; width: 100; height: 40
                    MouseArea { anchors.fill: parent; onClicked: root.clicks++ }
                    Text { text: "Press" }
                }
                Item {
                    property string controlId: "field"
                    x: 10; y: 100; width: 200; height: 40
                    TextInput { objectName: "input"; anchors.fill: parent }
                }
                Item { property string controlId: "hidden"; visible: false; Text { text: "no" } }
                id: root
            })")));
        QVERIFY2(view.errors().isEmpty(), qPrintable(view.errors().value(0).toString()));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        QTemporaryDir dir;
        // The folder is first left open for others to read and enter, which listen must refuse
        // with a message. Once only the owner has access, listen must succeed on the same path.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                      QFile::ExeOwner | QFile::ReadOther |
                                                      QFile::ExeOther));
        quint64 activity = 0;
        // The lambda captures activity by reference, so the later change to activity is seen by
        // the hook's following commands.
        TestHook hook(&view, [&activity] { return activity; });
        QString error;
        const QString path = dir.filePath(QStringLiteral("hook"));
        QVERIFY(!hook.listen(path, &error)); // others may enter the folder
        QVERIFY2(error.contains(QStringLiteral("this user only")), qPrintable(error));
        QVERIFY(QFile::setPermissions(dir.path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY2(hook.listen(path, &error), qPrintable(error));

        HookClient client(path);
        QCOMPARE(client.ask(R"({"cmd": "idle"})").value("settled").toBool(), true);
        // find reports the item's position and size in the window, its visibility and the text of
        // the Text inside it.
        const QJsonObject button = client.ask(R"({"cmd": "find", "id": "button"})");
        QCOMPARE(button.value("ok").toBool(), true);
        QCOMPARE(button.value("x").toDouble(), 10.0);
        QCOMPARE(button.value("y").toDouble(), 20.0);
        QCOMPARE(button.value("width").toDouble(), 100.0);
        QCOMPARE(button.value("visible").toBool(), true);
        QCOMPARE(button.value("text").toString(), QStringLiteral("Press"));
        // A hidden item is still found but reported as not visible; an unknown id gives ok false.
        QCOMPARE(client.ask(R"({"cmd": "find", "id": "hidden"})").value("visible").toBool(), false);
        QCOMPARE(client.ask(R"({"cmd": "find", "id": "nothing"})").value("ok").toBool(), false);
        // Only visible text is listed, so the hidden item's "no" is left out.
        QCOMPARE(client.ask(R"({"cmd": "texts"})").value("texts").toArray(),
                 QJsonArray{QStringLiteral("Press")});

        // The id click and the click at (50, 30), which lies inside the button's 10..110 by 20..60
        // area, each count once, giving 2. A point at x 500 lies outside the 400-wide window and
        // fails.
        QCOMPARE(client.ask(R"({"cmd": "click", "id": "button"})").value("ok").toBool(), true);
        QCOMPARE(client.ask(R"({"cmd": "click", "x": 50, "y": 30})").value("ok").toBool(), true);
        QCOMPARE(view.rootObject()->property("clicks").toInt(), 2);
        QCOMPARE(client.ask(R"({"cmd": "click", "x": 500, "y": 30})").value("ok").toBool(), false);

        // type puts "Hi there" into the field; Backspace then removes the last character, leaving
        // "Hi ther".
        QCOMPARE(client.ask(R"({"cmd": "type", "id": "field", "text": "Hi there"})")
                     .value("ok")
                     .toBool(),
                 true);
        QCOMPARE(client.ask(R"({"cmd": "key", "key": "Backspace"})").value("ok").toBool(), true);
        auto* input = findNamed<QQuickItem>(&view, "input");
        QCOMPARE(input->property("text").toString(), QStringLiteral("Hi ther"));
        QCOMPARE(client.ask(R"({"cmd": "key", "key": "NoSuchKey"})").value("ok").toBool(), false);

        // Idle waits for the content to change no more and to be drawn.
        activity = 5;
        QCOMPARE(client.ask(R"({"cmd": "idle"})").value("settled").toBool(), true);

        // window reports the view's size, title and visibility as set above.
        const QJsonObject window = client.ask(R"({"cmd": "window"})");
        QCOMPARE(window.value("width").toInt(), 400);
        QCOMPARE(window.value("title").toString(), QStringLiteral("hooked"));
        QCOMPARE(window.value("visible").toBool(), true);
        const QString shot = dir.filePath(QStringLiteral("shot.png"));
        // The command is built with QJsonDocument so the file path is quoted as JSON requires.
        // Both the answer's width and the saved image must match the 400-pixel window.
        QCOMPARE(client
                     .ask(QJsonDocument(QJsonObject{{"cmd", "screenshot"}, {"file", shot}})
                              .toJson(QJsonDocument::Compact))
                     .value("width")
                     .toInt(),
                 400);
        QVERIFY(QImage(shot).width() == 400);

        // A line that is not JSON and an unknown command both fail; the error for the unknown
        // command names it.
        QCOMPARE(client.ask("not json").value("ok").toBool(), false);
        QCOMPARE(client.ask(R"({"cmd": "fly"})").value("error").toString(),
                 QStringLiteral("unknown command: fly"));
    }

    // The user closes the window while the app runs: the Python process goes too.
    void pythonEndsWithTheClient() {
        Home home;
        // The Shell runs inside this process, so the Python app gets the output path through this
        // process's environment. The sleep app writes its process id there.
        qputenv("TORVO_TEST_OUT", home.out().toLocal8Bit());
        auto shell =
            std::make_unique<Shell>(settingsFor(QStringLiteral("sleep"), home), QStringList{});
        shell->setupDesktop();
        shell->prepareApp();
        // Waits until the pid has been written, which shows the app is running.
        QTRY_VERIFY_WITH_TIMEOUT(QFile(home.out()).size() > 0, kTimeoutMs);
        QFile pidFile(home.out());
        QVERIFY(pidFile.open(QIODevice::ReadOnly));
        const qint64 pid = pidFile.readAll().toLongLong();
        QVERIFY(processExists(pid));
        // The runner must hold that same process, since destroying the shell is expected to end
        // it.
        QCOMPARE(shell->pythonApp()->runner()->processId(), pid);
        // The app root is pointed at the Python program.
        QVERIFY(shell->appRoot());
        QCOMPARE(shell->appRoot()->property("pageUrl").toString(), shell->pageUrl());
        // The page is served by the Python program on a local TCP port.
        QVERIFY(shell->pageUrl().startsWith(QStringLiteral("tcp://localhost:")));
        // Destroying the shell must end Python before reset returns, because the next check does
        // not wait.
        shell.reset();
        QVERIFY(!processExists(pid));
    }

    // The client is killed outright: the kernel ends the Python process with it.
    void pythonEndsWhenTheClientIsKilled() {
        Home home;
        // The client is started here directly rather than through runBundle, so the test can kill
        // it while it is still running.
        QProcess client;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.dir.path());
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home.cache());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("TORVO_TEST_OUT"), home.out());
        client.setProcessEnvironment(env);
        client.start(bundleDir(QStringLiteral("sleep")) + QStringLiteral("/torvo"));
        QVERIFY(client.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile(home.out()).size() > 0, kTimeoutMs);
        QFile pidFile(home.out());
        QVERIFY(pidFile.open(QIODevice::ReadOnly));
        const qint64 pid = pidFile.readAll().toLongLong();
        QVERIFY(processExists(pid));
        // On Unix, QProcess::kill sends SIGKILL, so the client gets no chance to stop Python
        // itself.
        client.kill();
        QVERIFY(client.waitForFinished());
        // Python does not end at the same instant as the client, so this check waits up to
        // kTimeoutMs.
        QTRY_VERIFY_WITH_TIMEOUT(!processExists(pid), kTimeoutMs);
    }
};

QTEST_MAIN(ShellEndToEnd)
#include "e2e_tests.moc"
