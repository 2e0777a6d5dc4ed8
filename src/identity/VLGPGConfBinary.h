#pragma once

#include "Error.h"

#include <QString>
#include <memory>
#include <optional>

// A gpgconf executable, the one of the gpg installation Velto signs with. Its version is read
// once per file identity and change time, as gpg's.
class VLGPGConfBinary {
public:
    explicit VLGPGConfBinary(QString path);

    const QString& path() const { return m_path; }
    // From the first line of "--version" ("gpgconf (GnuPG) 2.2.40"); none when that is not gpgconf's.
    std::optional<QString> gpgConfBinaryVersion() const;
    // Fails with 5 (not an executable gpgconf) or 6 (older than gpg's minimum version).
    static bool validateGPGConfBinaryAtPath(const QString& path, ErrorPtr* error);
    // The gpgconf beside the gpg, else the one on PATH; empty when there is none.
    static QString gpgConfPathForGPGPath(const QString& gpgPath);

private:
    const QString m_path;
};
