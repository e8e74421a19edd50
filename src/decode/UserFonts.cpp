/*
 * Loads fonts that a page names into the application font database, from a local file or from an
 * HTTP GET, once per (family, source) pair. Each load first claims its key in entries_, so a
 * repeated request returns at once, even while the first request is still downloading. The bytes
 * then pass to install, which registers them and emits fontLoaded. Any failure goes to reject,
 * which records the reason, prints it and emits fontFailed. A file load ends before the call
 * returns; a URL load ends later, in the reply's finished slot, and its entry stays in loading
 * until then.
 */
#include "decode/UserFonts.h"

#include "protocol/Debug.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace torvo {

UserFonts& UserFonts::instance() {
    static UserFonts* fonts = new UserFonts; // lives for the whole process
    return *fonts;
}

// The manager is a child of the registry, so Qt deletes it along with the registry.
UserFonts::UserFonts() : network_(new QNetworkAccessManager(this)) {}

bool UserFonts::claim(const Key& key) {
    if (entries_.contains(key))
        return false;
    // The entry is inserted in the loading state before any I/O starts, which is what makes a
    // second claim of the same pair fail.
    entries_.insert(key, Entry{});
    return true;
}

void UserFonts::install(const Key& key, const QByteArray& bytes) {
    int id = QFontDatabase::addApplicationFontFromData(bytes);
    // A negative id means the bytes are not a font Qt can load; the empty family list then sends
    // the pair to reject.
    QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        reject(key, "Failed to load font " + key.second + ": not a font");
        return;
    }
    // The page names the family; the file may call it otherwise. Text asking for the page's
    // name finds the file's family through a substitution.
    const QString& family = key.first;
    // For example, if the page says "Brand" and the file registers "Brand Sans", then "Brand" is
    // substituted by "Brand Sans".
    if (!families.contains(family))
        QFont::insertSubstitutions(family, families);
    // The key was claimed before loading began, so this updates the existing entry.
    entries_[key].state = State::loaded;
    emit fontLoaded(family);
}

void UserFonts::reject(const Key& key, const QString& reason) {
    // The entry already exists from claim, so operator[] updates it.
    Entry& entry = entries_[key];
    entry.state = State::failed;
    entry.failure = reason;
    debugPrint(reason.toStdString());
    emit fontFailed(key.first, reason);
}

void UserFonts::loadFontFromFile(const QString& family, const QString& path) {
    debugPrint("Load font from file: " + path.toStdString());
    Key key{family, path};
    if (!claim(key))
        return;
    QFileInfo info(path);
    // The size is checked before the file is opened, so an oversized file is never read.
    if (!info.isFile() || info.size() > maxFontBytes) {
        reject(key, "Failed to load font " + path + ": not a regular file of at most " +
                        QString::number(maxFontBytes) + " bytes");
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reject(key, "Failed to load font " + path + ": " + file.errorString());
        return;
    }
    // Reading one byte past the limit and keeping at most maxFontBytes bounds the read even if the
    // file grew after the size check; such a file is cut short, not rejected.
    install(key, file.read(maxFontBytes + 1).left(maxFontBytes));
}

void UserFonts::loadFontFromUrl(const QString& family, const QString& url) {
    debugPrint("Load font from URL: " + url.toStdString());
    Key key{family, url};
    if (!claim(key))
        return;
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(downloadTimeoutMs);
    QNetworkReply* reply = network_->get(request);
    // Stops as soon as the bytes received, or the size the server announced, passes the limit; the
    // aborted reply then finishes with an error and is rejected below.
    auto tooBig = [reply](qint64 received, qint64 total) {
        if (received > maxFontBytes || total > maxFontBytes)
            reply->abort();
    };
    // Using the reply as context drops this connection when the reply is deleted.
    connect(reply, &QNetworkReply::downloadProgress, reply, tooBig);
    connect(reply, &QNetworkReply::finished, this, [this, key, reply, url] {
        // Deletion is deferred until control returns to the event loop, so the reply can still be
        // read below.
        reply->deleteLater();
        // A reply without an HTTP status yields 0 here, which fails the check below just as any
        // status other than 200 does.
        int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status != 200) {
            reject(key, "Failed to load font " + url);
            return;
        }
        install(key, reply->readAll());
    });
}

void UserFonts::loadFonts(const FontSources& fonts, const PageLocation& page) {
    // Each entry is resolved against the page's URI and assets directory. A failure is reported
    // through signals and does not stop the loop.
    for (const auto& [family, source] : fonts) {
        AssetSrc src = getAssetSrc(source, page.pageUri, page.assetsDir);
        QString f = QString::fromStdString(family), s = QString::fromStdString(src.path);
        if (src.isFile)
            loadFontFromFile(f, s);
        else
            loadFontFromUrl(f, s);
    }
}

// Returns none only for a pair that was never claimed, which tells it apart from one still
// loading.
std::optional<UserFonts::State> UserFonts::state(const QString& family,
                                                 const QString& source) const {
    auto it = entries_.find(Key{family, source});
    if (it == entries_.end())
        return {};
    return it->state;
}

QString UserFonts::failure(const QString& family, const QString& source) const {
    // value() gives a default Entry for an unknown pair, so the result is empty both for unknown
    // pairs and for pairs that did not fail.
    return entries_.value(Key{family, source}).failure;
}

} // namespace torvo
