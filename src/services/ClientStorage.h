#pragma once

#include "MethodResult.h"

#include <QString>

namespace torvo {

// Text values under text keys, kept for one application in a JSON file of its own (readable only
// by the user). The file is read on every call and replaced atomically on every change, so several
// pages of the application share it. Keys are stored exactly as given.
class ClientStorage {
public:
    explicit ClientStorage(QString filePath);

    // The file of an application package: <config dir>/<package>/client_storage.json.
    static QString defaultFilePath(const QString& package);

    // Runs one operation ("set", "get", "containskey", "getkeys", "remove", "clear"); the result is
    // JSON text. An unknown operation gives no answer at all (nullopt).
    std::optional<MethodResult> invoke(const std::string& operation, const MethodArgs& args);

    const QString& filePath() const { return m_path; }

private:
    QString m_path;
};

} // namespace torvo
