// The app root: services per page URL, and the loading page.
#include "app/TorvoApp.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtTest>

using namespace torvo;

class AppTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerAppTypes(); }

    void servicesFollowThePageUrl() {
        QQmlEngine engine;
        QQuickWindow window;
        window.resize(300, 200);
        TorvoApp* app = showTorvoApp(engine, window, {.pageUrl = "tcp://127.0.0.1:9"});
        QVERIFY(app->services());
        QCOMPARE(app->services()->state().pageUri, std::optional<std::string>("tcp://127.0.0.1:9"));
        QCOMPARE(app->size(), QSizeF(300, 200));
        QVERIFY(app->pageItem());
        QPointer<TorvoAppServices> first = app->services();
        // The same URL keeps the store and the session.
        app->setPageUrl("tcp://127.0.0.1:9");
        QCOMPARE(app->services(), first.data());
        // A new URL closes the old services and makes new ones.
        app->setPageUrl("tcp://127.0.0.1:10");
        QVERIFY(first.isNull());
        QCOMPARE(app->services()->state().pageUri,
                 std::optional<std::string>("tcp://127.0.0.1:10"));
        QCOMPARE(TorvoAppServices::maybeOf(app->pageItem()), app->services());
    }

    void nestedAppReportsErrorsToItsParent() {
        QQmlEngine engine;
        QQuickWindow window;
        TorvoApp* outer = showTorvoApp(engine, window, {.pageUrl = "tcp://127.0.0.1:9"});
        TorvoAppErrorsHandler errors;
        auto* inner = new TorvoApp(outer);
        inner->setEngine(&engine);
        inner->setSettings({.pageUrl = "", .controlId = QString("emb"), .errorsHandler = &errors});
        QCOMPARE(inner->services()->parentServices(), outer->services());
        errors.onError("lost");
        QCOMPARE(errors.error(), QString("lost"));
    }

    void loadingPage() {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import Torvo.App\nLoadingPage { width: 300; height: 200 }", QUrl());
        std::unique_ptr<QObject> page(component.create());
        QVERIFY2(page, qPrintable(component.errorString()));
        auto* errorBox = page->findChild<QQuickItem*>("errorBox");
        QVERIFY(errorBox);
        page->setProperty("isLoading", false);
        page->setProperty("message", "Connection failed");
        QVERIFY(errorBox->isVisible());
        page->setProperty("isLoading", true);
        page->setProperty("message", "");
        QVERIFY(!errorBox->isVisible());
    }
};

QTEST_MAIN(AppTest)
#include "tst_app.moc"
