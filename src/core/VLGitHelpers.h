#pragma once

#include "Error.h"
#include "VLGitEnumerations.h"

#include <QString>
#include <QUrl>
#include <optional>

class VLGitChangesetEntry;
struct VLGitLogOptions;
struct ZODivLogOptions;

// Conversions between the Git layer's values and the system's, hash tests and short texts.
// Pure unless noted; usable from any thread.
class VLGitHelpers {
public:
    // A full SHA-1 (40) or SHA-256 (64) object name in lower-case hexadecimal.
    static bool isObjectHash(const QString& hash);
    // The Git layer's short form for hashes longer than 7 characters, else the hash itself.
    static QString makeShortObjectHash(const QString& hash);
    static bool isValidCommitHash(const QString& hash);
    // The revision that names the file as it is in the working tree, uncommitted edits and all:
    // the null hash, as git's blame names the lines no commit has yet.
    static QString workingTreeRevision();

    static VLGitObjectType objectTypeFromGitObjectType(unsigned gitObjectType);
    static VLGitFileStatus fileStatusFromGitFileStatus(unsigned gitFileStatus);
    static VLGitMergeMode mergeModeFromGitMergeMode(unsigned gitMergeMode);
    // Git's executable mode 0o100755 becomes 0o100775; unknown modes become None.
    static VLGitFileMode fileModeFromGitFileMode(unsigned gitFileMode);
    // The mode to hand to git, which accepts only 0o100755 for executables.
    static unsigned gitFileModeFromFileMode(VLGitFileMode fileMode);
    // The Git layer numbers the four reset modes in another order; the table is its own inverse.
    static unsigned resetModeFromGitResetMode(unsigned gitResetMode);
    static unsigned gitResetModeFromResetMode(unsigned resetMode);
    // What `git log` is asked for; the graph is the system's own drawing and is not passed.
    static ZODivLogOptions gitLogOptionsFromLogOptions(const VLGitLogOptions& options);

    // The letter of Git's short status format; a dirty submodule shows "M".
    static QString shortStringRepresentationForFileStatus(VLGitFileStatus status);
    // The reverse of the letters, where "*" stands for a dirty submodule.
    static VLGitFileStatus fileStatusFromShortStringRepresentation(const QString& letter);
    static QString stringRepresentationForFileStatus(VLGitFileStatus status);
    static QString stringRepresentationForMergeMode(VLGitMergeMode mode);
    static std::optional<QString> stringRepresentationForPullRequestAvailability(int availability);

    // Judged by the file name's extension.
    static bool filePathRepresentsImageType(const QString& path);
    static bool changesetEntryRepresentsImageType(const VLGitChangesetEntry& entry);
    // These two look at the disk.
    static bool itemAtPathIsAliasOrSymlink(const QString& path);
    static bool itemAtPathIsDirectoryAlias(const QString& path);

    // The working-tree folder of the repository at fileURL, or the Git directory of a bare one;
    // VLGitInvalidRepositoryError when there is no repository there. Runs git.
    static std::optional<QUrl> rootURLForGitRepositoryAtURL(const QUrl& fileURL, ErrorPtr* error = nullptr);
};
