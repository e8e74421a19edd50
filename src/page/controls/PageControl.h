#pragma once

#include "KitTheme.h"
#include "app/TorvoAppContext.h"
#include "factory/ControlObject.h"
#include "page/routing/Navigator.h"
#include "page/routing/RoutesViewModel.h"
#include "theme/Theme.h"

#include <QLocale>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <optional>

class QQuickWindow;

namespace torvo {

class KitTheme;
class Navigator;
class PageController;
class PageServices;
class ClientStorage;
class UrlLauncher;
class TorvoAppServices;
class ControlItem;

// The two designs of a page: Material, or iOS-style (adaptive on iOS and macOS).
enum class PageDesign { material, cupertino };

// What the page decides from its attributes, shared with its views and the chrome controls.
struct PageSettings {
    std::string platform = "linux";
    std::optional<bool> adaptive;
    PageDesign design = PageDesign::material;
    std::optional<ThemeMode> themeMode;
    Brightness brightness = Brightness::light;
    bool rtl = false;

    // The page settings of the page record (platform, adaptive, design, theme mode); the theme
    // mode falls back to `contextMode` (the enclosing app's).
    static PageSettings read(const Control& page, std::optional<ThemeMode> contextMode);
    // The brightness a theme is decoded for under this theme mode and platform brightness.
    Brightness themeBrightness() const;
    // iOS or macOS.
    bool applePlatform() const;
};

// The effective platform name of the page control ("linux" for the real host when the page
// names none); case-insensitive among android, fuchsia, ios, linux, macos, windows.
std::string pagePlatform(const Control* page);
// Whether a control with adaptive setting `adaptive` renders in iOS style on this page.
bool rendersCupertino(std::optional<bool> adaptive, const Control* page);

// The theme of the page for `brightness`: "theme" for light, "darkTheme" (else "theme") for dark.
Result<std::shared_ptr<const Theme>> pageTheme(const Control& page, Brightness brightness);

// "page": the application element. It owns the page controller (route, window update,
// keyboard, lifecycle, media), the navigator with one page per visible view, the overlay
// layer (the children of "offstage") and the loading veil, and the theme the kit draws with.
class PageControl : public ControlObject {
    Q_OBJECT
    Q_PROPERTY(torvo::KitTheme* kitTheme READ kitTheme CONSTANT)
    Q_PROPERTY(QStringList overlayIds READ overlayIds NOTIFY pageChanged)
    Q_PROPERTY(bool showLoading READ showLoading NOTIFY pageChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY pageChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY pageChanged)
    Q_PROPERTY(bool cupertino READ cupertino NOTIFY pageChanged)
    Q_PROPERTY(QString title READ title NOTIFY pageChanged)
    // The locale resolved from "localeConfiguration" (also the application's default locale).
    Q_PROPERTY(QLocale locale READ locale NOTIFY pageChanged)
    Q_PROPERTY(bool showSemanticsDebugger READ showSemanticsDebugger NOTIFY pageChanged)
public:
    PageControl();
    ~PageControl() override;

    KitTheme* kitTheme() const { return m_theme; }
    QStringList overlayIds() const { return m_overlayIds; }
    bool showLoading() const { return m_showLoading; }
    bool loading() const { return m_loading; }
    QString errorText() const { return m_error; }
    bool cupertino() const { return m_settings.design == PageDesign::cupertino; }
    QString title() const { return m_title; }
    QLocale locale() const { return m_locale; }
    bool showSemanticsDebugger() const { return m_showSemanticsDebugger; }
    const PageSettings& settings() const { return m_settings; }
    // The page is sized by its window; its "width" and "height" report the page size.
    bool usesBaseWrappers() const override { return true; }

    // The view puts its navigator here.
    Q_INVOKABLE void setNavigator(QQuickItem* navigator);
    Navigator* navigator() const { return m_navigator; }
    PageController* controller() const { return m_controller.get(); }
    // The element of a view, null when it is not on the navigator.
    ControlItem* viewItem(const QString& key) const;

    // The page control of the app that `item` belongs to; null when none.
    static PageControl* of(const QQuickItem* item);

signals:
    void pageChanged();

protected:
    std::optional<QString> decode() override;

private:
    void ensureController();
    void onFieldsChanged();
    void buildNavigator();
    std::optional<QString> updateTheme();
    TorvoAppServices* appServices() const;

    KitTheme* m_theme;
    PageSettings m_settings;
    QStringList m_overlayIds;
    bool m_showLoading = false;
    bool m_loading = false;
    QString m_error;
    QString m_title;
    QLocale m_locale;
    std::optional<std::optional<std::string>> m_localeText;
    bool m_localeApplied = false;
    bool m_showSemanticsDebugger = false;
    QPointer<Navigator> m_navigator;
    std::unique_ptr<PageController> m_controller;
    std::unique_ptr<ClientStorage> m_storage;
    std::unique_ptr<UrlLauncher> m_launcher;
    std::unique_ptr<PageServices> m_pageServices;
    std::optional<RoutesViewModel> m_routes;
    std::optional<QString> m_routesKey;
    std::uint64_t m_pageWatch = 0;
    std::uint64_t m_fieldsWatch = 0;
    std::uint64_t m_offstageWatch = 0;
    std::string m_offstageId;
    std::string m_fontsText;
    std::string m_themeText, m_darkThemeText;
    std::optional<Brightness> m_themeBrightness;
    bool m_waitingForWindow = false;
    bool m_controllerQueued = false;
};

} // namespace torvo
