#pragma once
// Fonts that the page names in its "fonts" map, loaded from files or over HTTP and registered
// with the font database under the family name the page gave.

#include "decode/Image.h"
#include "decode/TextStyle.h"

#include <QHash>
#include <QObject>
#include <QString>

class QNetworkAccessManager;

namespace torvo {

// The process-wide registry of user fonts. Each (family, source) pair is loaded at most once
// per process, whatever the outcome; the registry is never cleared. Lives on the GUI thread.
class UserFonts : public QObject {
    Q_OBJECT
public:
    enum class State { loading, loaded, failed };

    // Largest font accepted from a file or a download.
    static constexpr qint64 maxFontBytes = 32 * 1024 * 1024;
    // A download that makes no progress for this long is abandoned.
    static constexpr int downloadTimeoutMs = 30'000;

    static UserFonts& instance();

    // Registers `family` from a local regular file.
    void loadFontFromFile(const QString& family, const QString& path);
    // Registers `family` from the body of an HTTP GET answered with status 200.
    void loadFontFromUrl(const QString& family, const QString& url);
    // Loads every entry of the page's font map, sources resolved against `page`.
    void loadFonts(const FontSources& fonts, const PageLocation& page);

    // The state of a pair, none when it was never asked for.
    std::optional<State> state(const QString& family, const QString& source) const;
    // Why a pair failed ("" when it did not).
    QString failure(const QString& family, const QString& source) const;

signals:
    // A family became usable; text using it should be laid out again.
    void fontLoaded(const QString& family);
    void fontFailed(const QString& family, const QString& reason);

private:
    UserFonts();
    struct Entry {
        State state = State::loading;
        QString failure;
    };
    using Key = std::pair<QString, QString>;
    // Adds the key; false when it is already known.
    bool claim(const Key& key);
    void install(const Key& key, const QByteArray& bytes);
    void reject(const Key& key, const QString& reason);

    QHash<Key, Entry> entries_;
    QNetworkAccessManager* network_ = nullptr;
};

} // namespace torvo
