/*
 * Finds the gpgconf that belongs to a gpg and checks that it can be used. The version comes from
 * the probe that VLGPGBinary also offers, asked for the program name "gpgconf", and is held
 * against gpg's own minimum, so one limit governs both programs.
 */
#include "VLGPGConfBinary.h"

#include "VLGPGBinary.h"
#include "VLGPGErrors.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QVersionNumber>

VLGPGConfBinary::VLGPGConfBinary(QString path)
    : m_path(std::move(path))
{
}

std::optional<QString> VLGPGConfBinary::gpgConfBinaryVersion() const
{
    return VLGPGBinary::probedVersion(m_path, QStringLiteral("gpgconf"));
}

bool VLGPGConfBinary::validateGPGConfBinaryAtPath(const QString& path, ErrorPtr* error)
{
    QVariantMap userInfo{{QString::fromLatin1(VLGPGBinaryPathErrorKey), path},
                         {QString::fromLatin1(VLGPGBinaryMinimumRequiredVersionErrorKey),
                          QString::fromLatin1(VLGPGBinary::MinimumVersion)}};
    const std::optional<QString> version = VLGPGConfBinary(path).gpgConfBinaryVersion();
    if (!version) {
        setError(error,
                 VLGPGErrors::appGPGErrorWithCode(VLGPGErrorCode::VLGPGConfInvalidBinaryError, userInfo));
        return false;
    }
    // QVersionNumber compares number by number, so 2.10 ranks above 2.9, where comparing the
    // strings would rank it below.
    if (QVersionNumber::fromString(*version) <
        QVersionNumber::fromString(QString::fromLatin1(VLGPGBinary::MinimumVersion))) {
        userInfo.insert(QString::fromLatin1(VLGPGBinaryVersionErrorKey), *version);
        setError(error,
                 VLGPGErrors::appGPGErrorWithCode(VLGPGErrorCode::VLGPGConfUnsupportedBinaryError, userInfo));
        return false;
    }
    return true;
}

QString VLGPGConfBinary::gpgConfPathForGPGPath(const QString& gpgPath)
{
    if (!gpgPath.isEmpty()) {
        // The neighbour wins over PATH, since another installation's gpgconf may report other
        // programs: /opt/x/bin/gpg leads to /opt/x/bin/gpgconf.
        const QFileInfo beside(QFileInfo(gpgPath).absoluteDir().filePath(QStringLiteral("gpgconf")));
        if (beside.isFile() && beside.isExecutable())
            return beside.absoluteFilePath();
    }
    return QStandardPaths::findExecutable(QStringLiteral("gpgconf"));
}
