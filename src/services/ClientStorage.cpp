/*
 * Stores text values under text keys in one JSON object file, for the client's key-value storage
 * methods. Every operation except "clear" loads the whole file, works on it in memory, and writes
 * all of it back only when something changed. Writes go through QSaveFile, so the file is replaced
 * as a whole on commit. Storage failures become StorageError inside this file and leave invoke as
 * a logged error result.
 */
#include "ClientStorage.h"

#include "window/WindowLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <nlohmann/json.hpp>

namespace torvo {
namespace {

using Json = nlohmann::ordered_json;

struct StorageError {
    std::string message;
};

Json load(const QString& path) {
    QFile file(path);
    // When no file exists yet, the store is empty, so a first "get" answers null instead of
    // failing.
    if (!file.exists())
        return Json::object();
    if (!file.open(QIODevice::ReadOnly))
        throw StorageError{"cannot read " + path.toStdString() + ": " +
                           file.errorString().toStdString()};
    const QByteArray bytes = file.readAll();
    Json data = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (data.is_discarded() || !data.is_object())
        throw StorageError{"client storage file " + path.toStdString() + " is not a JSON object"};
    return data;
}

void save(const QString& path, const Json& data) {
    // The parent folder is created first so that the first save also works on a fresh system.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and replaces the target on commit(), so a failed write
    // leaves the old contents in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw StorageError{"cannot write " + path.toStdString() + ": " +
                           file.errorString().toStdString()};
    // The file is readable and writable by its owner only.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const std::string text = data.dump(1);
    file.write(text.data(), qint64(text.size()));
    if (!file.commit())
        throw StorageError{"cannot write " + path.toStdString() + ": " +
                           file.errorString().toStdString()};
}

std::string arg(const MethodArgs& args, const char* name) {
    auto it = args.find(name);
    return it == args.end() ? std::string() : it->second;
}

} // namespace

ClientStorage::ClientStorage(QString filePath) : m_path(std::move(filePath)) {}

QString ClientStorage::defaultFilePath(const QString& package) {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QString name = package;
    name.replace('/', '_').replace('\\', '_');
    // A name left empty or made only of dots falls back to a fixed folder name.
    if (name.isEmpty() || name == "." || name == "..")
        name = "torvo-app";
    return dir + "/" + name + "/client_storage.json";
}

std::optional<MethodResult> ClientStorage::invoke(const std::string& operation,
                                                  const MethodArgs& args) {
    static const char* known[] = {"set", "get", "containskey", "getkeys", "remove", "clear"};
    // Unknown operations return none instead of an error result.
    if (std::find(std::begin(known), std::end(known), operation) == std::end(known))
        return std::nullopt;
    try {
        // "clear" does not load the file, so it also works when the existing file is unreadable or
        // not an object.
        if (operation == "clear") {
            save(m_path, Json::object());
            return MethodResult{"true", {}};
        }
        Json data = load(m_path);
        // A missing "key" argument means the empty key "".
        const std::string key = arg(args, "key");
        if (operation == "set") {
            data[key] = arg(args, "value");
            save(m_path, data);
            return MethodResult{"true", {}};
        }
        if (operation == "get") {
            auto it = data.find(key);
            // A missing key or a non-text value both answer the text null.
            if (it == data.end() || !it->is_string())
                return MethodResult{"null", {}};
            // The value is returned JSON-encoded, so abc becomes "abc" with quotes.
            return MethodResult{Json(it->get<std::string>()).dump(), {}};
        }
        if (operation == "containskey")
            return MethodResult{data.contains(key) ? "true" : "false", {}};
        if (operation == "getkeys") {
            const std::string prefix = arg(args, "key_prefix");
            Json keys = Json::array();
            for (auto it = data.begin(); it != data.end(); ++it)
                if (it.key().rfind(prefix, 0) == 0)
                    keys.push_back(it.key());
            return MethodResult{keys.dump(), {}};
        }
        // remove
        const bool removed = data.erase(key) > 0;
        // The file is rewritten only when a key was actually erased.
        if (removed)
            save(m_path, data);
        return MethodResult{removed ? "true" : "false", {}};
    } catch (const StorageError& e) {
        windowLog("Client storage error: " + QString::fromStdString(e.message));
        // The error text fills the result's second member, while the first stays empty.
        return MethodResult{{}, e.message};
    }
}

} // namespace torvo
