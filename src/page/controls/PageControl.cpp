/*
 * Drives the root "page" control. decode reads the page's attributes into PageSettings, then loads
 * the theme, fonts and locale, each only when its attribute text changed, and finally rebuilds the
 * navigator. The PageController is created after the build and after the item has a window, and
 * state-field changes then reach it through onFieldsChanged. setNavigator installs the view
 * factory and pop handler. buildNavigator turns the routes in the app state into navigator pages
 * and overlay ids, and skips the work when the routes equal the last ones built.
 */
#include "PageControl.h"

#include "KitTheme.h"
#include "PageTypes.h"
#include "app/TorvoApp.h"
#include "app/TorvoAppServices.h"
#include "decode/Attributes.h"
#include "decode/UserFonts.h"
#include "factory/ControlItem.h"
#include "factory/ControlRegistry.h"
#include "factory/ControlSource.h"
#include "page/PageController.h"
#include "page/PageLocale.h"
#include "page/routing/Navigator.h"
#include "protocol/Debug.h"
#include "services/ClientStorage.h"
#include "services/PageServices.h"
#include "services/UrlLauncher.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>
#include <array>

namespace torvo {

TORVO_REGISTER_CONTROL(PageControl, "qrc:/torvo/page/PageControl.qml", "page")

namespace {

// Case-insensitive: "Dark" gives dark. A missing or unknown value gives nullopt, so the caller
// falls back to the surrounding context's mode.
std::optional<ThemeMode> themeModeOf(const std::optional<std::string>& text) {
    if (!text)
        return std::nullopt;
    const std::string t = toLower(*text);
    if (t == "system")
        return ThemeMode::system;
    if (t == "light")
        return ThemeMode::light;
    if (t == "dark")
        return ThemeMode::dark;
    return std::nullopt;
}

} // namespace

// Only the six listed names are accepted, lowercased ("MacOS" becomes "macos"). A null page, a
// missing attribute or an unknown name gives "linux".
std::string pagePlatform(const Control* page) {
    static constexpr std::array<const char*, 6> kPlatforms = {"android", "fuchsia", "ios",
                                                              "linux",   "macos",   "windows"};
    if (page) {
        if (auto text = page->attrString("platform")) {
            const std::string t = toLower(*text);
            for (const char* p : kPlatforms)
                if (t == p)
                    return t;
        }
    }
    return "linux";
}

// An unset adaptive flag counts as false, so only an explicitly adaptive page on ios or macos
// renders iOS-style.
bool rendersCupertino(std::optional<bool> adaptive, const Control* page) {
    if (!adaptive.value_or(false))
        return false;
    const std::string platform = pagePlatform(page);
    return platform == "ios" || platform == "macos";
}

// The page's own "thememode" wins over contextMode. brightness is not set here; decode fills it
// from the display state afterwards.
PageSettings PageSettings::read(const Control& page, std::optional<ThemeMode> contextMode) {
    PageSettings s;
    s.platform = pagePlatform(&page);
    s.adaptive = page.isAdaptive();
    s.design = s.adaptive.value_or(false) && s.applePlatform() ? PageDesign::cupertino
                                                               : PageDesign::material;
    s.themeMode = themeModeOf(page.attrString("thememode"));
    if (!s.themeMode)
        s.themeMode = contextMode;
    s.rtl = page.attrBool("rtl", false);
    return s;
}

bool PageSettings::applePlatform() const {
    return platform == "ios" || platform == "macos";
}

// An explicit light or dark mode wins. "system" or no mode falls back to the display brightness.
Brightness PageSettings::themeBrightness() const {
    if (themeMode == ThemeMode::light)
        return Brightness::light;
    if (themeMode == ThemeMode::dark)
        return Brightness::dark;
    return brightness;
}

Result<std::shared_ptr<const Theme>> pageTheme(const Control& page, Brightness brightness) {
    auto text = [&page](const char* name) -> AttrText {
        auto it = page.attrs.find(name);
        return it == page.attrs.end() ? AttrText() : AttrText(it->second);
    };
    // The dark theme is used only when the brightness is dark and "darktheme" is present.
    // Otherwise "theme" is parsed with the given brightness, dark included.
    if (brightness == Brightness::dark && text("darktheme"))
        return parseTheme(text("darktheme"), Brightness::dark);
    return parseTheme(text("theme"), brightness);
}

PageControl::PageControl() : m_theme(new KitTheme(this)) {
    registerPageTypes();
}

PageControl::~PageControl() {
    // Effects are cleared only when this page installed them in ensureController, because they
    // point into objects this control owns.
    if (TorvoAppServices* app = appServices(); app && m_pageServices)
        app->server().setEffects(nullptr, nullptr);
    if (FactoryServices* s = services()) {
        // A zero handle means that watch was never registered.
        for (std::uint64_t h : {m_pageWatch, m_fieldsWatch, m_offstageWatch})
            if (h)
                s->source().unwatch(h);
    }
}

TorvoAppServices* PageControl::appServices() const {
    return dynamic_cast<TorvoAppServices*>(services());
}

PageControl* PageControl::of(const QQuickItem* item) {
    // Walks up the item tree to the nearest ControlItem whose control object is a page. Returns
    // nullptr when no ancestor has one.
    for (const QQuickItem* it = item; it; it = it->parentItem()) {
        if (auto* ci = qobject_cast<const ControlItem*>(it))
            if (auto* page = qobject_cast<PageControl*>(ci->controlObject()))
                return page;
    }
    return nullptr;
}

ControlItem* PageControl::viewItem(const QString& key) const {
    return m_navigator ? qobject_cast<ControlItem*>(m_navigator->pageItem(key)) : nullptr;
}

std::optional<QString> PageControl::decode() {
    const Control& page = control();
    FactoryServices* s = services();
    // The page watch is registered once; a zero handle means not yet registered.
    if (s && !m_fieldsWatch) {
        m_fieldsWatch = s->source().watchPage([this] { onFieldsChanged(); });
    }

    std::optional<ThemeMode> contextMode;
    TorvoApp* app = nullptr;
    // The nearest enclosing TorvoApp supplies, through its parent's context, the theme mode used
    // when the page sets none.
    for (QQuickItem* it = item(); it; it = it->parentItem())
        if ((app = qobject_cast<TorvoApp*>(it)))
            break;
    if (app) {
        if (TorvoAppContext* outer = TorvoAppContext::of(app->parentItem()))
            contextMode = outer->themeMode();
    }
    PageSettings settings = PageSettings::read(page, contextMode);
    settings.brightness = s ? s->source().state().displayBrightness : Brightness::light;
    m_settings = settings;
    // The resolved mode is written back into the app's context.
    if (app)
        app->context()->setThemeMode(m_settings.themeMode);
    m_title = QString::fromStdString(page.attrString("title", ""));

    // A theme error ends the build before fonts and locale are read.
    if (auto error = updateTheme())
        return error;

    // Fonts, loaded once per family and source.
    const std::string fonts = page.attrString("fonts", "");
    if (fonts != m_fontsText) {
        debugPrint("Page fonts build: " + page.id);
        Result<FontSources> sources = parseFonts(page);
        if (auto error = firstError(sources))
            return error;
        // Taken once decoded: a value that failed fails again on the next build.
        m_fontsText = fonts;
        if (s) {
            const AppState& state = s->source().state();
            UserFonts::instance().loadFonts(
                *sources, PageLocation{state.pageUri.value_or(""), state.assetsDir});
        }
    }

    // Locales: the resolved locale becomes the application's default (formats, Qt.locale()).
    const std::optional<std::string> localeText = page.attrString("localeconfiguration");
    // A nullopt m_localeText marks the first build. After that, an absent attribute compares as
    // its own value, so parsing reruns only on a change.
    if (!m_localeText || localeText != *m_localeText) {
        Result<std::optional<LocaleConfiguration>> config = parseLocaleConfiguration(page);
        if (auto error = firstError(config))
            return error;
        m_localeText = localeText;
        const QLocale locale = resolvePageLocale(*config, QLocale::system());
        // The default locale and the engine's UI language are set on the first successful build,
        // and afterwards only when the resolved locale differs.
        if (locale != m_locale || !m_localeApplied) {
            m_locale = locale;
            m_localeApplied = true;
            debugPrint("Page locale: " + locale.bcp47Name().toStdString());
            QLocale::setDefault(locale);
            if (QQmlEngine* engine = s ? s->engine() : nullptr)
                engine->setUiLanguage(locale.bcp47Name());
        }
    }
    m_showSemanticsDebugger = page.attrBool("showsemanticsdebugger", false);

    // The controller may dispatch (a new route): never from inside a build.
    if (!m_controllerQueued) {
        // The flag merges several builds in one event-loop pass into a single queued call. Each
        // call passes stateChanged false, where the window path and field changes pass true.
        m_controllerQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_controllerQueued = false;
            ensureController();
            if (m_controller)
                m_controller->stateChanged(false);
        });
    }
    // Runs on every build; buildNavigator itself returns early when the routes are unchanged.
    buildNavigator();
    emit pageChanged();
    return std::nullopt;
}

std::optional<QString> PageControl::updateTheme() {
    const Control& page = control();
    const Brightness brightness = m_settings.themeBrightness();
    const std::string theme = page.attrString("theme", "");
    const std::string dark = page.attrString("darktheme", "");
    // The cached texts and brightness are updated only after a successful parse, so a failing
    // theme is parsed again on the next call.
    if (m_themeBrightness == brightness && theme == m_themeText && dark == m_darkThemeText)
        return std::nullopt;
    Result<std::shared_ptr<const Theme>> decoded = pageTheme(page, brightness);
    if (auto error = firstError(decoded))
        return error;
    m_themeBrightness = brightness;
    m_themeText = theme;
    m_darkThemeText = dark;
    m_theme->setTheme(*decoded);
    return std::nullopt;
}

void PageControl::ensureController() {
    // Returns when a controller already exists or the control has no item yet.
    if (m_controller || !item())
        return;
    QQuickWindow* window = item()->window();
    TorvoAppServices* app = appServices();
    if (!window) {
        // Started once the element is in a window.
        if (!m_waitingForWindow) {
            // The flag stays set, so the windowChanged connection is made at most once.
            m_waitingForWindow = true;
            connect(item(), &QQuickItem::windowChanged, this, [this](QQuickWindow* w) {
                if (w && !m_controller) {
                    ensureController();
                    if (m_controller)
                        m_controller->stateChanged(true);
                }
            });
        }
        return;
    }
    PageStoreAccess access;
    FactoryServices* s = services();
    access.state = [s]() -> const AppState& { return s->source().state(); };
    if (app) {
        access.dispatch = [app](Action a) { app->dispatch(std::move(a)); };
    } else {
        // Without app services, actions are dropped.
        access.dispatch = [](Action) {};
    }
    m_controller = std::make_unique<PageController>(access, app ? &app->server() : nullptr, window);
    if (app) {
        // Page-level methods: the page services and the window.
        const QString package = QCoreApplication::applicationName().isEmpty()
                                    ? QStringLiteral("torvo")
                                    : QCoreApplication::applicationName();
        m_storage = std::make_unique<ClientStorage>(ClientStorage::defaultFilePath(package));
        m_launcher = std::make_unique<UrlLauncher>();
        m_pageServices = std::make_unique<PageServices>(m_storage.get(), m_launcher.get(),
                                                        &m_controller->windowManager());
        // These effects point at objects owned here and are cleared again in the destructor.
        app->server().setEffects(&m_controller->windowService(), m_pageServices.get());
    }
    // The platform's first route "/" starts the registration.
    m_controller->start();
}

void PageControl::onFieldsChanged() {
    if (m_controller)
        m_controller->stateChanged(true);
    // A display brightness change re-runs updateTheme; its error result is not used here.
    const Brightness brightness = services()->source().state().displayBrightness;
    if (brightness != m_settings.brightness) {
        m_settings.brightness = brightness;
        updateTheme();
    }
    buildNavigator();
}

void PageControl::setNavigator(QQuickItem* navigator) {
    // An item that is not a Navigator leaves m_navigator null, and no factory or pop handler is
    // installed.
    m_navigator = qobject_cast<Navigator*>(navigator);
    if (!m_navigator)
        return;
    m_navigator->setPageFactory(
        [this](const NavigatorPage& page, QQuickItem* parent) -> QQuickItem* {
            FactoryServices* s = services();
            if (!s)
                return nullptr;
            // Each view is created from its viewId with this page as the parent control, passing
            // the page's adaptive setting and rtl flag.
            return createControl(*s, controlPtr(), page.viewId, false, adaptiveSetting(), parent,
                                 m_settings.rtl);
        });
    m_navigator->setPopHandler([this](const QString& key) {
        if (m_controller)
            m_controller->popRoute(key);
    });
    // The views are made once the page's own view is complete.
    QTimer::singleShot(0, this, [this] {
        // Clearing the cached routes forces the next build past the equality check, so the new
        // navigator receives its pages.
        m_routes.reset();
        buildNavigator();
    });
}

void PageControl::buildNavigator() {
    FactoryServices* s = services();
    if (!s)
        return;
    const AppState& state = s->source().state();
    RoutesViewModel routes = RoutesViewModel::fromState(state);

    // Overlays: the children of the first "offstage" child; watch it for its children.
    std::string offstage;
    // Only the first child of type "offstage" counts. When it changes, the old watch is dropped
    // and the new one rebuilds the navigator when its children change.
    if (routes.page) {
        for (const std::string& id : routes.page->childIds)
            if (ControlPtr c = state.controls.get(id); c && c->type == "offstage") {
                offstage = id;
                break;
            }
    }
    if (offstage != m_offstageId) {
        if (m_offstageWatch)
            s->source().unwatch(m_offstageWatch);
        m_offstageWatch = 0;
        m_offstageId = offstage;
        if (!offstage.empty())
            m_offstageWatch = s->source().watch(offstage, [this] { buildNavigator(); });
    }

    if (m_routes && *m_routes == routes)
        return;
    debugPrint("_buildNavigator build");
    m_routes = routes;
    QStringList overlays;
    for (const ControlPtr& c : routes.offstageControls)
        overlays << QString::fromStdString(c->id);
    const TorvoAppServices* app = appServices();
    const bool hide = app && app->settings().hideLoadingPage.value_or(false);
    // The loading view shows while loading or on an error, unless the app settings hide the
    // loading page.
    const bool showLoading = !hide && (routes.isLoading || !routes.error.empty());
    // Computed before the fields below are overwritten. pageChanged fires only when the overlays,
    // the loading state or the error changed.
    const bool changed = overlays != m_overlayIds || showLoading != m_showLoading ||
                         routes.isLoading != m_loading ||
                         QString::fromStdString(routes.error) != m_error;
    m_overlayIds = overlays;
    m_showLoading = showLoading;
    m_loading = routes.isLoading;
    m_error = QString::fromStdString(routes.error);

    if (m_navigator) {
        // m_routesKey is passed to navigatorPages together with the views.
        std::vector<NavigatorPage> pages = navigatorPages(routes.views, m_routesKey);
        m_navigator->setPages(pages);
        // The views hear of the page's settings through their inherited values.
        const ControlItem::Inherited inherited{controlPtr(), false, adaptiveSetting(),
                                               m_settings.rtl};
        // Inherited values reach only view items that already exist for the keys just set.
        for (const NavigatorPage& p : pages)
            if (auto* view = qobject_cast<ControlItem*>(m_navigator->pageItem(p.key)))
                view->setInherited(inherited);
    }
    if (changed)
        emit pageChanged();
}

} // namespace torvo
