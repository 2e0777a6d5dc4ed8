/*
 * Judges in two stages whether a file can serve as git: a version must be obtainable from it, and
 * that version must reach the minimum, if there is one.
 */
#include "VLGitBinaryValidator.h"

#include "Assert.h"
#include "VLGitErrors.h"
#include "ZODivBinary.h"

#include <QFileInfo>

bool VLGitBinaryValidator::validateGitBinaryAtURL(const QUrl& fileURL, ErrorPtr* error) const
{
    VL_PARAMETER_ASSERT(fileURL.isValid() && fileURL.isLocalFile(), "fileURL");
    const QString path = fileURL.toLocalFile();
    QVariantMap userInfo{{QString::fromLatin1(VLGitBinaryPathErrorKey), path}};
    if (m_minimumRequiredVersion)
        userInfo.insert(QString::fromLatin1(VLGitBinaryMinimumRequiredVersionErrorKey),
                        *m_minimumRequiredVersion);

    const QFileInfo info(path);
    const std::optional<QString> version =
        info.isFile() && info.isExecutable() ? ZODivBinary::gitBinaryWithPath(path).version() : std::nullopt;
    if (!version) {
        setError(error,
                 VLGitErrors::appGitErrorWithCode(VLGitErrorCode::VLGitInvalidGitBinaryError, userInfo));
        return false;
    }
    // An equal version passes: with a minimum of 2.20.0, a found 2.20.0 is accepted and 2.19.9 is
    // rejected.
    if (m_minimumRequiredVersion && ZODivBinary::compareVersions(*version, *m_minimumRequiredVersion) < 0) {
        userInfo.insert(QString::fromLatin1(VLGitBinaryVersionErrorKey), *version);
        setError(error,
                 VLGitErrors::appGitErrorWithCode(VLGitErrorCode::VLGitUnsupportedGitBinaryError, userInfo));
        return false;
    }
    return true;
}
