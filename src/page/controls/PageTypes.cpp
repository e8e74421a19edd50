/*
 * Holds helpers shared by the page's controls. It registers the page's QML types once, turns
 * insets into the map the views read, and finds a name's index case-insensitively. It also gets
 * the color scheme of the page an item belongs to, through PageControl::of and that page's kit
 * theme.
 */
#include "PageTypes.h"

#include "KitTheme.h"
#include "NotchedBar.h"
#include "PageControl.h"
#include "RailBox.h"
#include "ScaffoldBox.h"
#include "SemanticsDebugger.h"
#include "factory/ControlItem.h"
#include "page/routing/Navigator.h"

#include <QQmlEngine>
#include <QQmlExtensionPlugin>

// The page draws with the component kit: programs that link the page get its QML module.
Q_IMPORT_QML_PLUGIN(Torvo_KitPlugin)

namespace torvo {

void registerPageTypes() {
    // The static flag makes every later call return at once, so the factory types and the
    // "Torvo.Page" types are registered only once in the process.
    static bool done = false;
    if (done)
        return;
    done = true;
    registerFactoryTypes();
    qmlRegisterType<Navigator>("Torvo.Page", 1, 0, "Navigator");
    qmlRegisterType<ScaffoldBox>("Torvo.Page", 1, 0, "ScaffoldBox");
    qmlRegisterType<RailBox>("Torvo.Page", 1, 0, "RailBox");
    qmlRegisterType<NotchedBar>("Torvo.Page", 1, 0, "NotchedBar");
    qmlRegisterType<SemanticsDebugger>("Torvo.Page", 1, 0, "SemanticsDebugger");
}

QVariantMap marginsMap(const QMarginsF& m) {
    return {{QStringLiteral("left"), m.left()},
            {QStringLiteral("top"), m.top()},
            {QStringLiteral("right"), m.right()},
            {QStringLiteral("bottom"), m.bottom()}};
}

int pageEnumIndex(const std::optional<std::string>& text, std::initializer_list<const char*> names,
                  int fallback) {
    if (!text)
        return fallback;
    const std::string t = toLower(*text);
    // The index is the name's position in `names`. For example, names {"start", "end", "center"}
    // and text "CENTER" give 2, and an unknown text gives `fallback`.
    int i = 0;
    for (const char* name : names) {
        if (toLower(name) == t)
            return i;
        ++i;
    }
    return fallback;
}

const ColorScheme* pageColorScheme(const QQuickItem* item) {
    PageControl* page = PageControl::of(item);
    return page && page->kitTheme() ? page->kitTheme()->theme() : nullptr;
}

} // namespace torvo
