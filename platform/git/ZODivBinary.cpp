#include "ZODivBinary.h"

#include "CacheFile.h"
#include "GitRunner.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProcessEnvironment>
#include <QStandardPaths>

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
    // Changes with any write or replacement of the file, and nobody can set it back.
    timespec changed{};

    bool operator==(const FileIdentity& other) const
    {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
               changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
    QByteArray text() const
    {
        return QByteArray::number(quint64(device)) + ' ' + QByteArray::number(quint64(inode)) + ' ' +
               QByteArray::number(qint64(size)) + ' ' + QByteArray::number(qint64(modified.tv_sec)) + ' ' +
               QByteArray::number(qint64(modified.tv_nsec)) + ' ' +
               QByteArray::number(qint64(changed.tv_sec)) + ' ' + QByteArray::number(qint64(changed.tv_nsec));
    }
};

std::optional<FileIdentity> identityOfFile(const QString& path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

struct CachedVersion {
    FileIdentity identity;
    std::optional<QString> version;
};

std::mutex versionCacheMutex;
QHash<QString, CachedVersion> versionCache;

// The versions that earlier runs found, so that a start need not run git before its first window
// to learn what it learnt last time: "GitVersions" in the cache folder, a line per file (version,
// identity and path, apart by tabs), the newest first. Only versions found are kept: a file that
// failed to answer once is asked again by the next run.
constexpr char KeptVersionsFileName[] = "GitVersions";
constexpr int KeptVersionsLimit = 16;
// Held while the file is read or written, so that a writer never drops another's line.
std::mutex keptVersionsMutex;

QString keptVersionsPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(QString::fromLatin1(KeptVersionsFileName));
}

QList<QByteArray> keptVersionLines()
{
    QFile file(keptVersionsPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().split('\n');
}

std::optional<QString> keptVersion(const QString& path, const FileIdentity& identity)
{
    const QByteArray identityText = identity.text();
    const QByteArray pathBytes = path.toUtf8();
    for (const QByteArray& line : keptVersionLines()) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() != 3 || fields.at(1) != identityText || fields.at(2) != pathBytes)
            continue;
        // Whatever is written there still has to read as a version.
        const QString version = QString::fromLatin1(fields.at(0));
        if (ZODivBinary::versionFromVersionOutput("git version " + fields.at(0)) == version)
            return version;
    }
    return std::nullopt;
}

void keepVersion(const QString& path, const FileIdentity& identity, const QString& version)
{
    const QByteArray pathBytes = path.toUtf8();
    if (pathBytes.contains('\t') || pathBytes.contains('\n'))
        return;
    QList<QByteArray> lines{version.toLatin1() + '\t' + identity.text() + '\t' + pathBytes};
    for (const QByteArray& line : keptVersionLines()) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() == 3 && fields.at(2) != pathBytes && lines.size() < KeptVersionsLimit)
            lines.append(line);
    }
    // Written at the first start, before the first window: a version not kept is asked again by
    // the next run.
    CacheFile::write(keptVersionsPath(), lines.join('\n') + '\n');
}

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
    std::optional<QString> version;
    {
        std::lock_guard lock(keptVersionsMutex);
        version = keptVersion(m_path, *identity);
    }
    if (!version) {
        version = probeVersion(m_path, m_libexecPath);
        if (version) {
            std::lock_guard lock(keptVersionsMutex);
            keepVersion(m_path, *identity, *version);
        }
    }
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
    // Builds add their own suffixes: "2.39.2 (Apple Git-143)", "2.41.0.windows.1". The version is
    // the numbers joined by dots after the prefix, two at least.
    constexpr QByteArrayView prefix("git version ");
    const QByteArray text = output.trimmed();
    if (!text.startsWith(prefix))
        return std::nullopt;
    const auto endOfDigits = [&text](qsizetype at) {
        while (at < text.size() && text.at(at) >= '0' && text.at(at) <= '9')
            ++at;
        return at;
    };
    qsizetype end = endOfDigits(prefix.size());
    if (end == prefix.size())
        return std::nullopt;
    int numbers = 1;
    while (end < text.size() && text.at(end) == '.') {
        const qsizetype next = endOfDigits(end + 1);
        if (next == end + 1)
            break;
        end = next;
        ++numbers;
    }
    if (numbers < 2)
        return std::nullopt;
    return QString::fromLatin1(text.mid(prefix.size(), end - prefix.size()));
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
