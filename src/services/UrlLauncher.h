#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace torvo {

// Opens URLs with the desktop's handlers (QDesktopServices) and tells whether one exists.
class UrlLauncher {
public:
    using Opener = std::function<bool(const QUrl&)>;

    // The opener defaults to QDesktopServices::openUrl; the directories default to the XDG
    // configuration and data directories searched for scheme handlers.
    explicit UrlLauncher(Opener opener = {}, QStringList configDirs = {},
                         QStringList dataDirs = {});

    // Opens url unless popup is set (pop-up windows exist only in a browser). The window name
    // only chooses between an external application ("_blank") and the default way, which on the
    // desktop are the same. Returns false when the URL is invalid or could not be opened.
    bool launch(const QString& url, const QString& windowName, bool popup);

    // Whether an application handles the URL: a file that exists, or a scheme for which the
    // desktop's application database (mimeapps.list, mimeinfo.cache, .desktop files) names an
    // x-scheme-handler/<scheme>.
    bool canLaunch(const QString& url) const;

private:
    bool hasSchemeHandler(const QString& scheme) const;

    Opener m_opener;
    QStringList m_configDirs;
    QStringList m_dataDirs;
};

} // namespace torvo
