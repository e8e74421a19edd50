// A bad attribute breaks only its own control: for one control of each family, an attribute
// that cannot be decoded shows the error placeholder with the decoder's reason in the control's
// place, and the control next to it is built as usual. (The page's controls: tests/page.)
#include "ControlsFixture.h"

#include <QQuickItem>

using namespace torvo;
using namespace torvo::testing;

class ErrorsTest : public QObject, public ControlsFixture {
    Q_OBJECT

    // The placeholder or box shown in place of the control's view.
    static QQuickItem* shownError(ControlItem* item) {
        for (QQuickItem* child : item->childItems()) {
            if (child != item->view() && child->property("message").isValid()) {
                return child;
            }
        }
        return nullptr;
    }

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void badAttributeShowsThePlaceholder_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QVariantMap>("other");
        QTest::newRow("media") << "image"
                               << "borderRadius"
                               << "{radius" << QVariantMap{{"src", "a.png"}};
        QTest::newRow("buttons") << "elevatedbutton"
                                 << "style"
                                 << "{style" << QVariantMap{{"text", "b"}};
        QTest::newRow("textfields") << "textfield"
                                    << "textStyle"
                                    << "{ts" << QVariantMap{};
        QTest::newRow("scroll") << "listview"
                                << "padding"
                                << "{pad" << QVariantMap{};
        QTest::newRow("markdown") << "markdown"
                                  << "codeStyle"
                                  << "{code" << QVariantMap{{"value", "x"}};
    }
    void badAttributeShowsThePlaceholder() {
        QFETCH(QString, type);
        QFETCH(QString, attribute);
        QFETCH(QString, value);
        QFETCH(QVariantMap, other);
        AttrMap attrs{{toLower(attribute.toStdString()), value.toStdString()}};
        for (auto it = other.begin(); it != other.end(); ++it) {
            attrs[toLower(it.key().toStdString())] = it.value().toString().toStdString();
        }
        services->put({control("col", "", "column", {"bad", "ok"}),
                       control("bad", "col", type.toStdString(), {}, attrs),
                       control("ok", "col", "container", {}, {{"height", "10"}})});
        mount("col");

        ControlItem* bad = itemOf("bad");
        QVERIFY(bad);
        const QString reason = "malformed JSON: " + value;
        QVERIFY(bad->errorIsPlaceholder());
        QCOMPARE(bad->errorMessage(), reason);
        QVERIFY(bad->errorDetails().isEmpty());
        QQuickItem* shown = shownError(bad);
        QVERIFY(shown);
        QCOMPARE(shown->property("message").toString(), reason);
        QVERIFY(!bad->view() || !bad->view()->isVisible());
        QVERIFY(rectOf("bad").height() > 0);

        // The neighbour is built, below the placeholder.
        ControlItem* ok = itemOf("ok");
        QVERIFY(ok && ok->view() && ok->view()->isVisible());
        QVERIFY(ok->errorMessage().isEmpty());
        QCOMPARE(rectOf("ok").height(), 10.0);
        QVERIFY(rectOf("ok").top() >= rectOf("bad").bottom());

        // A good value builds the control again.
        attrs.erase(toLower(attribute.toStdString()));
        services->put({control("bad", "col", type.toStdString(), {}, attrs)});
        QVERIFY(bad->errorMessage().isEmpty());
        QVERIFY(!shownError(bad));
    }
};

QTEST_MAIN(ErrorsTest)
#include "tst_errors.moc"
