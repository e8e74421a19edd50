// Geometry of the box layout engine: build a tree, lay it out at a size, check
// where every item lands.
#include "layout/Boxes.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtTest>
#include <memory>

using namespace torvo::layout;

using Rects = QMap<QString, QRectF>;
// The Rects alias avoids the template's comma splitting the macro argument. Registering it lets a
// QMap of rectangles serve as a QTest column.
Q_DECLARE_METATYPE(Rects)

namespace {

// Plain item of a fixed implicit size, as QML text.
QString fixed(const QString& name, int w, int h, const QString& extra = {}) {
    // fixed("a", 50, 100) gives "Item { objectName: 'a'; implicitWidth: 50; implicitHeight: 100;
    // }", with extra appended after the last semicolon.
    return QStringLiteral("Item { objectName: '%1'; implicitWidth: %2; implicitHeight: %3; %4 }")
        .arg(name)
        .arg(w)
        .arg(h)
        .arg(extra);
}

QRectF sceneRect(QQuickItem* item) {
    // Without a window, scene coordinates run up the parent chain to the topmost item, so every
    // expected rectangle is relative to the root.
    return item->mapRectToScene(QRectF(QPointF(), item->size()));
}

} // namespace

class LayoutTest : public QObject {
    Q_OBJECT
    QQmlEngine engine;

    // The imports are prepended to body. A null result means the QML failed to load or its root is
    // not a QQuickItem.
    std::unique_ptr<QQuickItem> build(const QString& body) {
        QQmlComponent component(&engine);
        component.setData(("import QtQuick\nimport Torvo.Layout\n" + body).toUtf8(), QUrl());
        std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem*>(component.create()));
        if (!root) {
            // The errors are logged here, and the caller's QVERIFY on the result fails.
            qWarning() << component.errors();
        }
        return root;
    }

private slots:
    // Types are registered once, before any build() call uses Torvo.Layout.
    void initTestCase() { registerLayoutTypes(); }

    void geometry_data() {
        QTest::addColumn<QString>("qml");
        // A negative size component means that dimension is left unset on the root.
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<Rects>("expected");

        const QString column = "FlexBox { direction: Box.Vertical; %1 %2 }";
        // Two fixed children plus two gaps of 10 take 220 of 400, so the flex child c gets 180
        // starting at y 220.
        QTest::newRow("column: expand takes what is left after spacing")
            << column.arg("spacing: 10;", fixed("a", 50, 100) + fixed("b", 50, 100) +
                                              fixed("c", 50, 0, "Box.flex: 1"))
            << QSizeF(300, 400)
            << Rects{{"a", {0, 0, 50, 100}}, {"b", {0, 110, 50, 100}}, {"c", {0, 220, 50, 180}}};
        // Flex 1+3+4 is 8 shares of 50. a gets 50 and b 150, while loose c keeps its own 20 at y
        // 200.
        QTest::newRow("column: flex factors share, loose fit keeps its own size")
            << column.arg("spacing: 0;", fixed("a", 50, 0, "Box.flex: 1") +
                                             fixed("b", 50, 0, "Box.flex: 3") +
                                             fixed("c", 50, 20, "Box.flex: 4; Box.fit: Box.Loose"))
            << QSizeF(300, 400)
            << Rects{{"a", {0, 0, 50, 50}}, {"b", {0, 50, 50, 150}}, {"c", {0, 200, 50, 20}}};
        // 300 of 400 is used. The 100 left splits over two gaps, placing b at 150 and c at 300.
        QTest::newRow("column: spaceBetween puts the last child flush with the end")
            << column.arg("spacing: 0; mainAxisAlignment: Box.SpaceBetween;",
                          fixed("a", 50, 100) + fixed("b", 50, 100) + fixed("c", 50, 100))
            << QSizeF(300, 400)
            << Rects{{"a", {0, 0, 50, 100}}, {"b", {0, 150, 50, 100}}, {"c", {0, 300, 50, 100}}};
        // With no direction set, the box is a column. SpaceAround: 300 free is 100 per child, half
        // at each end, giving 50, 250, 450. SpaceEvenly: 400 free over three gaps of 133.333 gives
        // 133.333 and 366.667.
        QTest::newRow("column: spaceAround and spaceEvenly")
            << QString("Item { FlexBox { height: 600; mainAxisAlignment: Box.SpaceAround; %1 %2 "
                       "%3 } FlexBox { height: 600; mainAxisAlignment: Box.SpaceEvenly; %4 %5 } }")
                   .arg(fixed("a", 10, 100), fixed("b", 10, 100), fixed("c", 10, 100),
                        fixed("d", 10, 100), fixed("e", 10, 100))
            << QSizeF(-1, -1)
            << Rects{{"a", {0, 50, 10, 100}},
                     {"b", {0, 250, 10, 100}},
                     {"c", {0, 450, 10, 100}},
                     {"d", {0, 133.333, 10, 100}},
                     {"e", {0, 366.667, 10, 100}}};
        // The flex child f takes the 300 left, so there is no free space and a starts at 0,
        // centred across as (200-40)/2=80. b sits at f's end, 400-50=350, stretched to 200.
        QTest::newRow("column: center and end, cross alignments")
            << QString("FlexBox { spacing: 0; mainAxisAlignment: Box.Center; "
                       "crossAxisAlignment: Box.CrossCenter; %1 "
                       "FlexBox { objectName: 'f'; Box.flex: 1; mainAxisAlignment: Box.End; "
                       "crossAxisAlignment: Box.Stretch; %2 } }")
                   .arg(fixed("a", 40, 100), fixed("b", 40, 50))
            << QSizeF(200, 400)
            << Rects{{"a", {80, 0, 40, 100}}, {"f", {0, 100, 200, 300}}, {"b", {0, 350, 200, 50}}};
        // The tight root is 30+5+20=55 wide and as tall as its tallest child, 40. CrossEnd puts a
        // at 40-10=30.
        QTest::newRow("row: tight takes the children's size; cross end; stretch fills")
            << QString("FlexBox { direction: Box.Horizontal; spacing: 5; tight: true; "
                       "crossAxisAlignment: Box.CrossEnd; %1 %2 }")
                   .arg(fixed("a", 30, 10), fixed("b", 20, 40))
            << QSizeF(-1, -1)
            << Rects{{"", {0, 0, 55, 40}}, {"a", {0, 30, 30, 10}}, {"b", {35, 0, 20, 40}}};
        // From the right, a sits at 100-30=70 and b at 70-10-20=40.
        QTest::newRow("row: right to left")
            << QString("FlexBox { direction: Box.Horizontal; rtl: true; spacing: 10; %1 %2 }")
                   .arg(fixed("a", 30, 10), fixed("b", 20, 10))
            << QSizeF(100, 10) << Rects{{"a", {70, 0, 30, 10}}, {"b", {40, 0, 20, 10}}};
        // 160 of content in 100 is not shrunk. b starts at 80, past the end.
        QTest::newRow("row: children larger than the space overflow at the start")
            << QString("FlexBox { direction: Box.Horizontal; %1 %2 }")
                   .arg(fixed("a", 80, 10), fixed("b", 80, 10))
            << QSizeF(100, 10) << Rects{{"a", {0, 0, 80, 10}}, {"b", {80, 0, 80, 10}}};
        // a, b and the gap make 90, which fits 100, while adding c would make 140. Run one is
        // centred at (100-90)/2=5, b at 5 within its 20 height. Run two starts at 20+5=25, with c
        // at (100-40)/2=30.
        QTest::newRow("row: wrap into runs with run spacing, centred runs")
            << QString("FlexBox { direction: Box.Horizontal; wrap: true; spacing: 10; "
                       "runSpacing: 5; mainAxisAlignment: Box.Center; "
                       "crossAxisAlignment: Box.CrossCenter; %1 %2 %3 }")
                   .arg(fixed("a", 40, 20), fixed("b", 40, 10), fixed("c", 40, 20))
            << QSizeF(100, -1)
            << Rects{{"", {0, 0, 100, 45}},
                     {"a", {5, 0, 40, 20}},
                     {"b", {55, 5, 40, 10}},
                     {"c", {30, 25, 40, 20}}};
        // a and b take 120 of the height of 130. c starts a new column at x 40, the width of the
        // first run, making the root 80 wide.
        QTest::newRow("column: wrap flows into further columns")
            << QString("FlexBox { wrap: true; %1 %2 %3 }")
                   .arg(fixed("a", 40, 60), fixed("b", 30, 60), fixed("c", 40, 60))
            << QSizeF(-1, 130)
            << Rects{{"", {0, 0, 80, 130}},
                     {"a", {0, 0, 40, 60}},
                     {"b", {0, 60, 30, 60}},
                     {"c", {40, 0, 40, 60}}};
        // a's baseline lies at 20, so b, with baseline 5, is moved down to 15.
        QTest::newRow("row: baseline alignment lines up text baselines")
            << QString("FlexBox { direction: Box.Horizontal; crossAxisAlignment: Box.Baseline; "
                       "%1 %2 }")
                   .arg(fixed("a", 10, 30, "baselineOffset: 20"),
                        fixed("b", 10, 20, "baselineOffset: 5"))
            << QSizeF(100, 100) << Rects{{"a", {0, 0, 10, 30}}, {"b", {10, 15, 10, 20}}};

        // a is centred across, (300-100)/2=100, and bottom-aligned, 200-50=150. c: 300-10-20=270
        // and 200-5-20=175. d spans 300-10-30=260 and is bottom-aligned at 180.
        QTest::newRow("stack: alignment, positioned edges, stretched between edges")
            << QString("StackBox { alignmentX: 0; alignmentY: 1; %1 %2 %3 %4 }")
                   .arg(fixed("a", 100, 50), fixed("b", 20, 20, "Box.left: 10; Box.top: 5"),
                        fixed("c", 20, 20, "Box.right: 10; Box.bottom: 5"),
                        fixed("d", 20, 20, "Box.left: 10; Box.right: 30"))
            << QSizeF(300, 200)
            << Rects{{"a", {100, 150, 100, 50}},
                     {"b", {10, 5, 20, 20}},
                     {"c", {270, 175, 20, 20}},
                     {"d", {10, 180, 260, 20}}};
        // t keeps its set 50 by 40, and b, with right 0, lands at 50-10=40.
        QTest::newRow("stack: expand fit, and only positioned children fill all")
            << QString("Item { StackBox { objectName: 's'; width: 100; height: 80; fit: "
                       "Box.StackExpand; %1 } StackBox { objectName: 't'; width: 50; height: 40; "
                       "%2 } }")
                   .arg(fixed("a", 10, 10), fixed("b", 10, 10, "Box.right: 0"))
            << QSizeF(-1, -1)
            << Rects{{"a", {0, 0, 100, 80}}, {"t", {0, 0, 50, 40}}, {"b", {40, 0, 10, 10}}};

        // The margin leaves bg at 10,10 with size 180 by 80. The padding narrows the content to 15
        // to 185 by 15 to 85, so a goes right to 165 and is centred vertically at 40.
        QTest::newRow("container: margin, padding, alignment; decoration inside the margin")
            << QString("ContainerBox { leftMargin: 10; topMargin: 10; rightMargin: 10; "
                       "bottomMargin: 10; leftPadding: 5; topPadding: 5; rightPadding: 5; "
                       "bottomPadding: 5; alignmentX: 1; alignmentY: 0; %1 %2 }")
                   .arg(fixed("bg", 0, 0, "Box.fill: true"), fixed("a", 20, 20))
            << QSizeF(200, 100) << Rects{{"bg", {10, 10, 180, 80}}, {"a", {165, 40, 20, 20}}};
        // p hugs a plus its padding, 24 by 14. q's boxWidth of 70 is passed on to its child b.
        QTest::newRow("container: shrinks to its child without alignment; width wins")
            << QString("Item { ContainerBox { objectName: 'p'; leftPadding: 4; topPadding: 4; %1 } "
                       "ContainerBox { objectName: 'q'; boxWidth: 70; %2 } }")
                   .arg(fixed("a", 20, 10), fixed("b", 20, 10))
            << QSizeF(-1, -1)
            << Rects{{"p", {0, 0, 24, 14}},
                     {"a", {4, 4, 20, 10}},
                     {"q", {0, 0, 70, 10}},
                     {"b", {0, 0, 70, 10}}};
        // In an unbounded row, a takes width 0. The flex child b gets the bounded 200 and fills
        // the height of 100.
        QTest::newRow("container: without child fills a bounded space, 0 when unbounded")
            << QString("FlexBox { direction: Box.Horizontal; spacing: 0; "
                       "ContainerBox { objectName: 'a'; boxHeight: 30 } "
                       "ContainerBox { objectName: 'b'; Box.flex: 1 } }")
            << QSizeF(200, 100) << Rects{{"a", {0, 0, 0, 30}}, {"b", {0, 0, 200, 100}}};
        // maxWidth caps the width at 160, and ratio 2 makes the height 80.
        QTest::newRow("aspect ratio: width-driven")
            << QString("StackBox { ContainerBox { maxWidth: 160; "
                       "AspectRatioBox { objectName: 'r'; ratio: 2 } } }")
            << QSizeF(300, 300) << Rects{{"r", {0, 0, 160, 80}}};

        // The columns are (230-11*10)/12=10 wide. A span of k is k columns plus k-1 gaps: 4 gives
        // 70 and 8 gives 150, with b at 70+10=80.
        QTest::newRow("responsive row: spans in one line with spacing")
            << QString("ResponsiveRowBox { columns: 12; spacing: 10; %1 %2 }")
                   .arg(fixed("a", 0, 10, "Box.span: 4"), fixed("b", 0, 20, "Box.span: 8"))
            << QSizeF(230, 100) << Rects{{"a", {0, 0, 70, 10}}, {"b", {80, 0, 150, 20}}};
        // Three spans of 4 fill the 12 columns, so d starts a new run at y 10+5=15. Each span is
        // (320-110)/12*4+30=100 wide.
        QTest::newRow("responsive row: spans above the columns wrap")
            << QString("ResponsiveRowBox { columns: 12; spacing: 10; runSpacing: 5; %1 %2 %3 %4 }")
                   .arg(fixed("a", 0, 10, "Box.span: 4"), fixed("b", 0, 10, "Box.span: 4"),
                        fixed("c", 0, 10, "Box.span: 4"), fixed("d", 0, 10, "Box.span: 4"))
            << QSizeF(320, -1)
            << Rects{{"a", {0, 0, 100, 10}},
                     {"b", {109.9, 0, 100, 10}},
                     {"c", {219.8, 0, 100, 10}},
                     {"d", {0, 15, 100, 10}}};
    }

    void geometry() {
        QFETCH(QString, qml);
        QFETCH(QSizeF, size);
        QFETCH(Rects, expected);
        auto root = build(qml);
        QVERIFY(root);
        if (size.width() >= 0) {
            root->setWidth(size.width());
        }
        if (size.height() >= 0) {
            root->setHeight(size.height());
        }
        // A root that is a LayoutBox is laid out itself. Otherwise each child of the wrapper Item
        // is laid out, and each must be a box.
        const QList<QQuickItem*> roots = qobject_cast<LayoutBox*>(root.get())
                                             ? QList<QQuickItem*>{root.get()}
                                             : root->childItems();
        for (QQuickItem* item : roots) {
            qobject_cast<LayoutBox*>(item)->layoutNow();
        }
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            // An empty key stands for the root.
            QQuickItem* item =
                it.key().isEmpty() ? root.get() : root->findChild<QQuickItem*>(it.key());
            QVERIFY2(item, qPrintable(it.key()));
            const QRectF actual = sceneRect(item);
            const QRectF& want = it.value();
            // The 0.01 tolerance allows values such as 133.333 written in the data.
            const bool same = std::abs(actual.x() - want.x()) < 0.01 &&
                              std::abs(actual.y() - want.y()) < 0.01 &&
                              std::abs(actual.width() - want.width()) < 0.01 &&
                              std::abs(actual.height() - want.height()) < 0.01;
            QVERIFY2(same, qPrintable(QStringLiteral("%1: got %2,%3 %4x%5")
                                          .arg(it.key())
                                          .arg(actual.x())
                                          .arg(actual.y())
                                          .arg(actual.width())
                                          .arg(actual.height())));
        }
    }

    // Wrapping text is measured at the width it gets: its height grows.
    void textIsMeasuredAtItsWidth() {
        auto root = build("FlexBox { width: 80; crossAxisAlignment: Box.Stretch; Text { "
                          "objectName: 't'; wrapMode: Text.WordWrap; text: 'one two three four "
                          "five six seven eight nine ten' } }");
        auto* text = root->findChild<QQuickItem*>("t");
        // This height is read before layout gives the text its width.
        const qreal oneLine = text->implicitHeight();
        qobject_cast<LayoutBox*>(root.get())->layoutNow();
        QCOMPARE(text->width(), 80.0);
        // At width 80 the sentence wraps to more than two lines.
        QVERIFY(text->height() > oneLine * 2);
    }

    void responsiveRowErrors() {
        auto root = build("ResponsiveRowBox { columns: 0 }");
        auto* row = qobject_cast<ResponsiveRowBox*>(root.get());
        row->setWidth(100);
        row->layoutNow();
        // Zero columns leaves an error mentioning "above 0" instead of a layout.
        QVERIFY(row->error().contains("above 0"));
        row->setColumns(12);
        row->layoutNow();
        // A valid column count and a new layout clear the error.
        QVERIFY(row->error().isEmpty());
        // Unbounded width: the root has no width set.
        auto free = build("ResponsiveRowBox { }");
        // With no width set, there is no bounded width to split into columns, so an error is
        // expected.
        qobject_cast<LayoutBox*>(free.get())->layoutNow();
        QVERIFY(!qobject_cast<ResponsiveRowBox*>(free.get())->error().isEmpty());
    }

    // In a window, changes lay the tree out again in the next polish, once.
    void relayoutOnChangeInPolish() {
        QQuickWindow window;
        window.resize(300, 300);
        auto root = build("FlexBox { direction: Box.Horizontal; spacing: 0; " + fixed("a", 50, 20) +
                          fixed("b", 50, 20) + " }");
        // Parenting into a window makes layout run in the polish step instead of through
        // layoutNow.
        root->setParentItem(window.contentItem());
        root->setSize({300, 300});
        window.show();
        auto* a = root->findChild<QQuickItem*>("a");
        auto* b = root->findChild<QQuickItem*>("b");
        // QTRY waits out the asynchronous polish.
        QTRY_COMPARE(b->x(), 50.0);
        // A change of implicit width must lay the row out again.
        a->setImplicitWidth(120);
        QTRY_COMPARE(b->x(), 120.0);
        a->setVisible(false);
        // An invisible child takes no space, so b moves to 0.
        QTRY_COMPARE(b->x(), 0.0);
        auto* box = qobject_cast<LayoutBox*>(root.get());
        // After the polish, no further layout is pending.
        QTRY_VERIFY(!box->needsLayout());
    }
};

// The moc include is needed for the Q_OBJECT class defined in this file.
QTEST_MAIN(LayoutTest)
#include "tst_layout.moc"
