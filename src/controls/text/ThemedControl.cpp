#include "ThemedControl.h"

#include "Kit.h"
#include "KitTheme.h"
#include "services/UrlLauncher.h"

#include <QUrl>

namespace torvo {

ThemedControl::ThemedControl() = default;
ThemedControl::~ThemedControl() = default;

KitTheme* ThemedControl::kitTheme() const {
    return m_kitTheme ? m_kitTheme.data() : Kit::globalTheme();
}

void ThemedControl::setKitTheme(KitTheme* theme) {
    if (theme == m_kitTheme) {
        return;
    }
    QObject::disconnect(m_watch);
    m_kitTheme = theme;
    if (theme) {
        m_watch = connect(theme, &KitTheme::changed, this, &ThemedControl::themeChanged);
    }
    emit kitThemeChanged();
    themeChanged();
}

void ThemedControl::themeChanged() {
    m_theme.reset();
    if (controlPtr()) {
        // Decoding errors do not depend on the theme: the first decoding reported them.
        update(ControlRecords{controlPtr(), children()});
    }
}

const Theme& ThemedControl::theme() const {
    if (m_theme) {
        return *m_theme;
    }
    const KitTheme* kit = kitTheme();
    if (const Theme* own = kit->theme()) {
        // Borrowed: the kit keeps it, and tells us before it replaces it.
        m_theme = std::shared_ptr<const Theme>(std::shared_ptr<const Theme>(), own);
    } else {
        auto t = std::make_shared<Theme>(
            defaultTheme(kit->dark() ? Brightness::dark : Brightness::light));
        t->scheme = kit->scheme();
        m_theme = std::move(t);
    }
    return *m_theme;
}

namespace {
LinkOpener& linkOpener() {
    static LinkOpener opener;
    return opener;
}
} // namespace

void setLinkOpener(LinkOpener opener) {
    linkOpener() = std::move(opener);
}

void openLink(const QString& url, const QString& target) {
    if (linkOpener()) {
        linkOpener()(url, target);
        return;
    }
    UrlLauncher().launch(url, target, false);
}

} // namespace torvo
