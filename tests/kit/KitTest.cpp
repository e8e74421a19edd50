// Renders the kit's components offscreen in light and dark and in each interaction state, and
// checks colors sampled from the image against the theme's values for that state.
#include "Kit.h"

#include "ControlStyles.h"
#include "KitStyles.h"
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

// Q_IMPORT_QML_PLUGIN links the statically built Torvo.Kit plugin, so "import Torvo.Kit" in the
// QML strings below resolves.
Q_IMPORT_QML_PLUGIN(Torvo_KitPlugin)

using namespace torvo;

namespace {

// Scene::enter drives the subject into each state, and stateName turns it into part of the data
// row tag.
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
    // This is reached only for a value outside the six enumerators, all of which the switch
    // handles.
    return "";
}

// The theme's colors by role name.
QColor role(KitTheme* t, const char* name) {
    // The role is read as a QObject property. An unknown name gives an invalid QVariant, and so an
    // invalid QColor.
    return t->colors()->property(name).value<QColor>();
}

QColor over(const QColor& base, const QColor& overlay, qreal opacity) {
    // Expected colours come from KitTheme's own blend, not from a separate formula written here.
    return KitTheme::blend(base, overlay, opacity);
}

// Only RGB is compared and alpha is ignored. Each channel may differ by up to 2 to absorb
// rasterising rounding: (10,20,30) against (12,19,30) passes, but against (10,20,33) fails.
bool near(const QColor& a, const QColor& b, int tolerance = 2) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// One component on a surface-colored page, the theme given on the page.
class Scene {
public:
    // The page is the same 400 by 300 as the view, coloured with the theme's surface role.
    // componentColors reads that role as the page colour for transparent containers.
    Scene(bool dark, const QString& component, const QString& properties) {
        view_.setColor(Qt::white);
        view_.setResizeMode(QQuickView::SizeRootObjectToView);
        // %1 is dark or light, %2 the component type, and %3 its extra properties, appended after
        // the fixed id, objectName and position.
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
        // A percent-encoded data: URL lets the view load QML without a file.
        view_.setSource(QUrl(QStringLiteral("data:text/plain,") + QUrl::toPercentEncoding(qml)));
        // On a load error the errors are only logged. subject_ then stays null, and ok() reports
        // that.
        if (view_.status() != QQuickView::Ready)
            qWarning() << view_.errors();
        view_.resize(400, 300);
        view_.show();
        // QVERIFY returns from this constructor on failure, leaving subject_ null, so the caller's
        // check of ok() fails too.
        QVERIFY(QTest::qWaitForWindowExposed(&view_));
        subject_ =
            view_.rootObject() ? view_.rootObject()->findChild<QQuickItem*>("subject") : nullptr;
    }

    bool ok() const { return subject_ != nullptr; }
    QQuickItem* subject() const { return subject_; }
    KitTheme* theme() const {
        // This reads the theme the subject inherits through Kit's attached object, here the one
        // set on the page. It needs ok() to be true.
        return qobject_cast<KitAttached*>(qmlAttachedPropertiesObject<Kit>(subject_))->theme();
    }
    QQuickWindow* window() { return &view_; }

    // A point of the subject in window coordinates.
    QPoint at(qreal x, qreal y) const { return subject_->mapToScene(QPointF(x, y)).toPoint(); }

    void enter(State state) {
        // The centre is mapped to window coordinates, because QTest sends its mouse events to the
        // window.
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
            // The button is pressed without being released, so the pressed state holds while the
            // pixel is sampled.
            QTest::mousePress(&view_, Qt::LeftButton, {}, center);
            break;
        case State::Focused:
            // forceActiveFocus is reached through the meta-object with a Tab reason, as keyboard
            // focus would give.
            QMetaObject::invokeMethod(subject_, "forceActiveFocus",
                                      Q_ARG(Qt::FocusReason, Qt::TabFocusReason));
            break;
        case State::Disabled:
            subject_->setEnabled(false);
            break;
        case State::Selected:
            // setProperty only has an effect on components that declare selected. On any other
            // QObject it adds a dynamic property.
            subject_->setProperty("selected", true);
            break;
        }
    }

    QColor sample(qreal x, qreal y) {
        // The 20 ms wait lets the scene graph render the state change before the window is
        // grabbed.
        QTest::qWait(20);
        const QImage image = view_.grabWindow();
        // TORVO_KIT_SNAPSHOTS=dir keeps each rendering for a look.
        if (const QString dir = qEnvironmentVariable("TORVO_KIT_SNAPSHOTS"); !dir.isEmpty())
            image.save(dir + QLatin1Char('/') +
                       QString::fromLatin1(QTest::currentDataTag())
                           .replace(QRegularExpression("[^A-Za-z0-9]+"), "_") +
                       QStringLiteral(".png"));
        // The sample point is given in component coordinates and mapped to window pixels.
        return image.pixelColor(at(x, y));
    }

private:
    QQuickView view_;
    // This points into view_'s item tree, so it is valid only while this Scene lives.
    QQuickItem* subject_ = nullptr;
};

// One colour check: a component, its properties, a point, a state, and how to compute the expected
// pixel.
struct ComponentCase {
    const char* component;
    const char* properties;
    // Where the container is sampled, in the component's coordinates.
    QPointF sample;
    State state;
    // This receives the subject's theme and the page colour, because transparent containers show
    // the page under their state layer.
    std::function<QColor(KitTheme*, QColor page)> expected;
};

// The container of `role`, with the state layer of `layer` at `opacity` over it.
auto layered(const char* container, const char* layer, qreal opacity) {
    // The page argument is ignored because the container is opaque. layered("primary",
    // "onPrimary", 0.08) gives blend(primary, onPrimary, 0.08).
    return [=](KitTheme* t, QColor) { return over(role(t, container), role(t, layer), opacity); };
}
// A transparent container: the state layer over the page.
auto onPage(const char* layer, qreal opacity) {
    // With opacity 0 this yields the page itself, which is how rest states of transparent
    // components are written.
    return [=](KitTheme* t, QColor page) { return over(page, role(t, layer), opacity); };
}
auto plain(const char* name) {
    return [=](KitTheme* t, QColor) { return role(t, name); };
}

QColor cupertino(KitTheme* t, const char* name) {
    // The iOS-style palette is read the same way as role(), but from the theme's cupertino object.
    return t->cupertino()->property(name).value<QColor>();
}
auto cup(const char* name) {
    return [=](KitTheme* t, QColor) { return cupertino(t, name); };
}
// For disabled components this is onSurface at 0.12 over the page, not over a container colour.
const auto disabledContainer = onPage("onSurface", 0.12);

const std::vector<ComponentCase>& cases() {
    // The function-local static is built once on first use. Data rows store only indices into it,
    // so its order must stay fixed between calls.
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
        // Chips.
        {"Chip", "text: 'Tag'", {24, 0}, State::Rest, plain("outlineVariant")},
        {"Chip", "text: 'Tag'", {8, 16}, State::Hovered, onPage("onSurfaceVariant", 0.08)},
        {"Chip",
         "text: 'Tag'; variant: 'filter'",
         {6, 16},
         State::Selected,
         plain("secondaryContainer")},
        {"Chip",
         "text: 'Tag'; variant: 'filter'; selected: true",
         {6, 16},
         State::Hovered,
         layered("secondaryContainer", "onSecondaryContainer", 0.08)},
        {"Chip", "text: 'Tag'", {24, 0}, State::Disabled, onPage("onSurface", 0.12)},
        // Containers.
        {"Card", "width: 100; height: 60", {10, 30}, State::Rest, plain("surfaceContainerLow")},
        {"Card",
         "width: 100; height: 60; variant: 'filled'",
         {10, 30},
         State::Rest,
         plain("surfaceContainerHighest")},
        {"Card",
         "width: 100; height: 60; variant: 'outlined'",
         {50, 0},
         State::Rest,
         plain("outlineVariant")},
        {"Divider", "width: 100; height: 17", {50, 8}, State::Rest, plain("outlineVariant")},
        {"Badge", "", {3, 3}, State::Rest, plain("error")},
        {"Badge", "text: '3'", {2, 8}, State::Rest, plain("error")},
        {"LinearProgressIndicator",
         "width: 200; value: 0.5",
         {50, 2},
         State::Rest,
         plain("primary")},
        {"LinearProgressIndicator",
         "width: 200; value: 0.5",
         {150, 2},
         State::Rest,
         plain("surfaceContainerHighest")},
        {"CircularProgressIndicator", "value: 1", {24, 6}, State::Rest, plain("primary")},
        // Bars and navigation.
        {"AppBar", "width: 300; title: 'Title'", {290, 5}, State::Rest, plain("surface")},
        {"AppBar",
         "width: 300; title: 'Title'; scrolledUnder: true",
         {290, 5},
         State::Rest,
         plain("surfaceContainer")},
        {"NavigationBar",
         "width: 300; destinations: [{label: 'A'}, {label: 'B'}]",
         {50, 28},
         State::Rest,
         plain("secondaryContainer")},
        {"NavigationBar",
         "width: 300; destinations: [{label: 'A'}, {label: 'B'}]",
         {200, 28},
         State::Rest,
         plain("surfaceContainer")},
        {"NavigationRail",
         "height: 260; destinations: [{label: 'A'}, {label: 'B'}]",
         {20, 36},
         State::Rest,
         plain("secondaryContainer")},
        {"NavigationRail",
         "height: 260; destinations: [{label: 'A'}, {label: 'B'}]",
         {5, 250},
         State::Rest,
         plain("surface")},
        {"NavigationDrawer",
         "width: 300; height: 250; destinations: [{label: 'A'}]",
         {200, 40},
         State::Rest,
         plain("secondaryContainer")},
        {"NavigationDrawer",
         "width: 300; height: 250; destinations: [{label: 'A'}]",
         {250, 200},
         State::Rest,
         plain("surfaceContainerLow")},
        {"BottomAppBar", "width: 300", {5, 5}, State::Rest, plain("surfaceContainer")},
        {"SnackBar", "text: 'Saved'", {4, 24}, State::Rest, plain("inverseSurface")},
        // Text fields. An outlined field with a label has its outline 8 lower: half the
        // floating label's height.
        {"TextField", "label: 'Name'", {140, 8}, State::Rest, plain("outline")},
        {"TextField", "label: 'Name'", {140, 8}, State::Hovered, plain("onSurface")},
        {"TextField", "label: 'Name'", {140, 9}, State::Focused, plain("primary")},
        {"TextField", "label: 'Name'", {140, 8}, State::Disabled, onPage("onSurface", 0.12)},
        {"TextField",
         "label: 'Name'; errorText: 'Required'",
         {140, 8},
         State::Rest,
         plain("error")},
        {"TextField",
         "variant: 'filled'; label: 'Name'",
         {140, 20},
         State::Rest,
         plain("surfaceContainerHighest")},
        {"TextField",
         "variant: 'filled'; label: 'Name'",
         {140, 20},
         State::Hovered,
         layered("surfaceContainerHighest", "onSurface", 0.08)},
        {"TextField",
         "variant: 'filled'; label: 'Name'",
         {140, 55},
         State::Rest,
         plain("onSurfaceVariant")},
        {"TextField",
         "variant: 'filled'; label: 'Name'",
         {140, 55},
         State::Focused,
         plain("primary")},
        {"TextField",
         "variant: 'filled'; label: 'Name'",
         {140, 20},
         State::Disabled,
         onPage("onSurface", 0.04)},
        // iOS-style.
        {"CupertinoButton", "text: 'Go'; filled: true", {4, 22}, State::Rest, cup("primaryColor")},
        {"CupertinoButton",
         "text: 'Go'; filled: true",
         {4, 22},
         State::Pressed,
         [](KitTheme* t, QColor page) { return over(page, cupertino(t, "primaryColor"), 0.4); }},
        {"CupertinoButton",
         "text: 'Go'; filled: true",
         {4, 22},
         State::Disabled,
         [](KitTheme* t, QColor page) { return over(page, cupertino(t, "inactiveGray"), 0.3); }},
        {"CupertinoDialogAction",
         "text: 'OK'",
         {4, 4},
         State::Pressed,
         [](KitTheme* t, QColor page) {
             // In dark mode the pressed overlay is white, in light mode black, at 0.1 over the
             // page.
             return over(page, t->dark() ? Qt::white : Qt::black, 0.1);
         }},
        {"CupertinoTextField",
         "placeholderText: 'Name'",
         {120, 17},
         State::Rest,
         cup("fieldBackgroundColor")},
        {"CupertinoNavigationBar",
         "width: 300; title: 'Title'",
         {5, 5},
         State::Rest,
         cup("barBackgroundColor")},
        {"CupertinoActivityIndicator",
         "animating: false",
         {10, 2},
         State::Rest,
         cup("inactiveGray")},
    };
    return all;
}

} // namespace

class KitTest : public QObject {
    Q_OBJECT

private slots:
    // This runs before any window exists, as setGraphicsApi requires. The software renderer makes
    // grabWindow work without a GPU.
    void initTestCase() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

    // Each _data slot feeds the test function of the same name without the suffix.
    void componentColors_data();
    void componentColors();
    void themeInheritance();
    void decodedTheme();
    void stateLayerUnderTheStyle();
    void floatingLabelStaysInside_data();
    void floatingLabelStaysInside();
};

// Rows carry a case index rather than the std::function, which would need a metatype. Each case
// yields two rows, light and dark, so three cases give six rows.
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
    // This confirms that the page's theme reached the subject with the requested brightness.
    QCOMPARE(theme->dark(), dark);
    // The page colour is read before the state is entered, and it matches the root Rectangle's
    // colour.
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
    // A bare engine and component suffice here: theme lookup needs no window or rendering.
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
    // root owns the whole object tree, so deleting it deletes every item in it.
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    auto themeOf = [](QObject* o) {
        return qobject_cast<KitAttached*>(qmlAttachedPropertiesObject<Kit>(o))->theme();
    };
    auto* inner = root->property("inner").value<QObject*>();
    auto* outside = root->property("outside").value<QObject*>();
    auto* popupText = root->property("popupText").value<QObject*>();
    // inner sits two levels below scope but still resolves to the dark theme.
    QVERIFY(themeOf(inner)->dark());
    // The popup's content item is not an ordinary child of scope, yet it still gets scope's theme.
    QVERIFY(themeOf(popupText)->dark());
    // This is compared by pointer: an item outside the themed scope gets exactly the global theme
    // object.
    QCOMPARE(themeOf(outside), Kit::globalTheme());

    // Moving the theme: the descendants follow.
    auto* scope = qobject_cast<QQuickItem*>(inner)->parentItem()->parentItem();
    KitTheme light;
    // Replacing scope's theme must update the themes already resolved below it.
    qobject_cast<KitAttached*>(qmlAttachedPropertiesObject<Kit>(scope))->setTheme(&light);
    QCOMPARE(themeOf(inner), &light);
    QCOMPARE(themeOf(popupText), &light);
}

// A decoded theme drives the kit: its scheme, its component themes and button styles.
void KitTest::decodedTheme() {
    // The JSON is decoded with dark brightness. card_theme and visual_density are the parts
    // checked below.
    auto decoded = parseTheme(std::string_view(R"({"color_scheme_seed": "green",
        "card_theme": {"color": "#ff0000"}, "visual_density": "standard"})"),
                              Brightness::dark);
    QVERIFY(decoded.ok());
    KitTheme theme;
    // The scale is set to 0 before the theme is applied, so colours can be sampled right after
    // changes.
    theme.setAnimationScale(0);
    theme.setTheme(*decoded);
    // A visual density of "standard" decodes to 0.
    QCOMPARE(theme.density(), 0.0);
    QVERIFY(theme.dark());

    QQuickView view;
    view.setSource(QUrl(QStringLiteral("data:text/plain,") + QUrl::toPercentEncoding(R"(
import QtQuick
import Torvo.Kit
Rectangle {
    width: 300; height: 200
    Card { objectName: "card"; x: 10; y: 10; width: 80; height: 60 }
    FilledButton { objectName: "button"; x: 120; y: 20; text: "Go" }
})")));
    QVERIFY(view.rootObject());
    // The theme is attached after the items exist, so they must pick up the change rather than
    // read it at creation.
    qobject_cast<KitAttached*>(qmlAttachedPropertiesObject<Kit>(view.rootObject()))
        ->setTheme(&theme);
    auto* button = view.rootObject()->findChild<QQuickItem*>("button");
    ButtonStyleDefaults defaults;
    // This default background is the colour the rest-state check below expects at the button's
    // left side.
    defaults.background = Color(0xFF00FF00);
    auto style = parseButtonStyle(
        **decoded, std::string_view(R"({"bgcolor": {"hovered": "blue"}})"), defaults);
    // Both layers must hold: decoding succeeded and produced a style.
    QVERIFY(style.ok() && *style);
    // The view is the parent, so it deletes the style object.
    auto* styleObject = new KitButtonStyle(std::make_shared<ButtonStyle>(**style), &view);
    button->setProperty("buttonStyle", QVariant::fromValue<QObject*>(styleObject));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Each sample waits 20 ms, letting a state or theme change render before the grab.
    auto pixel = [&](QPoint p) {
        QTest::qWait(20);
        return view.grabWindow().pixelColor(p);
    };
    // The card at x 10 to 90 shows the red from card_theme.
    QVERIFY(near(pixel({20, 40}), QColor(Qt::red)));
    // The style's default fills the state map at rest; its hovered entry wins on hover.
    QVERIFY(near(pixel({128, 40}), QColor(0, 255, 0)));
    QTest::mouseMove(&view, QPoint(150, 40));
    // The expected hovered colour is the constant given here with onPrimary at 0.08 over it.
    QVERIFY(near(pixel({128, 40}),
                 KitTheme::blend(QColor(0x21, 0x96, 0xF3), theme.colors()->onPrimary, 0.08)));
    // Changing the theme's component themes redraws the card.
    auto other =
        parseTheme(std::string_view(R"({"card_theme": {"color": "#0000ff"}})"), Brightness::light);
    // A second theme, decoded with light brightness, is applied to the same object, and the card
    // must redraw blue.
    theme.setTheme(*other);
    QVERIFY(near(pixel({20, 40}), QColor(Qt::blue)));
}

// A button's owner may give state layer colours besides its style: of the states the button is
// in, the first given of hovered, pressed and focused applies, unless the style's
// "overlay_color" has a value for the states.
void KitTest::stateLayerUnderTheStyle() {
    // Distinct bits, so sets of states combine with |.
    const int hovered = 1, focused = 2, pressed = 4;
    const QColor fallback(Qt::gray);
    auto overlay = [&](const KitButtonStyle& style, int states) {
        return style.value("overlay_color", states, fallback).value<QColor>();
    };
    // The fields are in the order hovered, pressed, focused, which the priority checks below rely
    // on.
    KitStateLayer layer{QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)};
    const KitButtonStyle alone(nullptr, layer);
    // With no state set, the fallback comes back.
    QCOMPARE(overlay(alone, 0), fallback);
    QCOMPARE(overlay(alone, hovered | pressed | focused), QColor(Qt::red));
    // Without hovered, pressed wins over focused.
    QCOMPARE(overlay(alone, pressed | focused), QColor(Qt::green));
    QCOMPARE(overlay(alone, focused), QColor(Qt::blue));
    layer.hovered = QColor();
    // An invalid colour counts as not given, so hovered alone falls back instead of using the
    // layer.
    QCOMPARE(overlay(KitButtonStyle(nullptr, layer), hovered), fallback);
    // The owner's state layer only feeds overlay_color. Other keys fall back when there is no
    // style.
    QCOMPARE(alone.value("bgcolor", hovered, fallback).value<QColor>(), fallback);

    auto theme = parseTheme(std::string_view("{}"), Brightness::light);
    QVERIFY(theme.ok());
    auto decoded =
        parseButtonStyle(**theme, std::string_view(R"({"overlay_color": {"pressed": "#ffff00"}})"),
                         ButtonStyleDefaults{});
    QVERIFY(decoded.ok() && *decoded);
    const KitButtonStyle styled(std::make_shared<ButtonStyle>(**decoded), layer);
    // The style's pressed entry beats the layer's green.
    QCOMPARE(overlay(styled, pressed | focused), QColor("#ffff00"));
    // The style has no focused entry, so the layer's blue applies.
    QCOMPARE(overlay(styled, focused), QColor(Qt::blue));
}

void KitTest::floatingLabelStaysInside_data() {
    QTest::addColumn<QString>("component");
    QTest::addColumn<QString>("properties");
    // properties begins with "; " so it appends to the QML property list after text: "x".
    QTest::newRow("outlined field") << "TextField"
                                    << "";
    QTest::newRow("underlined field") << "TextField"
                                      << "; borderKind: 'underline'";
    QTest::newRow("outlined area") << "TextArea"
                                   << "";
}

// The label of a field without fill floats onto the top edge of the field's box: the box sits
// low enough in the field that the label stays whole inside the field's bounds, so a field at
// the very top of a clipping parent shows it uncut.
void KitTest::floatingLabelStaysInside() {
    QFETCH(QString, component);
    QFETCH(QString, properties);
    QQuickView view;
    // clip: true on the parent means any part of the label above the field's top would be cut off.
    view.setSource(QUrl(QStringLiteral("data:text/plain,") +
                        QUrl::toPercentEncoding(QStringLiteral(R"(
import QtQuick
import Torvo.Kit
Rectangle {
    width: 320; height: 200
    clip: true
    Kit.theme: KitTheme { animationScale: 0 }
    %1 { objectName: "subject"; width: 280; label: "Name"; text: "x" %2 }
})")
                                                    .arg(component, properties))));
    // The message is the first QML error, or empty if there is none.
    QVERIFY2(view.rootObject(),
             qPrintable(view.errors().isEmpty() ? QString() : view.errors().first().toString()));
    auto* field = view.rootObject()->findChild<QQuickItem*>("subject");
    QVERIFY(field);
    QQuickItem* label = nullptr;
    // The last visible child whose text is "Name" is taken, so hidden copies of the label are
    // skipped.
    for (auto* item : field->findChildren<QQuickItem*>())
        if (item->property("text").toString() == "Name" && item->isVisible())
            label = item;
    QVERIFY(label);
    auto* box = field->property("background").value<QQuickItem*>();
    QVERIFY(box);
    // The label's rectangle is mapped into field coordinates, so top >= 0 means it starts inside
    // the field.
    const QRectF labelRect = label->mapRectToItem(field, QRectF(QPointF(), label->size()));
    QVERIFY(labelRect.height() > 0);
    QVERIFY2(labelRect.top() >= 0, qPrintable(QString::number(labelRect.top())));
    // It rides on the box's top edge.
    QVERIFY(std::abs(labelRect.center().y() - box->y()) <= 1);
    // The box must also end inside the field, so lowering it does not push it past the bottom.
    QVERIFY(box->y() + box->height() <= field->height());
}

QTEST_MAIN(KitTest)
#include "KitTest.moc"
