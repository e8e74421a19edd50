#include "page/routing/RouteState.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrl>

using namespace torvo;

class PageTests : public QObject {
    Q_OBJECT
private slots:
    void routeStateNotifiesRealChangesOnly() {
        RouteState state;
        QSignalSpy spy(&state, &RouteState::routeChanged);
        QCOMPARE(state.route(), "");
        state.setRoute("/");
        state.setRoute("/");
        state.setRoute("/store");
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy[1][0].toString(), "/store");
    }

    void routeParserRoundTrips() {
        for (const QString route : {"/", "/store/item?id=3#top", "/a%20b"}) {
            QCOMPARE(RouteParser::parse(RouteParser::restore(route)), route);
        }
    }
};

QTEST_MAIN(PageTests)
#include "page_tests.moc"
