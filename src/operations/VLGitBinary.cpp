/*
 * Describes a git executable by its path and answers questions about it by asking other classes.
 * Validity goes through a validator set to the minimum version, and the version through a
 * ZODivBinary built for each call, so neither answer is stored here. The system's git is a lazily
 * created shared instance, and other binaries are compared with it by path.
 */
#include "VLGitBinary.h"

#include "Assert.h"
#include "VLGitBinaryValidator.h"
#include "ZODivBinary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <mutex>

namespace {

constexpr char SystemGitBinaryPath[] = "/usr/bin/git";

} // namespace

VLGitBinary::VLGitBinary(const QUrl& fileURL, const std::optional<QUrl>& libexecDirectory)
    : m_fileURL(fileURL)
    , m_libexecDirectory(libexecDirectory)
    , m_additionalPathComponents(defaultAdditionalComponentPaths())
{
    VL_PARAMETER_ASSERT(fileURL.isValid() && fileURL.isLocalFile(), "fileURL");
}

QString VLGitBinary::minimumVersionRequirement()
{
    return ZODivBinary::minimumVersionRequirement();
}

QUrl VLGitBinary::systemGitBinaryFileURL()
{
    return QUrl::fromLocalFile(QString::fromLatin1(SystemGitBinaryPath));
}

bool VLGitBinary::isSystemGitBinaryInstalled()
{
    const QFileInfo info(QString::fromLatin1(SystemGitBinaryPath));
    return info.isFile() && info.isExecutable();
}

VLGitBinaryPtr VLGitBinary::systemGitBinary()
{
    static std::mutex mutex;
    static VLGitBinaryPtr shared;
    // Checked on every call, before the cached instance is considered, so null is returned if git
    // has been removed since. The instance is kept and handed out again once git is back.
    if (!isSystemGitBinaryInstalled())
        return nullptr;
    std::lock_guard lock(mutex);
    if (!shared)
        shared = std::make_shared<const VLGitBinary>(systemGitBinaryFileURL());
    return shared;
}

QStringList VLGitBinary::defaultAdditionalComponentPaths()
{
    QStringList paths;
    // Qt knows this folder only once the application object exists, so binaries should be created
    // after it.
    const QDir applicationFolder(QCoreApplication::applicationDirPath());
    for (const QString& name : {QStringLiteral("git-flow"), QStringLiteral("git-lfs")}) {
        const QString path = applicationFolder.filePath(name);
        if (QFileInfo::exists(path))
            paths.append(path);
    }
    return paths;
}

bool VLGitBinary::isSystemGitBinary(const VLGitBinary& binary)
{
    const VLGitBinaryPtr system = systemGitBinary();
    // Paths are compared as text: a link elsewhere that leads to the same executable does not
    // count as the system's git.
    return system && system->path() == binary.path();
}

bool VLGitBinary::validateGitBinaryAtURL(const QUrl& fileURL, ErrorPtr* error)
{
    VLGitBinaryValidator validator;
    validator.setMinimumRequiredVersion(minimumVersionRequirement());
    return validator.validateGitBinaryAtURL(fileURL, error);
}

bool VLGitBinary::isValid() const
{
    return validateGitBinaryAtURL(m_fileURL, nullptr);
}

std::optional<QString> VLGitBinary::version() const
{
    // Without a libexec directory an empty string is passed in its place.
    return ZODivBinary::gitBinaryWithPath(path(),
                                          m_libexecDirectory ? m_libexecDirectory->toLocalFile() : QString())
        .version();
}

QVariantMap VLGitBinary::dictionaryRepresentation() const
{
    // Costly for a plain getter, since the version and the validity are each determined anew; an
    // unknown version becomes an empty string.
    return {
        {QStringLiteral("path"), path()},
        {QStringLiteral("version"), version().value_or(QString())},
        {QStringLiteral("valid"), isValid() ? QStringLiteral("YES") : QStringLiteral("NO")},
    };
}

QString VLGitBinary::description() const
{
    return QStringLiteral("<VLGitBinary fileURL: %1, libexecDirectory: %2, version: %3>")
        .arg(m_fileURL.toString(),
             m_libexecDirectory ? m_libexecDirectory->toString() : QStringLiteral("(none)"),
             version().value_or(QStringLiteral("(none)")));
}
