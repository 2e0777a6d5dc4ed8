#include "ZODivDiffCommands.h"

#include "Error.h"
#include "GitArguments.h"
#include "ZODivDiffOptions.h"
#include "ZODivDiffParser.h"
#include "ZODivError.h"
#include "ZODivErrorClassifier.h"
#include "ZODivRepositoryCommand.h"
#include "ZODivSubmoduleCommands.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Global options first: patch headers quoted as the parser expects, a blank context line written
// with its space (an empty line ends a chunk), pathspecs taken literally.
GitArguments commandWithOptions(const QString& command, const QVariantMap& options,
                                const QString& configuration = {})
{
    GitArguments arguments{QStringLiteral("-c"), QStringLiteral("core.quotePath=true"), QStringLiteral("-c"),
                           QStringLiteral("diff.suppressBlankEmpty=false")};
    if (!configuration.isEmpty())
        arguments.add({QStringLiteral("-c"), configuration});
    arguments.add({QStringLiteral("--literal-pathspecs"), command, QStringLiteral("--raw"),
                   QStringLiteral("-z"), QStringLiteral("-p"), QStringLiteral("--no-color"),
                   QStringLiteral("--no-ext-diff"), QStringLiteral("--no-textconv"),
                   QStringLiteral("--src-prefix=a/"), QStringLiteral("--dst-prefix=b/"),
                   QStringLiteral("--submodule=short"), QStringLiteral("-M"), QStringLiteral("-C")});
    const quint64 contextLines =
        options.value(QString::fromLatin1(ZODivDiffOptionContextLines)).toULongLong();
    if (contextLines > 0)
        arguments.add(QStringLiteral("-U%1").arg(contextLines));
    arguments.addIf(options.value(QString::fromLatin1(ZODivDiffOptionIgnoreWhitespaceChanges)).toBool(),
                    QStringLiteral("--ignore-all-space"));
    return arguments;
}

// The commit on one side of a submodule pointer's patch ("-Subproject commit <hash>", "+… <hash>"
// with "-dirty" for a checkout with changes); empty where that side has none.
QString submoduleCommitHashInPatch(const QByteArray& patch, char side)
{
    const QByteArray marker = side + QByteArrayLiteral("Subproject commit ");
    for (const QByteArray& line : patch.split('\n')) {
        if (!line.startsWith(marker))
            continue;
        QByteArray hash = line.mid(marker.size());
        if (hash.endsWith("-dirty"))
            hash.chop(6);
        return QString::fromLatin1(hash);
    }
    return {};
}

// A submodule's pointer reads on with the commits it moved over, as git's log form of a
// submodule diff gives them; a combined diff's pointer stays as it is.
QList<ZODivDiff> withSubmoduleCommitRanges(const ZODivRepository& repository, QList<ZODivDiff> diffs)
{
    for (ZODivDiff& diff : diffs) {
        if (!diff.isSubmodule() || diff.numberOfParents() != 1 || diff.isTooLarge())
            continue;
        const QString path =
            QString::fromUtf8(diff.status() == 'D' ? diff.oldFilePathBytes() : diff.filePathBytes());
        diff = diff.withSubmoduleCommitRange(ZODivSubmoduleCommands::commitRangeOfSubmoduleAtPath(
            repository, path, submoduleCommitHashInPatch(diff.rawDiff(), '-'),
            submoduleCommitHashInPatch(diff.rawDiff(), '+')));
    }
    return diffs;
}

std::optional<QList<ZODivDiff>> run(const ZODivRepository& repository, const GitArguments& arguments,
                                    ZODivRepositoryCommand::Scope scope, const QVariantMap& options,
                                    bool differencesExitOne, ErrorPtr* error,
                                    const std::shared_ptr<GitCancellationToken>& cancellationToken = {},
                                    const QMap<QString, QString>& environment = {})
{
    std::optional<GitRunRequest> request =
        ZODivRepositoryCommand::request(repository, arguments, scope, error);
    if (!request)
        return std::nullopt;
    request->isBackgroundRead = true;
    request->environment.insert(environment);
    request->cancellationToken = cancellationToken ? cancellationToken : GitCancellationToken::make();
    const bool isLimited = !options.value(QString::fromLatin1(ZODivDiffOptionShowsLargeDiffs)).toBool();
    QByteArray output;
    qint64 lines = 0;
    bool passedLimit = false;
    request->standardOutputHandler = [&](const QByteArray& data) {
        if (passedLimit)
            return;
        output.append(data);
        lines += data.count('\n');
        if (isLimited && (lines > ZODivDiffCommands::maximumNumberOfLines ||
                          output.size() > ZODivDiffCommands::maximumNumberOfBytes)) {
            passedLimit = true;
            request->cancellationToken->cancel();
        }
    };
    GitRunResult result = GitRunner::run(*request);
    const bool exitedNormally = result.started && !result.cancelled &&
                                (result.exitStatus == 0 || (differencesExitOne && result.exitStatus == 1));
    if (!passedLimit && !exitedNormally) {
        setError(error, ZODivErrorClassifier::errorForRun(*request, result));
        return std::nullopt;
    }
    std::optional<QList<ZODivDiff>> diffs = ZODivDiffParser::diffsFromOutput(
        output, !passedLimit, error,
        !options.value(QString::fromLatin1(ZODivDiffOptionReadsSummaries)).toBool());
    if (!diffs)
        return std::nullopt;
    return withSubmoduleCommitRanges(repository, std::move(*diffs));
}

// Without a choice a merge is compared with its first parent, so that it shows what it brought
// in: a dense combined diff of a clean merge lists no file at all.
QString mergeOption(const QVariantMap& options)
{
    if (options.value(QString::fromLatin1(ZODivDiffOptionMergeCommitsMergedFilePaths)).toBool())
        return QStringLiteral("--diff-merges=combined");
    return QStringLiteral("--diff-merges=first-parent");
}

// The same renames and copies as the patch, so the counts fall on the same paths.
GitArguments numstatCommand(const QString& command, const QVariantMap& options)
{
    GitArguments arguments{QStringLiteral("--literal-pathspecs"), command, QStringLiteral("--numstat"),
                           QStringLiteral("-z"), QStringLiteral("-M"), QStringLiteral("-C")};
    arguments.addIf(options.value(QString::fromLatin1(ZODivDiffOptionIgnoreWhitespaceChanges)).toBool(),
                    QStringLiteral("--ignore-all-space"));
    return arguments;
}

std::optional<QHash<QByteArray, ZODivDiffParser::LineCounts>>
lineCounts(const ZODivRepository& repository, const GitArguments& arguments, ErrorPtr* error)
{
    const std::optional<QByteArray> output = ZODivRepositoryCommand::outputOfBackgroundRead(
        repository, arguments, ZODivRepositoryCommand::Scope::GitDirectory, error);
    if (!output)
        return std::nullopt;
    return ZODivDiffParser::lineCountsFromNumstatOutput(*output, error);
}

std::optional<QList<ZODivDiff>> summaries(const ZODivRepository& repository, const GitArguments& arguments,
                                          ErrorPtr* error)
{
    const std::optional<QByteArray> output = ZODivRepositoryCommand::outputOfBackgroundRead(
        repository, arguments, ZODivRepositoryCommand::Scope::GitDirectory, error);
    if (!output)
        return std::nullopt;
    return ZODivDiffParser::summariesFromRawNumstatOutput(*output, error);
}

} // namespace

namespace ZODivDiffCommands {

std::optional<QList<ZODivDiff>> diffsForCommit(const ZODivRepository& repository, const QString& revision,
                                               const QStringList& filePaths, const QVariantMap& options,
                                               ErrorPtr* error,
                                               const std::shared_ptr<GitCancellationToken>& cancellationToken)
{
    GitArguments arguments = commandWithOptions(QStringLiteral("diff-tree"), options);
    arguments
        .add({QStringLiteral("-r"), QStringLiteral("--root"), QStringLiteral("--no-commit-id"),
              mergeOption(options)})
        .addRevision(revision)
        .addPaths(filePaths);
    return run(repository, arguments, ZODivRepositoryCommand::Scope::GitDirectory, options, false, error,
               cancellationToken);
}

std::optional<QHash<QByteArray, ZODivDiffParser::LineCounts>>
lineCountsForCommit(const ZODivRepository& repository, const QString& revision,
                    const QList<QByteArray>& filePaths, const QVariantMap& options, ErrorPtr* error)
{
    GitArguments arguments = numstatCommand(QStringLiteral("diff-tree"), options);
    arguments.add({QStringLiteral("-r"), QStringLiteral("--root"), QStringLiteral("--no-commit-id"),
                   mergeOption(options)});
    arguments.addRevision(revision).addPathBytes(filePaths);
    return lineCounts(repository, arguments, error);
}

std::optional<QList<ZODivDiff>> diffsByComparingRevisions(const ZODivRepository& repository,
                                                          const QString& fromRevision,
                                                          const QString& toRevision,
                                                          const QStringList& filePaths,
                                                          const QVariantMap& options, ErrorPtr* error)
{
    GitArguments arguments = commandWithOptions(QStringLiteral("diff-tree"), options);
    arguments.add(QStringLiteral("-r")).addRevisions({fromRevision, toRevision}).addPaths(filePaths);
    return run(repository, arguments, ZODivRepositoryCommand::Scope::GitDirectory, options, false, error);
}

// A range is read by git diff, which unlike diff-tree follows "diff.ignoreSubmodules": a moved
// submodule's pointer is a change of the range whatever it says.
std::optional<QList<ZODivDiff>> diffsForRevisionRange(const ZODivRepository& repository,
                                                      const QString& fromRevision, const QString& toRevision,
                                                      const QStringList& filePaths,
                                                      const QVariantMap& options, ErrorPtr* error)
{
    const QString range = QStringLiteral("%1...%2").arg(fromRevision, toRevision);
    GitArguments arguments = commandWithOptions(QStringLiteral("diff"), options);
    arguments.add(QStringLiteral("--ignore-submodules=none")).addRevision(range).addPaths(filePaths);
    return run(repository, arguments, ZODivRepositoryCommand::Scope::GitDirectory, options, false, error);
}

std::optional<QList<ZODivDiff>> summariesByComparingRevisions(const ZODivRepository& repository,
                                                              const QString& fromRevision, const QString& toRevision,
                                                              const QStringList& filePaths,
                                                              const QVariantMap& options, ErrorPtr* error)
{
    GitArguments arguments = numstatCommand(QStringLiteral("diff-tree"), options);
    arguments.add({QStringLiteral("--raw"), QStringLiteral("-r")}).addRevisions({fromRevision, toRevision}).addPaths(filePaths);
    return summaries(repository, arguments, error);
}

std::optional<QList<ZODivDiff>> summariesForRevisionRange(const ZODivRepository& repository,
                                                          const QString& fromRevision, const QString& toRevision,
                                                          const QStringList& filePaths, const QVariantMap& options,
                                                          ErrorPtr* error)
{
    GitArguments arguments = numstatCommand(QStringLiteral("diff"), options);
    arguments.add({QStringLiteral("--raw"), QStringLiteral("--ignore-submodules=none")})
        .addRevision(QStringLiteral("%1...%2").arg(fromRevision, toRevision))
        .addPaths(filePaths);
    return summaries(repository, arguments, error);
}

std::optional<QList<ZODivDiff>> diffsByComparingWorkingTreeToIndex(const ZODivRepository& repository,
                                                                   const QList<QByteArray>& filePaths,
                                                                   const QVariantMap& options,
                                                                   ErrorPtr* error)
{
    // git 2.39 writes refreshed stat data into the index after a working-tree diff, taking
    // index.lock whatever GIT_OPTIONAL_LOCKS says, so a read beside a staging command made it fail.
    // Without the refresh git reports files whose stat data alone changed; they are left out here.
    GitArguments arguments =
        commandWithOptions(QStringLiteral("diff"), options, QStringLiteral("diff.autoRefreshIndex=false"));
    arguments.addPathBytes(filePaths);
    std::optional<QList<ZODivDiff>> diffs =
        run(repository, arguments, ZODivRepositoryCommand::Scope::WorkingTree, options, false, error);
    // Under --ignore-all-space a change of whitespace alone reads the same, and stays as git gives it.
    if (diffs && !options.value(QString::fromLatin1(ZODivDiffOptionIgnoreWhitespaceChanges)).toBool())
        diffs->removeIf([](const ZODivDiff& diff) {
            return diff.rawDiff().isEmpty() && diff.status() == 'M' && !diff.isTooLarge() &&
                   diff.fileMode() == diff.originalFileMode();
        });
    return diffs;
}

std::optional<QList<ZODivDiff>> diffsByComparingIndexToHEAD(const ZODivRepository& repository,
                                                            const QList<QByteArray>& filePaths,
                                                            const QVariantMap& options, ErrorPtr* error)
{
    GitArguments arguments = commandWithOptions(QStringLiteral("diff"), options);
    arguments.add(QStringLiteral("--cached")).addPathBytes(filePaths);
    return run(repository, arguments, ZODivRepositoryCommand::Scope::WorkingTree, options, false, error);
}

std::optional<QList<ZODivDiff>> diffsForUntrackedFile(const ZODivRepository& repository,
                                                      const QByteArray& filePath, const QVariantMap& options,
                                                      ErrorPtr* error)
{
    GitArguments arguments = commandWithOptions(QStringLiteral("diff"), options);
    const QString fullPath =
        QDir(repository.workingTreeDirectoryPath()).filePath(QFile::decodeName(filePath));
    if (!QFileInfo(fullPath).isSymLink()) {
        // --no-index takes file names, not pathspecs, and exits 1 when they differ.
        arguments.add(QStringLiteral("--no-index")).addPathBytes({QByteArrayLiteral("/dev/null"), filePath});
        return run(repository, arguments, ZODivRepositoryCommand::Scope::WorkingTree, options, true, error);
    }
    // --no-index follows a link to a folder and compares /dev/null with "<link>/null", which fails
    // with no patch (read as no change). Against an index of its own that holds the link as intended
    // for adding, git diffs the link itself; the repository's index is not touched.
    const QTemporaryDir folder;
    if (!folder.isValid()) {
        setError(error, Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::Generic),
                                    {{QString::fromLatin1(ErrorFailureReasonKey),
                                      QStringLiteral("No temporary index can be written for “%1”.")
                                          .arg(QFile::decodeName(filePath))}}));
        return std::nullopt;
    }
    const QMap<QString, QString> ownIndex{
        {QStringLiteral("GIT_INDEX_FILE"), folder.filePath(QStringLiteral("index"))}};
    GitArguments intentToAdd{QStringLiteral("--literal-pathspecs"), QStringLiteral("add"),
                             QStringLiteral("--intent-to-add"), QStringLiteral("--force")};
    intentToAdd.addPathBytes({filePath});
    std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
        repository, intentToAdd, ZODivRepositoryCommand::Scope::WorkingTree, error);
    if (!request)
        return std::nullopt;
    request->environment.insert(ownIndex);
    if (!GitRunner::outputOfRun(*request, error))
        return std::nullopt;
    arguments.addPathBytes({filePath});
    return run(repository, arguments, ZODivRepositoryCommand::Scope::WorkingTree, options, false, error, {},
               ownIndex);
}

// Each setting here undoes one of the user's that made the patch fail to apply or apply otherwise:
// diff.context=0 (no chunk applies), a textconv driver (the converted text is no patch of the
// file), diff.submodule=log (a list of commits), diff.ignoreSubmodules=all (a submodule's pointer
// left out), diff.noprefix (a path's first folder taken away).
GitArguments argumentsOfPatchForApplying()
{
    return GitArguments{QStringLiteral("diff"),
                        QStringLiteral("--binary"),
                        QStringLiteral("--no-color"),
                        QStringLiteral("--no-ext-diff"),
                        QStringLiteral("--no-textconv"),
                        QStringLiteral("--submodule=short"),
                        QStringLiteral("--ignore-submodules=none"),
                        QStringLiteral("-U3"),
                        QStringLiteral("--src-prefix=a/"),
                        QStringLiteral("--dst-prefix=b/")};
}

} // namespace ZODivDiffCommands
