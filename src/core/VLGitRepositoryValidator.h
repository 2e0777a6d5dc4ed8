#pragma once

#include "Error.h"

#include <QFlags>
#include <QList>
#include <QUrl>

#include <optional>

enum class VLGitRepositoryValidationOption : unsigned {
    None = 0,
    // Validate through Git and collect an error for each folder that fails.
    SearchParentDirectories = 2,
};
Q_DECLARE_FLAGS(VLGitRepositoryValidationOptions, VLGitRepositoryValidationOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(VLGitRepositoryValidationOptions)

// Tells whether folders hold Git repositories. Reads the file system (and, for bare candidates and
// the Git path, runs git); changes nothing. Stateless, usable from any thread.
class VLGitRepositoryValidator {
public:
    // The URLs that passed, in the given order. With SearchParentDirectories the error (when asked)
    // holds one error per failed folder under ErrorDetailedErrorsKey; otherwise it is null.
    static QList<QUrl> validateFileURLs(const QList<QUrl>& fileURLs, VLGitRepositoryValidationOptions options,
                                        ErrorPtr* error);
    static QList<QUrl> validateFileURLs(const QList<QUrl>& fileURLs);

    // The folder has a ".git" folder holding "HEAD" and "config", or a ".git" file naming a Git
    // directory.
    static bool isGitRepositoryAtURL(const QUrl& fileURL);
    // The folder holds "HEAD" and "config" and git reports it bare.
    static bool isBareGitRepositoryAtURL(const QUrl& fileURL);
    static bool validateGitDirectoryFileStructureAtURL(const QUrl& gitDirectoryURL);
    // The file is UTF-8 text beginning with "gitdir:" and naming a Git directory (relative to the
    // file's folder): one holding "HEAD" and "config", or "commondir" for a linked worktree.
    static bool validateGitFileContentsAtURL(const QUrl& fileURL);
    // Git finds a valid repository at the folder; otherwise code 5 of VLGitErrorDomain.
    static bool validateGitRepositoryAtURL(const QUrl& fileURL, ErrorPtr* error);
    // Why git opens no repository at the folder although one is there (the folder's, or one it lies
    // in): a part of its Git directory is damaged or missing; and what was found there, since git
    // is not asked. None otherwise. Reads files only.
    struct RepositoryDamage {
        QString reason;
        QString finding;
    };
    static std::optional<RepositoryDamage> repositoryDamage(const QString& folderPath);
};
