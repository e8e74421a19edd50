// Renders the kit's components offscreen in light and dark and in each interaction state, and
// checks colors sampled from the image against the theme's values for that state.
#include "Kit.h"

#include "KitTheme.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QtPlugin>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>
#include <functional>

Q_IMPORT_QML_PLUGIN(Torvo_KitPlugin)

using namespace torvo;

namespace {

enum class State { Rest, Hovered, Pressed, Focused, Disabled, Selected };

const char* stateName(State s) {
    switch (s) {
    case State::Rest:
        return "rest";
    case State::Hovered:
        return "hovered";
    case State::Pressed:
        return "pressed";
    case State::Focused:
        return "focused";
    case State::Disabled:
        return "disabled";
    case State::Selected:
        return "selected";
    }
    return "";
}

// The theme's colors by role name.
QColor role(KitTheme* t, const char* name) {
    return t->colors()->property(name).value<QColor>();
}

QColor over(const QColor& base, const QColor& overlay, qreal opacity) {
    return KitTheme::blend(base, overlay, opacity);
}

bool near(const QColor& a, const QColor& b, int tolerance = 2) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// One component on a surface-colored page, the theme given on the page.
class Scene {
public:
    Scene(bool dark, const QString& component, const QString& properties) {
        view_.setColor(Qt::white);
        view_.setResizeMode(QQuickView::SizeRootObjectToView);
        const QString qml = QStringLiteral(R"(
import QtQuick
import Torvo.Kit
Rectangle {
    width: 400; height: 300
    color: Kit.theme.colors.surface
    Kit.theme: KitTheme { dark: %1; animationScale: 0 }
    %2 { id: subject; objectName: "subject"; x: 40; y: 40; %3 }
})")
                                .arg(dark ? "true" : "false", component, properties);
        view_.setSource(QUrl(QStringLiteral("data:text/plain,") + QUrl::toPercentEncoding(qml)));
        if (view_.status() != QQuickView::Ready)
            qWarning() << view_.errors();
        view_.resize(400, 300);
        view_.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view_));
        subject_ =
            view_.rootObject() ? view_.rootObject()->findChild<QQuickItem*>("subject") : nullptr;
    }

    bool ok() const { return subject_ != nullptr; }
    QQuickItem* subject() const { return subject_; }
    KitTheme* theme() const {
        return qobject_cast<KitAttached*>(qmlAttachedPropertiesObject<Kit>(subject_))->theme();
    }
    QQuickWindow* window() { return &view_; }

    // A point of the subject in window coordinates.
    QPoint at(qreal x, qreal y) const { return subject_->mapToScene(QPointF(x, y)).toPoint(); }

    void enter(State state) {
        const QPoint center = at(subject_->width() / 2, subject_->height() / 2);
        switch (state) {
        case State::Rest:
            break;
        case State::Hovered:
            // From outside first: a move to where the pointer already is reports nothing.
            QTest::mouseMove(&view_, QPoint(1, 1));
            QTest::mouseMove(&view_, center);
            break;
        case State::Pressed:
            QTest::mouseMove(&view_, QPoint(1, 1));
            QTest::mouseMove(&view_, center);
            QTest::mousePress(&view_, Qt::LeftButton, {}, center);
            break;
        case State::Focused:
            QMetaObject::invokeMethod(subject_, "forceActiveFocus",
                                      Q_ARG(Qt::FocusReason, Qt::TabFocusReason));
            break;
        case State::Disabled:
            subject_->setEnabled(false);
            break;
        case State::Selected:
            subject_->setProperty("selected", true);
            break;
        }
    }

    QColor sample(qreal x, qreal y) {
        QTest::qWait(20);
        const QImage image = view_.grabWindow();
        return image.pixelColor(at(x, y));
    }

private:
    QQuickView view_;
    QQuickItem* subject_ = nullptr;
};

struct ComponentCase {
    const char* component;
    const char* properties;
    // Where the container is sampled, in the component's coordinates.
    QPointF sample;
    State state;
    std::function<QColor(KitTheme*, QColor page)> expected;
};

// The container of `role`, with the state layer of `layer` at `opacity` over it.
auto layered(const char* container, const char* layer, qreal opacity) {
    return [=](KitTheme* t, QColor) { return over(role(t, container), role(t, layer), opacity); };
}
// A transparent container: the state layer over the page.
auto onPage(const char* layer, qreal opacity) {
    return [=](KitTheme* t, QColor page) { return over(page, role(t, layer), opacity); };
}
auto plain(const char* name) {
    return [=](KitTheme* t, QColor) { return role(t, name); };
}
const auto disabledContainer = onPage("onSurface", 0.12);

const std::vector<ComponentCase>& cases() {
    static const std::vector<ComponentCase> all = {
        // Buttons: container and state layer in each state, sampled left of the label.
        {"FilledButton", "text: 'Go'", {8, 20}, State::Rest, plain("primary")},
        {"FilledButton",
         "text: 'Go'",
         {8, 20},
         State::Hovered,
         layered("primary", "onPrimary", 0.08)},
        {"FilledButton",
         "text: 'Go'",
         {8, 20},
         State::Pressed,
         layered("primary", "onPrimary", 0.10)},
        {"FilledButton",
         "text: 'Go'",
         {8, 20},
         State::Focused,
         layered("primary", "onPrimary", 0.10)},
        {"FilledButton", "text: 'Go'", {-4, 20}, State::Focused, plain("secondary")},
        {"FilledButton", "text: 'Go'", {8, 20}, State::Disabled, disabledContainer},
        {"ElevatedButton", "text: 'Go'", {8, 20}, State::Rest, plain("surfaceContainerLow")},
        {"ElevatedButton",
         "text: 'Go'",
         {8, 20},
         State::Hovered,
         layered("surfaceContainerLow", "primary", 0.08)},
        {"ElevatedButton",
         "text: 'Go'",
         {8, 20},
         State::Pressed,
         layered("surfaceContainerLow", "primary", 0.10)},
        {"ElevatedButton", "text: 'Go'", {8, 20}, State::Disabled, disabledContainer},
        {"FilledTonalButton", "text: 'Go'", {8, 20}, State::Rest, plain("secondaryContainer")},
        {"FilledTonalButton",
         "text: 'Go'",
         {8, 20},
         State::Hovered,
         layered("secondaryContainer", "onSecondaryContainer", 0.08)},
        {"FilledTonalButton", "text: 'Go'", {8, 20}, State::Disabled, disabledContainer},
        {"OutlinedButton", "text: 'Go'", {12, 20}, State::Rest, onPage("primary", 0)},
        {"OutlinedButton", "text: 'Go'", {40, 0}, State::Rest, plain("outline")},
        {"OutlinedButton", "text: 'Go'", {12, 20}, State::Hovered, onPage("primary", 0.08)},
        {"OutlinedButton", "text: 'Go'", {12, 20}, State::Pressed, onPage("primary", 0.10)},
        {"OutlinedButton", "text: 'Go'", {40, 0}, State::Disabled, onPage("onSurface", 0.12)},
        {"TextButton", "text: 'Go'", {4, 20}, State::Hovered, onPage("primary", 0.08)},
        {"TextButton", "text: 'Go'", {4, 20}, State::Focused, onPage("primary", 0.10)},
        {"IconButton", "iconGlyph: ''", {8, 20}, State::Hovered, onPage("onSurfaceVariant", 0.08)},
        {"IconButton", "iconGlyph: ''", {8, 20}, State::Selected, onPage("primary", 0)},
        {"IconButton", "variant: 'filled'", {8, 20}, State::Rest, plain("primary")},
        {"IconButton",
         "variant: 'tonal'; checkable: true",
         {8, 20},
         State::Rest,
         plain("surfaceContainerHighest")},
        {"IconButton",
         "variant: 'tonal'; checkable: true",
         {8, 20},
         State::Selected,
         plain("secondaryContainer")},
        {"IconButton", "variant: 'outlined'", {8, 20}, State::Selected, plain("inverseSurface")},
        {"FloatingActionButton", "", {8, 28}, State::Rest, plain("primaryContainer")},
        {"FloatingActionButton",
         "",
         {8, 28},
         State::Hovered,
         layered("primaryContainer", "onPrimaryContainer", 0.08)},
        {"FloatingActionButton",
         "",
         {8, 28},
         State::Pressed,
         layered("primaryContainer", "onPrimaryContainer", 0.10)},
    };
    return all;
}

} // namespace

class KitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

    void componentColors_data();
    void componentColors();
    void themeInheritance();
};

void KitTest::componentColors_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("dark");
    const int count = int(cases().size());
    for (int i = 0; i < count; ++i)
        for (bool dark : {false, true})
            QTest::addRow("%s %s %s %s", cases()[i].component, cases()[i].properties,
                          stateName(cases()[i].state), dark ? "dark" : "light")
                << i << dark;
}

void KitTest::componentColors() {
    QFETCH(int, index);
    QFETCH(bool, dark);
    const ComponentCase& c = cases()[index];
    Scene scene(dark, c.component, c.properties);
    QVERIFY(scene.ok());
    KitTheme* theme = scene.theme();
    QCOMPARE(theme->dark(), dark);
    const QColor page = role(theme, "surface");
    scene.enter(c.state);
    const QColor actual = scene.sample(c.sample.x(), c.sample.y());
    const QColor expected = c.expected(theme, page);
    QVERIFY2(near(actual, expected),
             qPrintable(QStringLiteral("sampled %1, expected %2")
                            .arg(actual.name(QColor::HexArgb), expected.name(QColor::HexArgb))));
}

// A theme set on an item reaches the items below it, including those created later and the
// contents of popups; without one the global theme applies.
void KitTest::themeInheritance() {
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
import QtQuick
import QtQuick.Templates as T
import Torvo.Kit
Item {
    property alias inner: inner
    property alias popupText: popupText
    property alias outside: outside
    KitTheme { id: darkTheme; dark: true; seed: "green" }
    Item { id: outside }
    Item {
        id: scope
        Kit.theme: darkTheme
        Item { Item { id: inner } }
        T.Popup { contentItem: Text { id: popupText } }
    }
})",
                      QUrl());
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    auto themeOf = [](QObject* o) {
        return qobject_cast<KitAttached*>(qmlAttachedPropertiesObject<Kit>(o))->theme();
    };
    auto* inner = root->property("inner").value<QObject*>();
    auto* outside = root->property("outside").value<QObject*>();
    auto* popupText = root->property("popupText").value<QObject*>();
    QVERIFY(themeOf(inner)->dark());
    QVERIFY(themeOf(popupText)->dark());
    QCOMPARE(themeOf(outside), Kit::globalTheme());

    // Moving the theme: the descendants follow.
    auto* scope = qobject_cast<QQuickItem*>(inner)->parentItem()->parentItem();
    KitTheme light;
    qobject_cast<KitAttached*>(qmlAttachedPropertiesObject<Kit>(scope))->setTheme(&light);
    QCOMPARE(themeOf(inner), &light);
    QCOMPARE(themeOf(popupText), &light);
}

QTEST_MAIN(KitTest)
#include "KitTest.moc"
