/*
 * Qt tests of the page services: `ClientStorage`'s key/value operations kept in a JSON file,
 * `UrlLauncher`'s lookup of scheme handlers in freedesktop MIME files, `PageServices` routing page
 * method names to storage, launcher and clipboard, and `ShakeDetector`'s counting of strong
 * accelerometer readings over time. Each test works in its own `QTemporaryDir`, so files do not
 * carry over between tests. Methods answer with an optional `MethodResult`: empty for calls that
 * return nothing and for unknown operations, otherwise result text or an error.
 */
#include "services/ClientStorage.h"
#include "services/PageServices.h"
#include "services/ShakeDetector.h"
#include "services/UrlLauncher.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

using namespace torvo;

namespace {
// A successful result whose text is JSON, such as "null", "true" or a quoted string.
MethodResult ok(const char* text) {
    return MethodResult{text, std::nullopt};
}

void writeFile(const QString& path, const QByteArray& text) {
    // Creates the parent directory first: `section('/', 0, -2)` drops the last path component, so
    // "a/b/c.json" yields "a/b".
    QDir().mkpath(path.section('/', 0, -2));
    QFile f(path);
    // `QVERIFY` only returns from this helper, but the failure is still recorded for the running
    // test.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}
} // namespace

class ServicesTests : public QObject {
    Q_OBJECT
private slots:
    void clientStorageOperations() {
        QTemporaryDir dir;
        const QString path = dir.filePath("app/client_storage.json");
        ClientStorage storage(path);
        struct Step {
            std::string op;
            MethodArgs args;
            std::optional<MethodResult> expected;
        };
        // Each step holds an operation name, its arguments and the exact expected result. Values
        // come back as JSON text, so "abc" returns quoted, and embedded quotes and backslashes are
        // escaped.
        const std::vector<Step> steps = {
            {"get", {{"key", "app.name"}}, ok("null")},
            {"set", {{"key", "app.name"}, {"value", "abc"}}, ok("true")},
            {"set", {{"key", "app/path\\x"}, {"value", "a \"quoted\" value"}}, ok("true")},
            {"set", {{"key", "other.k"}, {"value", ""}}, ok("true")},
            {"get", {{"key", "app.name"}}, ok("\"abc\"")},
            {"get", {{"key", "app/path\\x"}}, ok("\"a \\\"quoted\\\" value\"")},
            {"containskey", {{"key", "other.k"}}, ok("true")},
            {"containskey", {{"key", "missing"}}, ok("false")},
            {"getkeys", {{"key_prefix", "app."}}, ok("[\"app.name\"]")},
            {"getkeys", {{"key_prefix", ""}}, ok("[\"app.name\",\"app/path\\\\x\",\"other.k\"]")},
            {"remove", {{"key", "app.name"}}, ok("true")},
            {"remove", {{"key", "app.name"}}, ok("false")},
            {"Set", {{"key", "x"}}, std::nullopt}, // operations are compared exactly
            {"clear", {}, ok("true")},
            {"getkeys", {{"key_prefix", ""}}, ok("[]")},
        };
        for (const Step& step : steps) {
            // A fresh instance each time: the values live in the file, not in the object.
            const auto result = ClientStorage(path).invoke(step.op, step.args);
            QVERIFY2(result == step.expected, step.op.c_str());
        }
        // The storage file must end up unreadable by group and others.
        QCOMPARE(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther), 0);
    }

    void clientStorageReportsAnUnreadableFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("client_storage.json");
        writeFile(path, "not json");
        // A file that is not JSON produces an error result rather than being treated as an empty
        // store.
        const auto result = ClientStorage(path).invoke("get", {{"key", "a"}});
        QVERIFY(result && !result->result && result->error);
        // 8 is the length of "not json", which shows the file was not rewritten.
        QCOMPARE(QFile(path).size(), 8); // the damaged file is left for the user, not replaced
    }

    void canLaunchLooksUpSchemeHandlers() {
        QTemporaryDir dir;
        // Handlers are found in three places: defaults in mimeapps.list under the config
        // directory, MimeType lines in .desktop files, and mimeinfo.cache, both under
        // data/applications.
        writeFile(dir.filePath("config/mimeapps.list"),
                  "[Default Applications]\nx-scheme-handler/mailto=mail.desktop\n");
        writeFile(dir.filePath("data/applications/browser.desktop"),
                  "[Desktop Entry]\nMimeType=text/html;x-scheme-handler/https;\n");
        writeFile(dir.filePath("data/applications/mimeinfo.cache"),
                  "[MIME Cache]\nx-scheme-handler/tel=dialer.desktop;\n");
        // No open function is given, because `canLaunch` only consults the directories passed in.
        UrlLauncher launcher({}, {dir.filePath("config")}, {dir.filePath("data")});
        // http has no handler even though https does, so schemes are matched exactly, and a file
        // URL counts only when the file exists.
        const QList<QPair<QString, bool>> cases = {
            {"mailto:someone@example.com", true},
            {"https://example.com", true},
            {"tel:123", true},
            {"unknownscheme://x", false},
            {"http://example.com", false},
            {"no scheme", false},
            {QUrl::fromLocalFile(dir.filePath("config/mimeapps.list")).toString(), true},
            {QUrl::fromLocalFile(dir.filePath("missing")).toString(), false},
        };
        for (const auto& [url, expected] : cases)
            QVERIFY2(launcher.canLaunch(url) == expected, qPrintable(url));
    }

    void pageServicesCarryOutPageMethods() {
        QList<QUrl> opened;
        // The fake opener records URLs instead of opening them and reports success.
        UrlLauncher launcher([&](const QUrl& u) {
            opened << u;
            return true;
        });
        QTemporaryDir dir;
        ClientStorage storage(dir.filePath("s.json"));
        PageServices services(&storage, &launcher, nullptr);

        // `launchUrl` returns no result. A popup request (web_popup_window "TRUE") and a call
        // without a url both open nothing, so only the first URL is recorded.
        QVERIFY(!services.invoke("launchUrl", {{"url", "https://example.com/a"}}));
        QVERIFY(!services.invoke("launchUrl",
                                 {{"url", "https://example.com/b"}, {"web_popup_window", "TRUE"}}));
        QVERIFY(!services.invoke("launchUrl", {}));
        QCOMPARE(opened, QList<QUrl>{QUrl("https://example.com/a")});

        QVERIFY(!services.invoke("setClipboard", {{"data", "copied text"}}));
        // This uses the application's real clipboard.
        QCOMPARE(QGuiApplication::clipboard()->text(), "copied text");
        QCOMPARE(services.invoke("getClipboard", {}), ok("copied text"));
        // Without "data", the clipboard keeps its previous text.
        QVERIFY(!services.invoke("setClipboard", {})); // nothing to put
        QCOMPARE(QGuiApplication::clipboard()->text(), "copied text");

        // Names with the "clientStorage:" prefix reach the storage, so they answer the same way as
        // direct `ClientStorage` calls.
        QCOMPARE(services.invoke("clientStorage:set", {{"key", "k"}, {"value", "v"}}), ok("true"));
        QCOMPARE(services.invoke("clientStorage:get", {{"key", "k"}}), ok("\"v\""));
        // These method names are accepted and return no result.
        QVERIFY(!services.invoke("disableBrowserContextMenu", {}));
        QVERIFY(!services.invoke("windowToFront", {}));
        // `handles` is static, so it answers from the method name alone.
        QVERIFY(PageServices::handles("clientStorage:getkeys"));
        QVERIFY(PageServices::handles("getClipboard"));
        QVERIFY(!PageServices::handles("somethingElse"));
    }

    void shakeDetection() {
        int shakes = 0;
        ShakeDetector detector({}, [&] { ++shakes; });
        detector.startListening(0);
        // Readings are x, y and z in m/s² followed by a millisecond timestamp; 3 g is above the
        // default threshold.
        const double strong = 3 * 9.80665; // 3 g
        detector.onReading(strong, 0, 0, 1000);
        // The second strong reading comes 300 ms after the first, inside the slop time, so it does
        // not add a shake.
        detector.onReading(strong, 0, 0, 1300); // within the 500 ms slop time
        QCOMPARE(shakes, 1);
        detector.onReading(0, 9.80665, 0, 2000); // 1 g: no shake
        QCOMPARE(shakes, 1);
        // A strong reading on another axis at 2000 ms is 1000 ms after the counted shake, past the
        // slop time, so it counts as a second shake.
        detector.onReading(0, 0, strong, 2000);
        QCOMPARE(shakes, 2);

        int counted = 0;
        // This config needs two shakes before the callback fires, so the first strong reading only
        // raises the count.
        ShakeDetector twice({2, 500, 3000, 2.7}, [&] { ++counted; });
        twice.startListening(0);
        twice.onReading(strong, 0, 0, 1000);
        QCOMPARE(counted, 0);
        // The reading at 1600 ms is 600 ms after the first, beyond the slop time, so it is the
        // second shake and fires once.
        twice.onReading(strong, 0, 0, 1600);
        QCOMPARE(counted, 1);
        // 5000 is 3400 ms after the last shake, so the count restarts at 1 and the callback does
        // not fire.
        twice.onReading(strong, 0, 0, 5000); // after the reset time the count starts over
        QCOMPARE(twice.shakeCount(), 1);
        QCOMPARE(counted, 1);
    }
};

QTEST_MAIN(ServicesTests)
#include "services_tests.moc"
