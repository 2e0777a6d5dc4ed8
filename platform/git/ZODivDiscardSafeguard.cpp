/*
 * Turns the files a discard will change into a commit shaped like git's own stash, and later puts
 * that commit on the stash list. Saving builds its trees in a temporary index beside the record,
 * so the repository's own index and the working tree stay untouched. The commit's hash then goes
 * into a record file named by a UUID. Until the commit is stored no ref names it, so that file is
 * what leads back to it; storing therefore deletes the record only after git has taken the commit.
 */
#include "ZODivDiscardSafeguard.h"

#include "Error.h"
#include "GitArguments.h"
#include "GitRunner.h"
#include "ZODivError.h"
#include "ZODivHash.h"
#include "ZODivRepositoryCommand.h"
#include "ZODivSafeguardFiles.h"
#include "ZODivWorkingTreeSnapshot.h"

#include <QDir>
#include <QFile>
#include <QUuid>
#include <algorithm>

namespace {

// Saving and finding records share this name: under another one, records already on disk would no
// longer be found.
const QString folderName = QStringLiteral("velto-discards");
const QString indexSuffix = QStringLiteral(".index");

// With an index path, GIT_INDEX_FILE makes git read and write that file in place of the
// repository's index; an empty path leaves git its own. Callers pass a null error where they have
// a fallback for a failed run.
std::optional<QByteArray> outputOf(const ZODivRepository& repository, const GitArguments& arguments,
                                   ErrorPtr* error, const QString& indexPath = QString())
{
    std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
        repository, arguments, ZODivRepositoryCommand::Scope::WorkingTree, error);
    if (!request)
        return std::nullopt;
    if (!indexPath.isEmpty())
        request->environment.insert(QStringLiteral("GIT_INDEX_FILE"), indexPath);
    // The commits are Velto's own keeping: a discard must not fail for want of the user's identity.
    for (const char* role : {"AUTHOR", "COMMITTER"}) {
        request->environment.insert(QStringLiteral("GIT_%1_NAME").arg(QLatin1String(role)),
                                    QStringLiteral("Velto"));
        request->environment.insert(QStringLiteral("GIT_%1_EMAIL").arg(QLatin1String(role)),
                                    QStringLiteral("velto@localhost"));
    }
    return GitRunner::outputOfRun(*request, error);
}

// For commands that print a single object name. The output is checked even after a successful run,
// because the hash becomes an argument or an index entry of a later command.
std::optional<QString> objectHash(const ZODivRepository& repository, const GitArguments& arguments,
                                  ErrorPtr* error, const QString& indexPath = QString())
{
    const std::optional<QByteArray> output = outputOf(repository, arguments, error, indexPath);
    if (!output)
        return std::nullopt;
    const QString hash = QString::fromLatin1(output->trimmed());
    if (ZODivValidateCommitHash(hash))
        return hash;
    setError(error, Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::Generic),
                                {{QString::fromLatin1(ErrorFailureReasonKey),
                                  QStringLiteral("Git named no object for the discarded changes.")}}));
    return std::nullopt;
}

// Paths compare by whole components: "src/a" covers "src/a" and "src/a/b.txt" but not
// "src/ab.txt". Reading the byte after the prefix stays in range, since an equal path has already
// matched and any other match is longer. A path must come without a trailing slash: "src/" would
// not cover "src/b.txt".
bool isAtOrBelow(const QByteArray& filePath, const QList<QByteArray>& paths)
{
    return std::any_of(paths.cbegin(), paths.cend(), [&](const QByteArray& path) {
        return filePath == path || (filePath.startsWith(path) && filePath.at(path.size()) == '/');
    });
}

// The index entries that put the snapshot's files at or below the paths in place of HEAD's.
std::optional<QByteArray> indexInfo(const ZODivRepository& repository,
                                    const ZODivWorkingTreeSnapshot& snapshot,
                                    const QList<QByteArray>& filePaths, const QString& head, ErrorPtr* error)
{
    // update-index takes only a null name as long as the repository's own hashes (64 digits in SHA-256).
    const QByteArray nullObjectName(head.size(), '0');
    QByteArray entries;
    for (const ZODivWorkingTreeSnapshotFile& file : snapshot.files) {
        if (!isAtOrBelow(file.filePath, filePaths))
            continue;
        // Regular and executable files use the snapshot's hash as it is, so their blobs must
        // already be in the object database: write-tree refuses an entry whose object is missing.
        QString blob = file.blobHash;
        QByteArray mode = "100644";
        switch (file.kind) {
        // Mode 0 tells update-index to drop the path, so the files' tree records the file as
        // deleted. The continue goes on to the next file, past the line that appends an ordinary
        // entry.
        case ZODivWorkingTreeSnapshotFile::Kind::Absent:
            entries += "0 " + nullObjectName + '\t' + file.filePath + '\0';
            continue;
        case ZODivWorkingTreeSnapshotFile::Kind::ExecutableFile:
            mode = "100755";
            break;
        // Git stores a link as a blob holding its target. The snapshot has the target and not a
        // hash, so the blob is made here; without "-w" git would only compute the name and
        // write-tree would miss the object.
        case ZODivWorkingTreeSnapshotFile::Kind::SymbolicLink: {
            mode = "120000";
            GitArguments link{QStringLiteral("hash-object"), QStringLiteral("-w"), QStringLiteral("--stdin")};
            const std::optional<QString> hash =
                objectHash(repository, link.setStandardInput(file.linkTarget), error);
            if (!hash)
                return std::nullopt;
            blob = *hash;
            break;
        }
        case ZODivWorkingTreeSnapshotFile::Kind::RegularFile:
            break;
        }
        // One entry reads "100755 <hash>", a tab, then "bin/run" and a NUL. The NUL matches the
        // "-z" of update-index, which takes paths raw, so a newline or quote in a name needs no
        // escaping.
        entries += mode + ' ' + blob.toLatin1() + '\t' + file.filePath + '\0';
    }
    return entries;
}

// The commit: HEAD's tree with the snapshot's files over it, on HEAD and an index commit.
std::optional<QString> stashCommit(const ZODivRepository& repository,
                                   const ZODivWorkingTreeSnapshot& snapshot,
                                   const QList<QByteArray>& filePaths, const QString& head,
                                   const QString& indexPath, ErrorPtr* error)
{
    const std::optional<QByteArray> entries = indexInfo(repository, snapshot, filePaths, head, error);
    if (!entries)
        return std::nullopt;
    // The index commit holds what was staged; an index git cannot write as a tree (a conflict in
    // it) leaves HEAD's.
    std::optional<QString> indexTree;
    // The temporary index serves twice, first for the staged tree and then for the files' tree, so
    // the staged tree must be written before read-tree replaces the contents. Errors are dropped
    // here because HEAD's tree can stand in.
    if (snapshot.hasIndex && ZODivSafeguardFiles::write(indexPath, snapshot.index, nullptr))
        indexTree = objectHash(repository, {QStringLiteral("write-tree")}, nullptr, indexPath);
    if (!indexTree)
        indexTree =
            objectHash(repository, {QStringLiteral("rev-parse"), head + QStringLiteral("^{tree}")}, error);
    GitArguments update{QStringLiteral("update-index"), QStringLiteral("-z"), QStringLiteral("--index-info")};
    GitArguments read{QStringLiteral("read-tree")};
    read.addCommitHash(head);
    // read-tree fills the index with HEAD's entries alone, then update-index lays the snapshot's
    // over them. The other way round, read-tree would wipe them out. Files outside the paths thus
    // keep HEAD's content and do not show up as changes in the stash.
    if (!indexTree || !outputOf(repository, read, error, indexPath) ||
        !outputOf(repository, update.setStandardInput(*entries), error, indexPath))
        return std::nullopt;
    const std::optional<QString> filesTree =
        objectHash(repository, {QStringLiteral("write-tree")}, error, indexPath);
    if (!filesTree)
        return std::nullopt;
    // Subjects as git's own stash saved with a message gives them, which name the branch the changes
    // were made on: the stash's message is the commit's, in a terminal as in the list.
    const QString branch = QString::fromUtf8(outputOf(repository,
                                                      {QStringLiteral("symbolic-ref"), QStringLiteral("-q"),
                                                       QStringLiteral("--short"), QStringLiteral("HEAD")},
                                                      nullptr)
                                                 .value_or(QByteArrayLiteral("(no branch)"))
                                                 .trimmed());
    GitArguments headLine{QStringLiteral("log"), QStringLiteral("-1"), QStringLiteral("--no-show-signature"),
                          QStringLiteral("--encoding=UTF-8"), QStringLiteral("--format=%h %s")};
    // Gives for example "main: 1a2b3c4 Fix typo", and so "index on main: 1a2b3c4 Fix typo" below.
    // On a detached HEAD symbolic-ref fails and the branch reads "(no branch)". A failed log just
    // leaves the text after the colon empty, as it is only a message.
    const QString onHead = QStringLiteral("%1: %2").arg(
        branch,
        QString::fromUtf8(
            outputOf(repository, headLine.addCommitHash(head), nullptr).value_or(QByteArray()).trimmed()));
    GitArguments index{QStringLiteral("commit-tree"), QStringLiteral("-p"), head, QStringLiteral("-m"),
                       QStringLiteral("index on ") + onHead};
    const std::optional<QString> indexCommit = objectHash(repository, index.addCommitHash(*indexTree), error);
    if (!indexCommit)
        return std::nullopt;
    // The order of the parents matters: git's stash commands take the first as the base the
    // changes were made on and the second as the index commit.
    GitArguments files{QStringLiteral("commit-tree"),
                       QStringLiteral("-p"),
                       head,
                       QStringLiteral("-p"),
                       *indexCommit,
                       QStringLiteral("-m"),
                       QStringLiteral("On %1: %2").arg(branch, ZODivDiscardSafeguard::stashMessage())};
    return objectHash(repository, files.addCommitHash(*filesTree), error);
}

} // namespace

std::optional<QString> ZODivDiscardSafeguard::save(const ZODivRepository& repository,
                                                   const ZODivWorkingTreeSnapshot& snapshot,
                                                   const QList<QByteArray>& filePaths, ErrorPtr* error)
{
    const std::optional<QStringList> folder =
        ZODivRepositoryCommand::gitDirectoryFilePaths(repository, {folderName}, error);
    if (!folder || folder->isEmpty())
        return std::nullopt;
    // The error is not passed on: without a commit to stand on, the result is an empty path, which
    // callers must tell apart from nullopt, the failure.
    const std::optional<QByteArray> head =
        outputOf(repository,
                 {QStringLiteral("rev-parse"), QStringLiteral("-q"), QStringLiteral("--verify"),
                  QStringLiteral("HEAD^{commit}")},
                 nullptr);
    if (!head)
        return QString();
    if (!QDir().mkpath(folder->first())) {
        setError(error, ZODivSafeguardFiles::fileError(folder->first(),
                                                       QStringLiteral("The folder could not be made.")));
        return std::nullopt;
    }
    const QString recordPath =
        QDir(folder->first()).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
    const QString indexPath = recordPath + indexSuffix;
    const std::optional<QString> commit =
        stashCommit(repository, snapshot, filePaths, QString::fromLatin1(head->trimmed()), indexPath, error);
    // Goes whether or not the commit was made, since both trees are written by then or no longer
    // wanted.
    QFile::remove(indexPath);
    // The record comes last, so it never names a commit that was not made. Its newline is trimmed
    // off again on reading.
    if (!commit || !ZODivSafeguardFiles::write(recordPath, commit->toLatin1() + '\n', error))
        return std::nullopt;
    return recordPath;
}

// Storing the records in this order leaves the latest discard on top, as each stored stash becomes
// stash@{0}. A missing folder gives an empty list.
QStringList ZODivDiscardSafeguard::recordPathsIn(const QString& gitDirectoryPath)
{
    QStringList paths;
    const QDir folder(QDir(gitDirectoryPath).filePath(folderName));
    // Oldest first; a temporary index or a record still being written is no record.
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files, QDir::Time | QDir::Reversed))
        if (!QUuid::fromString(file.fileName()).isNull())
            paths.append(file.absoluteFilePath());
    return paths;
}

// Goes into the commit when it is made; storing reads the subject back from there, so existing
// records keep the text they were saved with.
QString ZODivDiscardSafeguard::stashMessage()
{
    return QStringLiteral("Changes discarded before Velto ended");
}

bool ZODivDiscardSafeguard::storeOnStashList(const ZODivRepository& repository, const QString& recordPath,
                                             ErrorPtr* error)
{
    QFile record(recordPath);
    const QString commit =
        record.open(QIODevice::ReadOnly) ? QString::fromLatin1(record.readAll().trimmed()) : QString();
    record.close();
    // Written whole or not at all, by us: anything else, or a commit gone since, holds nothing.
    GitArguments subjectOfCommit{QStringLiteral("log"),
                                 QStringLiteral("-1"),
                                 QStringLiteral("--no-walk"),
                                 QStringLiteral("--no-show-signature"),
                                 QStringLiteral("--encoding=UTF-8"),
                                 QStringLiteral("--format=%s")};
    // One run both proves that the commit still exists and fetches its subject. The hash is
    // validated first, so other text in the file never reaches git's command line.
    const std::optional<QByteArray> subject =
        ZODivValidateCommitHash(commit) ? outputOf(repository, subjectOfCommit.addCommitHash(commit), nullptr)
                                        : std::nullopt;
    if (!subject) {
        QFile::remove(recordPath);
        return false;
    }
    // Without "-m" git would list the stash under a stock message of its own. The subject gives
    // "On main: Changes discarded before Velto ended".
    GitArguments store{QStringLiteral("stash"), QStringLiteral("store"), QStringLiteral("-m"),
                       QString::fromUtf8(subject->trimmed())};
    // The record stays when git refuses, so the changes can still be found and stored by a later
    // call.
    if (!outputOf(repository, store.addCommitHash(commit), error))
        return false;
    QFile::remove(recordPath);
    return true;
}
