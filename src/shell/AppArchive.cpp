/*
 * Unpacks an app's zip archive into a cache folder named after the archive's SHA-256 and returns
 * that folder. The archive is first read once in full to hash it; when the folder already holds
 * the completion marker, the zip is never opened. Otherwise extractAll copies every entry into a
 * uniquely named staging folder beside the final one, the marker is written last, and the staging
 * folder is renamed into place. Every failure returns an empty folder with a message, and the
 * staging folder is removed.
 */
#include "AppArchive.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>
#include <memory>
#include <zip.h>

namespace torvo::shell {
namespace {

// Marks a folder whose unpacking finished; a folder without it is unpacked again.
constexpr auto kCompleteMarker = ".torvo-unpacked";

// zip_discard closes the archive without writing anything back, which suits an archive opened
// read-only.
struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// Rejects empty names, names that start with either slash, names holding a colon (such as a drive
// letter) and any ".." segment between either separator. For example, "a/../b" splits into "a",
// "..", "b" and fails, while "a..b/c" passes.
bool isSafeEntryName(const QString& name) {
    if (name.isEmpty() || name.startsWith(u'/') || name.startsWith(u'\\') || name.contains(u':'))
        return false;
    const auto parts = name.split(QRegularExpression(QStringLiteral("[/\\\\]")));
    for (const QString& part : parts) {
        if (part == QStringLiteral(".."))
            return false;
    }
    return true;
}

// Returns an empty string on success, else the first error; it stops there, leaving what it
// already wrote in `target` for the caller to remove.
QString extractAll(zip_t* archive, const QString& target) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    // One 64 KiB buffer serves every entry, so memory use does not grow with entry size.
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    for (zip_int64_t i = 0; i < count; ++i) {
        // With ZIP_FL_ENC_GUESS, libzip returns the name converted to UTF-8, which the next step
        // relies on.
        const char* rawName = zip_get_name(archive, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!rawName)
            return QStringLiteral("Cannot read entry %1 of the app archive: %2")
                .arg(i)
                .arg(QString::fromUtf8(zip_strerror(archive)));
        const QString name = QString::fromUtf8(rawName);
        if (!isSafeEntryName(name))
            return QStringLiteral("The app archive holds an entry outside its folder: %1")
                .arg(name);
        const QString path = target + u'/' + name;
        // A name ending in "/" is a folder entry: only the folder is made, and there is nothing to
        // copy.
        if (name.endsWith(u'/')) {
            if (!QDir().mkpath(path))
                return QStringLiteral("Cannot create the folder %1").arg(path);
            continue;
        }
        // Archives need not list a file's folders before the file, so its parent folder is made
        // here.
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            return QStringLiteral("Cannot create the folder %1")
                .arg(QFileInfo(path).absolutePath());
        std::unique_ptr<zip_file_t, ZipFileCloser> entry(
            zip_fopen_index(archive, zip_uint64_t(i), 0));
        if (!entry)
            return QStringLiteral("Cannot open %1 in the app archive: %2")
                .arg(name, QString::fromUtf8(zip_strerror(archive)));
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QStringLiteral("Cannot write %1: %2").arg(path, out.errorString());
        // Copies in chunks until zip_fread returns 0; a negative count or a short write aborts the
        // whole unpacking.
        for (;;) {
            const zip_int64_t n =
                zip_fread(entry.get(), buffer.data(), zip_uint64_t(buffer.size()));
            if (n < 0)
                return QStringLiteral("Cannot read %1 from the app archive: %2")
                    .arg(name, QString::fromUtf8(zip_file_strerror(entry.get())));
            if (n == 0)
                break;
            if (out.write(buffer.constData(), n) != n)
                return QStringLiteral("Cannot write %1: %2").arg(path, out.errorString());
        }
    }
    return {};
}

} // namespace

UnpackResult unpackAppArchive(const QString& archivePath, const QString& cacheDir) {
    QFile file(archivePath);
    if (!file.open(QIODevice::ReadOnly))
        return {{},
                QStringLiteral("Cannot open the app archive %1: %2")
                    .arg(archivePath, file.errorString())};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return {{}, QStringLiteral("Cannot read the app archive %1").arg(archivePath)};
    file.close();

    const QString root = cacheDir + QStringLiteral("/app");
    // 32 hex digits keep the first 16 bytes of the 32-byte digest as the folder name.
    const QString appDir = root + u'/' + QString::fromLatin1(hash.result().toHex().left(32));
    // Reuse depends only on the marker, which is written after every entry has been copied.
    if (QFileInfo::exists(appDir + u'/' + QLatin1String(kCompleteMarker)))
        return {appDir, {}};

    int error = 0;
    std::unique_ptr<zip_t, ZipCloser> archive(
        zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive) {
        // Turns the numeric code that zip_open returned into readable text.
        zip_error_t zerror;
        zip_error_init_with_code(&zerror, error);
        const QString reason = QString::fromUtf8(zip_error_strerror(&zerror));
        zip_error_fini(&zerror);
        return {{}, QStringLiteral("Cannot open the app archive %1: %2").arg(archivePath, reason)};
    }

    // Unpack next to the final folder and move it in place when complete, so that an
    // interrupted start never leaves a half-filled folder that a later start would reuse.
    const QString staging =
        root + QStringLiteral("/.unpacking-") + QUuid::createUuid().toString(QUuid::Id128);
    if (!QDir().mkpath(staging))
        return {{}, QStringLiteral("Cannot create the folder %1").arg(staging)};
    QString failure = extractAll(archive.get(), staging);
    if (failure.isEmpty()) {
        QFile marker(staging + u'/' + QLatin1String(kCompleteMarker));
        if (!marker.open(QIODevice::WriteOnly))
            failure =
                QStringLiteral("Cannot write %1: %2").arg(marker.fileName(), marker.errorString());
    }
    // The rename fails when appDir already exists, either finished by a concurrent start or left
    // behind without a marker.
    if (failure.isEmpty() && !QDir().rename(staging, appDir)) {
        if (QFileInfo::exists(appDir + u'/' + QLatin1String(kCompleteMarker))) {
            // Another start of the same app finished first: use its folder.
            QDir(staging).removeRecursively();
            return {appDir, {}};
        }
        // No marker was found, so the existing folder is treated as incomplete and replaced.
        QDir(appDir).removeRecursively(); // left incomplete by an interrupted start
        if (!QDir().rename(staging, appDir))
            failure = QStringLiteral("Cannot move the unpacked app to %1").arg(appDir);
    }
    if (!failure.isEmpty()) {
        QDir(staging).removeRecursively();
        return {{}, failure};
    }
    return {appDir, {}};
}

} // namespace torvo::shell
