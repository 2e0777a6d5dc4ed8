#pragma once

#include "Error.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <memory>
#include <optional>

class VLGitBinary;
using VLGitBinaryPtr = std::shared_ptr<const VLGitBinary>;

// One git executable the user can choose. Compared by object; the manager tells two apart by path.
class VLGitBinary {
public:
    // The file URL is required; the libexec directory is the executable's "git-core" folder.
    explicit VLGitBinary(const QUrl& fileURL, const std::optional<QUrl>& libexecDirectory = std::nullopt);

    static QString minimumVersionRequirement();
    // "/usr/bin/git", the system's own git.
    static QUrl systemGitBinaryFileURL();
    static bool isSystemGitBinaryInstalled();
    // One shared instance for the system's git; null while it is not installed.
    static VLGitBinaryPtr systemGitBinary();
    // The "git-flow" and "git-lfs" folders beside the application that exist, in that order.
    static QStringList defaultAdditionalComponentPaths();
    static bool isSystemGitBinary(const VLGitBinary& binary);
    // Against minimumVersionRequirement(); errors of VLGitErrorDomain, codes 3 and 4.
    static bool validateGitBinaryAtURL(const QUrl& fileURL, ErrorPtr* error);

    QUrl fileURL() const { return m_fileURL; }
    QString path() const { return m_fileURL.toLocalFile(); }
    std::optional<QUrl> libexecDirectory() const { return m_libexecDirectory; }
    QStringList additionalPathComponents() const { return m_additionalPathComponents; }

    // Both ask the executable anew on every call.
    bool isValid() const;
    std::optional<QString> version() const;
    bool isSystemGitBinary() const { return isSystemGitBinary(*this); }

    // "path", "version" and "valid" ("YES" or "NO"), for reports.
    QVariantMap dictionaryRepresentation() const;
    QString description() const;

private:
    QUrl m_fileURL;
    std::optional<QUrl> m_libexecDirectory;
    QStringList m_additionalPathComponents;
};
