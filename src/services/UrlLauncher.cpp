/*
 * Opens URLs through a replaceable opener and answers whether a URL can be opened. It does so by
 * checking that a local file exists, or by searching desktop application files for a handler of
 * the URL's scheme. The constructor fills in the opener and the configuration and data directories
 * when none are given. hasSchemeHandler walks those directories using two file readers: one for
 * ini-like association lists and one for the MimeType lines of .desktop files. Nothing is cached,
 * so every canLaunch call reads the files again.
 */
#include "UrlLauncher.h"

#include "window/WindowLog.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

namespace torvo {
namespace {

// Splits a colon-separated environment variable and drops empty entries. When the variable is
// unset or yields nothing, the fallback is the only entry; for example, an unset XDG_CONFIG_HOME
// gives just <home>/.config.
QStringList envDirs(const char* name, const QString& fallback) {
    QStringList dirs;
    const QString value = qEnvironmentVariable(name);
    for (const QString& d : value.split(':', Qt::SkipEmptyParts))
        dirs << d;
    if (dirs.isEmpty())
        dirs << fallback;
    return dirs;
}

// True when a line "<mime>=<list>" of the given sections of an ini-like file names a handler.
bool listsHandler(const QString& path, const QString& mime, const QStringList& sections) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    QString section;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // A header "[Default Applications]" becomes the section "Default Applications". Lines
        // before any header fall under "" and are skipped.
        if (line.startsWith('[')) {
            section = line.mid(1, line.size() - 2);
            continue;
        }
        if (!sections.contains(section))
            continue;
        // The key must be non-empty and equal mime after trimming, and the value must hold at
        // least one entry. "x-scheme-handler/mailto=mail.desktop;" counts, while
        // "x-scheme-handler/mailto=;" does not.
        const int eq = line.indexOf('=');
        if (eq > 0 && line.left(eq).trimmed() == mime &&
            !line.mid(eq + 1).split(';', Qt::SkipEmptyParts).isEmpty())
            return true;
    }
    return false;
}

bool desktopFilesHandle(const QString& dir, const QString& mime) {
    QDir apps(dir);
    const QStringList files = apps.entryList({"*.desktop"}, QDir::Files);
    for (const QString& f : files) {
        QFile file(apps.filePath(f));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QString line = in.readLine().trimmed();
            // 9 is the length of "MimeType=". The line
            // "MimeType=text/html;x-scheme-handler/https;" matches "x-scheme-handler/https".
            // Unreadable files were skipped above rather than ending the search.
            if (line.startsWith("MimeType=") && line.mid(9).split(';').contains(mime))
                return true;
        }
    }
    return false;
}

} // namespace

UrlLauncher::UrlLauncher(Opener opener, QStringList configDirs, QStringList dataDirs)
    : m_opener(std::move(opener)), m_configDirs(std::move(configDirs)),
      m_dataDirs(std::move(dataDirs)) {
    if (!m_opener)
        m_opener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    // Empty lists are replaced, not only omitted ones. The user's own directory is added before
    // the system ones, so it is searched first.
    if (m_configDirs.isEmpty()) {
        m_configDirs << envDirs("XDG_CONFIG_HOME", QDir::homePath() + "/.config")
                     << envDirs("XDG_CONFIG_DIRS", "/etc/xdg");
    }
    if (m_dataDirs.isEmpty()) {
        m_dataDirs << envDirs("XDG_DATA_HOME", QDir::homePath() + "/.local/share")
                   << envDirs("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
    }
}

bool UrlLauncher::launch(const QString& url, const QString& windowName, bool popup) {
    if (popup) {
        windowLog("launchUrl: pop-up windows exist only in a browser; not opened: " + url);
        // A pop-up request returns true so that the caller does not log it as a failure; it is
        // only logged here.
        return true;
    }
    const QUrl parsed(url, QUrl::StrictMode);
    // A URL without a scheme, such as "example.com", is rejected before the opener is called.
    if (!parsed.isValid() || parsed.scheme().isEmpty()) {
        windowLog("launchUrl: not a valid URL: " + url);
        return false;
    }
    windowLog(
        QString("launchUrl(%1, %2)").arg(url, windowName == "_blank" ? "external" : "default"));
    // The result is whatever the opener returns; the window name only changes the log text above.
    return m_opener(parsed);
}

bool UrlLauncher::canLaunch(const QString& url) const {
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.scheme().isEmpty())
        return false;
    if (parsed.isLocalFile())
        return QFileInfo::exists(parsed.toLocalFile());
    return hasSchemeHandler(parsed.scheme().toLower());
}

bool UrlLauncher::hasSchemeHandler(const QString& scheme) const {
    static const QRegularExpression valid("^[a-z][a-z0-9+.-]*$");
    // Only well-formed scheme names are looked up, since the scheme becomes part of the key
    // matched in the files.
    if (!valid.match(scheme).hasMatch())
        return false;
    const QString mime = "x-scheme-handler/" + scheme;
    const QStringList sections{"Default Applications", "Added Associations", "MIME Cache"};
    // The search order is mimeapps.list in each config dir, then mimeapps.list, mimeinfo.cache and
    // the .desktop files of each data dir. The first match ends the search.
    for (const QString& dir : m_configDirs)
        if (listsHandler(dir + "/mimeapps.list", mime, sections))
            return true;
    for (const QString& dir : m_dataDirs) {
        const QString apps = dir + "/applications";
        if (listsHandler(apps + "/mimeapps.list", mime, sections) ||
            listsHandler(apps + "/mimeinfo.cache", mime, sections) ||
            desktopFilesHandle(apps, mime))
            return true;
    }
    return false;
}

} // namespace torvo
