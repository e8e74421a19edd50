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
    const KitTheme* before = kitTheme();
    QObject::disconnect(m_watch);
    m_kitTheme = theme;
    if (theme) {
        m_watch = connect(theme, &KitTheme::changed, this, &ThemedControl::themeChanged);
    }
    emit kitThemeChanged();
    // The global theme named explicitly changes nothing that was decoded.
    if (kitTheme() != before || !m_theme) {
        themeChanged();
    }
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
    // Shared with the kit, which tells us before it replaces it.
    m_theme = kitTheme()->decodedTheme();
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
