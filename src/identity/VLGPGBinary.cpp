/*
 * Decides whether a path is a usable gpg by running it with "--version" and comparing the number
 * it prints with MinimumVersion. Validation goes through gpgBinaryVersion() to probedVersion(),
 * which answers from a process-wide cache while the file on disk is unchanged and otherwise starts
 * the program. The cache sits behind a mutex and the probe counter is atomic, so callers may be on
 * different threads.
 */
#include "VLGPGBinary.h"

#include "VLGPGCommand.h"
#include "VLGPGErrors.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QVersionNumber>
#include <atomic>
#include <mutex>
#include <sys/stat.h>

namespace {

// Tells whether the file behind a path is still the one that was probed. A replaced file differs
// in inode or device, one rewritten in place in its change time.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    qint64 changeTimeNanoseconds = 0;
    bool operator==(const FileIdentity&) const = default;
};

// Maps program name and path to the identity seen at the probe and its result, where nullopt
// records that no version was found.
struct ProbeCache {
    std::mutex mutex;
    QHash<QString, std::pair<FileIdentity, std::optional<QString>>> versions;
};

ProbeCache& probeCache()
{
    static ProbeCache cache;
    return cache;
}

std::atomic<int> probes{0};

std::optional<FileIdentity> fileIdentity(const QString& path)
{
    struct stat status {};
    // stat follows symbolic links, so a link pointed at another program yields a new identity
    // although its path stays the same.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    // The cast comes before the multiplication, so the product is computed in 64 bits: 5 s and 7
    // ns give 5000000007.
    return FileIdentity{status.st_dev, status.st_ino,
                        qint64(status.st_ctim.tv_sec) * 1000000000 + status.st_ctim.tv_nsec};
}

std::optional<QString> probeVersion(const QString& path, const QString& programName)
{
    // Counted before the start, so failed probes are included and cache hits are not.
    ++probes;
    KDCommandOperation probe(path, {QStringLiteral("--version")});
    probe.setEnvironment(VLGPGCommand::commandEnvironment());
    probe.start();
    if (probe.error())
        return std::nullopt;
    const QString firstLine = QString::fromUtf8(probe.standardOutput()).section(QLatin1Char('\n'), 0, 0);
    // For "gpg (GnuPG) 2.2.40" this captures "2.2.40". "gpgsm (GnuPG) 2.2.40" does not match,
    // because white space must follow the name directly, and neither does a version with two parts
    // such as "2.2". The name is escaped so that its characters are taken literally.
    const QRegularExpression pattern(
        QStringLiteral("^%1\\s+.*\\s(\\d+\\.\\d+\\.\\d+)").arg(QRegularExpression::escape(programName)),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(firstLine);
    return match.hasMatch() ? std::optional<QString>(match.captured(1)) : std::nullopt;
}

} // namespace

VLGPGBinary::VLGPGBinary(QString path)
    : m_path(std::move(path))
{
}

std::shared_ptr<VLGPGBinary> VLGPGBinary::binaryWithPath(const QString& path)
{
    return std::make_shared<VLGPGBinary>(path);
}

std::optional<QString> VLGPGBinary::gpgBinaryVersion() const
{
    return probedVersion(m_path, QStringLiteral("gpg"));
}

std::optional<QString> VLGPGBinary::probedVersion(const QString& path, const QString& programName)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isExecutable())
        return std::nullopt;
    // Taken before the probe: if the file is replaced while the probe runs, the stored identity is
    // the old one and the next call probes again.
    const std::optional<FileIdentity> identity = fileIdentity(path);
    if (!identity)
        return std::nullopt;
    // A path cannot contain a NUL, so name and path stay distinguishable within the key.
    const QString key = programName + QLatin1Char('\0') + path;
    ProbeCache& cache = probeCache();
    {
        std::lock_guard lock(cache.mutex);
        const auto found = cache.versions.constFind(key);
        if (found != cache.versions.cend() && found->first == *identity)
            return found->second;
    }
    // Runs without the lock, so a slow program does not hold up lookups of other paths. Two
    // threads may therefore probe the same file at once; the later insert replaces the earlier.
    const std::optional<QString> version = probeVersion(path, programName);
    std::lock_guard lock(cache.mutex);
    cache.versions.insert(key, {*identity, version});
    return version;
}

bool VLGPGBinary::validateGPGBinaryAtPath(const QString& path, ErrorPtr* error)
{
    QVariantMap userInfo{{QString::fromLatin1(VLGPGBinaryPathErrorKey), path},
                         {QString::fromLatin1(VLGPGBinaryMinimumRequiredVersionErrorKey),
                          QString::fromLatin1(MinimumVersion)}};
    const std::optional<QString> version = VLGPGBinary(path).gpgBinaryVersion();
    if (!version) {
        setError(error, VLGPGErrors::appGPGErrorWithCode(VLGPGErrorCode::VLGPGInvalidBinaryError, userInfo));
        return false;
    }
    // Compares part by part as numbers, so 2.10.0 is newer than 2.9.0, 2.0.22 is rejected and
    // 2.1.0 passes.
    if (QVersionNumber::fromString(*version) <
        QVersionNumber::fromString(QString::fromLatin1(MinimumVersion))) {
        userInfo.insert(QString::fromLatin1(VLGPGBinaryVersionErrorKey), *version);
        setError(error,
                 VLGPGErrors::appGPGErrorWithCode(VLGPGErrorCode::VLGPGUnsupportedBinaryError, userInfo));
        return false;
    }
    return true;
}

QString VLGPGBinary::resolvedProgramPath(const QString& programPath)
{
    const QString program = programPath.isEmpty() ? QStringLiteral("gpg") : programPath;
    // A path with a slash is returned as it is, without a check that it exists; validation finds
    // that out later.
    if (program.contains(QLatin1Char('/')))
        return program;
    return QStandardPaths::findExecutable(program);
}

int VLGPGBinary::probeCount()
{
    return probes;
}
