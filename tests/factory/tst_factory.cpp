// The factory's decoders and helpers, and controls mounted from a store.
#include "factory/Animation.h"
#include "factory/Debouncer.h"
#include "factory/Responsive.h"
#include "factory/Transforms.h"

#include <QtTest>

using namespace torvo;

// Each private slot runs as one test function, in declaration order, when QTEST_MAIN below creates
// this object.
class FactoryTest : public QObject {
    Q_OBJECT
private slots:
    // The test calls run three times 5 ms apart, each call coming before the 10 given to the
    // constructor has passed since the one before it, and expects only the last callback to run.
    void debouncerRunsOnlyTheLastOfABurst() {
        Debouncer debouncer(10);
        QStringList ran;
        QElapsedTimer clock;
        clock.start();
        for (int i = 1; i <= 3; ++i) {
            // i is captured by value so each closure records its own number, while ran is shared
            // by reference.
            debouncer.run([&ran, i] { ran << QString::number(i); });
            // qWait spins the event loop, so any timer the debouncer started can fire between
            // calls.
            QTest::qWait(5);
        }
        // QTRY_COMPARE polls while processing events, so the check does not depend on exact timer
        // latency.
        QTRY_COMPARE(ran, QStringList{"3"});
        QTest::qWait(30);
        // Comparing again after a further 30 ms shows that the earlier callbacks were dropped, not
        // merely delayed.
        QCOMPARE(ran, QStringList{"3"});
        debouncer.run([&ran] { ran << "x"; });
        debouncer.dispose();
        QTest::qWait(30);
        // The callback queued just before dispose must never run, so the list still holds only
        // "3".
        QCOMPARE(ran, QStringList{"3"});
    }

    void animations() {
        auto a = parseAnimation("300");
        // The result has two layers: ok() reports whether decoding succeeded, and has_value()
        // whether an animation is set. Both must hold before dereferencing.
        QVERIFY(a.ok() && a->has_value());
        QCOMPARE((*a)->durationMs, 300);
        QCOMPARE((*a)->curve.type(), QEasingCurve::Linear);
        // A bare true decodes to a duration of 1000.
        QCOMPARE(parseAnimation("true")->value().durationMs, 1000);
        auto b = parseAnimation(R"({"duration": 500, "curve": "easeInOutQuad"})");
        QCOMPARE(b->value().durationMs, 500);
        QCOMPARE(b->value().curve.type(), QEasingCurve::InOutQuad);
        // false and an absent attribute both decode successfully to no animation, which differs
        // from the decode errors checked below.
        QVERIFY(!parseAnimation("false")->has_value());
        QVERIFY(!parseAnimation(std::nullopt)->has_value());
        QVERIFY(!parseAnimation(R"({"curve": "ease"})").ok()); // duration required
        // Malformed JSON is an error, not an empty animation.
        QVERIFY(!parseAnimation("{oops").ok());
    }

    void curveNames() {
        const char* names[] = {"bounceIn",
                               "bounceInOut",
                               "bounceOut",
                               "decelerate",
                               "ease",
                               "easeIn",
                               "easeInBack",
                               "easeInCirc",
                               "easeInCubic",
                               "easeInExpo",
                               "easeInOut",
                               "easeInOutBack",
                               "easeInOutCirc",
                               "easeInOutCubic",
                               "easeInOutCubicEmphasized",
                               "easeInOutExpo",
                               "easeInOutQuad",
                               "easeInOutQuart",
                               "easeInOutQuint",
                               "easeInOutSine",
                               "easeInQuad",
                               "easeInQuart",
                               "easeInQuint",
                               "easeInSine",
                               "easeInToLinear",
                               "easeOut",
                               "easeOutBack",
                               "easeOutCirc",
                               "easeOutCubic",
                               "easeOutExpo",
                               "easeOutQuad",
                               "easeOutQuart",
                               "easeOutQuint",
                               "easeOutSine",
                               "elasticIn",
                               "elasticInOut",
                               "elasticOut",
                               "fastLinearToSlowEaseIn",
                               "fastOutSlowIn",
                               "linearToEaseOut",
                               "slowMiddle"};
        // The count is pinned at 41, so a name added or dropped by mistake fails here instead of
        // silently changing what the loop covers.
        QCOMPARE(std::size(names), std::size_t(41));
        for (const char* name : names) {
            // The name is passed as the failure message, so a failing row names its curve.
            QVERIFY2(isCurveName(name), name);
            const QEasingCurve c = parseCurve(name);
            // Every curve runs from 0 to 1.
            QVERIFY2(std::abs(c.valueForProgress(0)) < 1e-6, name);
            // The endpoints are compared within 1e-6 because valueForProgress returns a qreal.
            QVERIFY2(std::abs(c.valueForProgress(1) - 1) < 1e-6, name);
        }
        // An unknown name yields the fallback passed in (OutBounce here), not an error.
        QCOMPARE(parseCurve("nonsense", QEasingCurve::OutBounce).type(), QEasingCurve::OutBounce);
        // With no name and no fallback argument, the curve is Linear.
        QCOMPARE(parseCurve(std::nullopt).type(), QEasingCurve::Linear);
        // fastOutSlowIn is ahead of linear early on.
        QVERIFY(parseCurve("fastOutSlowIn").valueForProgress(0.5) > 0.7);
    }

    // Each row has the attribute text, the width to look up, and the expected number. The default
    // passed to the parser is 12.
    void responsiveNumbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("expected");
        QTest::newRow("number is for all widths") << "6" << 100.0 << 6.0;
        // With "" for all widths and md from 768, a width of 767 still takes the "" value of 12.
        QTest::newRow("md below 768") << R"({"": 12, "md": 6})" << 767.0 << 12.0;
        QTest::newRow("md from 768") << R"({"": 12, "md": 6})" << 768.0 << 6.0;
        // At width 100 no key applies, and with "" missing the default 12 is used.
        QTest::newRow("missing all-widths value takes the default")
            << R"({"lg": 3})" << 100.0 << 12.0;
        // At 1000 the row expects md's 4: of the keys present, the largest breakpoint the width
        // reaches wins, regardless of member order.
        QTest::newRow("best breakpoint wins whatever the order")
            << R"({"xl": 2, "sm": 8, "md": 4})" << 1000.0 << 4.0;
        // A member that is not a number yields 0, neither the default nor an error.
        QTest::newRow("non-number member is 0") << R"({"xs": "x"})" << 10.0 << 0.0;
        // A null QString becomes an empty AttrText, meaning no attribute, so the default 12 comes
        // back.
        QTest::newRow("absent attribute") << QString() << 10.0 << 12.0;
    }
    void responsiveNumbers() {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(double, expected);
        const std::string s = text.toStdString();
        // isNull separates an absent attribute from text, and 12 is the default for widths with no
        // value.
        auto map = parseResponsiveNumber(text.isNull() ? AttrText() : AttrText(s), 12);
        QVERIFY(map.ok());
        auto value = getBreakpointNumber(*map, width);
        // The lookup can fail on its own, separately from parsing, so ok() is checked again.
        QVERIFY(value.ok());
        QCOMPARE(*value, expected);
    }
    // An unknown breakpoint name parses fine and is rejected only at lookup, with the message
    // checked below. A JSON array is rejected at parse time.
    void responsiveErrors() {
        auto map = parseResponsiveNumber(R"({"huge": 3})", 12);
        QVERIFY(map.ok());
        auto value = getBreakpointNumber(*map, 500);
        QVERIFY(!value.ok());
        QCOMPARE(QString::fromStdString(value.error().message), "Unknown breakpoint: huge");
        QVERIFY(!parseResponsiveNumber("[1]", 12).ok());
    }

    void transforms() {
        // A bare number is taken as the rotation angle.
        QCOMPARE(parseRotate("3.14159")->value().angle, 3.14159);
        auto r = parseRotate(R"({"angle": 1, "alignment": {"x": -1, "y": 1}})");
        QCOMPARE(r->value().alignment, QPointF(-1, 1));
        auto s = parseScale(R"({"scale_x": 2, "scale_y": 0.5})");
        // Giving scale_x and scale_y leaves the uniform scale unset.
        QVERIFY(!s->value().scale.has_value());
        QCOMPARE(*s->value().scaleX, 2.0);
        QCOMPARE(parseOffset("[0.5, -1]")->value(), (Offset{0.5, -1}));
        // An object missing x takes 0 for it.
        QCOMPARE(parseOffset(R"({"y": 2})")->value(), (Offset{0, 2}));
        // An offset array needs two elements, so [1] fails.
        QVERIFY(!parseOffset("[1]").ok());
        // The null entry is dropped and the object with only x still counts, leaving two offsets.
        auto list = parseOffsetList(R"([[0, 1], null, {"x": 3}])");
        QCOMPARE(list->size(), std::size_t(2));
        QVERIFY(!parseRotate(R"("x")").ok());
    }
};

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is defined in
// this .cpp file.
QTEST_MAIN(FactoryTest)
#include "tst_factory.moc"
