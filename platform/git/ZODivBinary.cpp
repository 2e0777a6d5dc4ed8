#include "ZODivBinary.h"

#include "GitRunner.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <chrono>
#include <mutex>
#include <sys/stat.h>

namespace {

// --end-of-options (2.24) and --pathspec-from-file (2.25) are used throughout.
constexpr char MinimumVersion[] = "2.25.0";
// A file that never answers --version must not hang whoever asked.
constexpr auto VersionProbeTimeout = std::chrono::seconds(10);

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    bool operator==(const FileIdentity& other) const
    {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
    }
};

std::optional<FileIdentity> identityOfFile(const QString& path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino, status.st_size, status.st_mtim};
}

struct CachedVersion {
    FileIdentity identity;
    std::optional<QString> version;
};

std::mutex versionCacheMutex;
QHash<QString, CachedVersion> versionCache;

std::optional<QString> probeVersion(const QString& path, const QString& libexecPath)
{
    GitRunRequest request;
    request.executablePath = path;
    request.arguments = {QStringLiteral("--version")};
    if (!libexecPath.isEmpty())
        request.environment.insert(QStringLiteral("GIT_EXEC_PATH"), libexecPath);
    request.timeLimit = VersionProbeTimeout;
    const GitRunResult result = GitRunner::run(request);
    if (!result.succeeded())
        return std::nullopt;
    return ZODivBinary::versionFromVersionOutput(result.standardOutput);
}

QList<int> numericParts(const QString& version)
{
    QList<int> parts;
    for (const QString& part : version.split(u'.')) {
        bool isNumber = false;
        const int value = part.toInt(&isNumber);
        if (!isNumber)
            break;
        parts.append(value);
    }
    return parts;
}

} // namespace

ZODivBinary ZODivBinary::gitBinaryWithPath(const QString& path, const QString& libexecPath)
{
    ZODivBinary binary;
    binary.m_path = path;
    binary.m_libexecPath = libexecPath;
    return binary;
}

std::optional<QString> ZODivBinary::version() const
{
    const QFileInfo info(m_path);
    if (m_path.isEmpty() || !info.isFile() || !info.isExecutable())
        return std::nullopt;
    const std::optional<FileIdentity> identity = identityOfFile(m_path);
    if (!identity)
        return std::nullopt;
    {
        std::lock_guard lock(versionCacheMutex);
        const auto cached = versionCache.constFind(m_path);
        if (cached != versionCache.cend() && cached->identity == *identity)
            return cached->version;
    }
    const std::optional<QString> version = probeVersion(m_path, m_libexecPath);
    std::lock_guard lock(versionCacheMutex);
    versionCache.insert(m_path, CachedVersion{*identity, version});
    return version;
}

bool ZODivBinary::isValid() const
{
    const std::optional<QString> found = version();
    return found && compareVersions(*found, minimumVersionRequirement()) >= 0;
}

QString ZODivBinary::minimumVersionRequirement()
{
    return QString::fromLatin1(MinimumVersion);
}

int ZODivBinary::compareVersions(const QString& a, const QString& b)
{
    const QList<int> left = numericParts(a);
    const QList<int> right = numericParts(b);
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        const int l = left.value(i, 0);
        const int r = right.value(i, 0);
        if (l != r)
            return l < r ? -1 : 1;
    }
    return 0;
}

std::optional<QString> ZODivBinary::versionFromVersionOutput(const QByteArray& output)
{
    // Builds add their own suffixes: "2.39.2 (Apple Git-143)", "2.41.0.windows.1".
    static const QRegularExpression expression(QStringLiteral("^git version (\\d+(?:\\.\\d+)+)"));
    const QRegularExpressionMatch match = expression.match(QString::fromUtf8(output.trimmed()));
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

void ZODivBinary::setDefaultGitBinary(const std::optional<ZODivBinary>& binary)
{
    QStringList existingPaths;
    if (binary) {
        for (const QString& folder : binary->m_additionalPaths) {
            if (QFileInfo(folder).isDir())
                existingPaths.append(folder);
        }
    }
    GitRunner::updateSettings([&](GitRunner::Settings& settings) {
        settings.executablePath = binary ? binary->m_path : QString();
        settings.execPath = binary ? binary->m_libexecPath : QString();
        settings.additionalPaths = existingPaths;
    });
}

std::optional<ZODivBinary> ZODivBinary::defaultGitBinary()
{
    const GitRunner::Settings settings = GitRunner::settings();
    if (settings.executablePath.isEmpty())
        return std::nullopt;
    ZODivBinary binary = gitBinaryWithPath(settings.executablePath, settings.execPath);
    binary.m_additionalPaths = settings.additionalPaths;
    return binary;
}

QStringList ZODivBinary::defaultSearchFolderPaths()
{
    QStringList folders;
    const QStringList pathFolders = QProcessEnvironment::systemEnvironment()
                                        .value(QStringLiteral("PATH"))
                                        .split(u':', Qt::SkipEmptyParts);
    // A relative PATH entry would depend on whatever folder the program was started in.
    for (const QString& folder :
         pathFolders + QStringList{QStringLiteral("/usr/bin"), QStringLiteral("/usr/local/bin")}) {
        const QString clean = QDir::cleanPath(folder);
        if (QDir::isAbsolutePath(clean) && !folders.contains(clean))
            folders.append(clean);
    }
    return folders;
}
