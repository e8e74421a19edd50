#pragma once

#include <QString>

namespace torvo::shell {

struct UnpackResult {
    QString appDir; // empty when unpacking failed
    QString error;  // why it failed
};

// Unpacks the zip archive at `archivePath` into a folder below `cacheDir` named after the
// SHA-256 of the archive's bytes, and returns that folder. A folder that an earlier start
// unpacked completely is reused as it is. Entries whose names would leave the folder
// (absolute paths, "..") fail the whole unpacking.
UnpackResult unpackAppArchive(const QString& archivePath, const QString& cacheDir);

} // namespace torvo::shell
