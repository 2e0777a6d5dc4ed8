#pragma once

#include "Error.h"

#include <QString>
#include <memory>
#include <optional>

// A gpg executable. Its version is read once per file identity and change time, so that start-up
// runs each distinct executable once however often it is asked.
class VLGPGBinary {
public:
    static constexpr char MinimumVersion[] = "2.1.0";

    explicit VLGPGBinary(QString path);
    static std::shared_ptr<VLGPGBinary> binaryWithPath(const QString& path);

    const QString& path() const { return m_path; }
    // From the first line of "--version" ("gpg (GnuPG) 2.2.40"); none when that is not gpg's.
    std::optional<QString> gpgBinaryVersion() const;
    // Fails with 2 (not an executable gpg) or 3 (older than MinimumVersion, which itself passes).
    static bool validateGPGBinaryAtPath(const QString& path, ErrorPtr* error);
    // The executable git signs with for this "gpg.program": a bare name through PATH, an empty one
    // as "gpg" through PATH. Empty when nothing is found.
    static QString resolvedProgramPath(const QString& programPath);
    // The version the first line of "<path> --version" gives when it starts with the program's
    // name ("gpg (GnuPG) 2.2.40"), cached per path by file identity and change time.
    static std::optional<QString> probedVersion(const QString& path, const QString& programName);
    // Version probes run so far in this process; for the start-up figures.
    static int probeCount();

private:
    const QString m_path;
};
