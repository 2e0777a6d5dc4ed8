#pragma once

#include "ZODivLFSPointer.h"
#include "ZODivRepository.h"

#include <QStringList>
#include <functional>
#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;
class GitCancellationToken;

// A pattern of the attributes files that stores its files with Git LFS.
struct ZODivLFSTrackingEntry {
    QString pattern;
    QString fileName; // the attributes file that holds it, relative to the working tree
};

// One file Git LFS stores at HEAD, as `git lfs ls-files` lists it.
struct ZODivLFSTrackedFile {
    QString filePath; // relative to the working tree
    qint64 size = 0;
    QString oid;
    bool isCheckedOut = false; // the working tree holds the content, not the pointer
    bool isDownloaded = false; // the object is in the local store
};

// Git LFS in one repository, through the git-lfs that git finds. Made per use on any thread.
class ZODivLFSManager {
public:
    explicit ZODivLFSManager(ZODivRepository repository);

    // The hooks and the filter go into this repository's own configuration only: without
    // "--local" git-lfs would rewrite the user's global configuration. A failing install or
    // uninstall puts back the configuration and hooks it had changed.
    bool installGitLFS(ErrorPtr* error) const;
    bool uninstallGitLFS(ErrorPtr* error) const;
    // Brings the hooks up to date with the installed git-lfs.
    bool update(ErrorPtr* error) const;
    // Patterns as the attributes files take them (escape names with the function below); answers
    // those that were not tracked before, so that an undo takes away only what this added.
    std::optional<QStringList> addTrackedFilePatterns(const QStringList& patterns, ErrorPtr* error) const;
    // Fails when a pattern is still tracked afterwards, which git-lfs does not report itself.
    bool removeTrackedFilePatterns(const QStringList& patterns, ErrorPtr* error) const;
    std::optional<QList<ZODivLFSTrackingEntry>> allTrackingEntries(ErrorPtr* error) const;
    // The files of HEAD's tree that Git LFS stores; none before the first commit.
    std::optional<QList<ZODivLFSTrackedFile>> allTrackedFiles(ErrorPtr* error) const;
    // Puts the content of the local objects where the working tree holds their pointers; a file
    // whose object is not downloaded keeps its pointer.
    bool checkout(ErrorPtr* error) const;

    // Conversions between content and pointers; a cancelled token ends the git-lfs child. The
    // pointer of a file's content (the content is not stored).
    std::optional<ZODivLFSPointer>
    createPointerFromFileAtPath(const QString& absoluteFilePath,
                                const std::shared_ptr<GitCancellationToken>& cancellationToken,
                                ErrorPtr* error) const;
    // The content through a temporary file renamed over the output path at the end: a failed or
    // cancelled run leaves whatever was there before.
    bool createFileFromPointer(const ZODivLFSPointer& pointer, const QString& outputPath,
                               const std::shared_ptr<GitCancellationToken>& cancellationToken,
                               ErrorPtr* error) const;
    std::optional<QByteArray>
    createFileDataFromPointer(const ZODivLFSPointer& pointer,
                              const std::shared_ptr<GitCancellationToken>& cancellationToken,
                              ErrorPtr* error) const;

    // The content from this repository's local object store only, never downloaded: the object
    // named by a 64-hex-digit oid under git-lfs's LocalMediaDir, of the pointer's size and with
    // its SHA-256; anything else fails with "LFS object not downloaded". Larger than maximumSize
    // fails unread.
    std::optional<QByteArray> localFileDataFromPointer(const ZODivLFSPointer& pointer, qint64 maximumSize,
                                                       ErrorPtr* error) const;

    // A file name as a pattern that matches only that name: the characters git's patterns
    // reserve ("*?[]!#\\" and a leading space) escaped with a backslash.
    static QString stringByEscapingReservedGitPatternCharacters(const QString& string);

private:
    bool run(const QStringList& arguments, ErrorPtr* error) const;
    // `git lfs install` or `uninstall`, for this repository only.
    bool changeSetUp(const QString& command, ErrorPtr* error) const;
    // git lfs smudge of the pointer, its content handed on in chunks.
    bool smudge(const ZODivLFSPointer& pointer, const std::function<bool(const QByteArray&)>& contentHandler,
                const std::shared_ptr<GitCancellationToken>& cancellationToken, ErrorPtr* error) const;

    ZODivRepository m_repository;
};
