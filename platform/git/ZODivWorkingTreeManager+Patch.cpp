#include "ZODivWorkingTreeManager.h"

#include "Error.h"
#include "GitArguments.h"
#include "ZODivConfig.h"
#include "ZODivDiffOptions.h"
#include "ZODivError.h"
#include "ZODivRepositoryCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QVariantMap>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// git diff takes no pathspec file, so the paths go on the command line in slices well below the
// argv limit; each file's section stands on its own, so the slices' patches join into one.
constexpr qsizetype PathsPerCommand = 500;

// The context lines of a patch file: the ones asked for, or diff.context's (git's 3 when unset),
// except that the user's diff.context=0 would write a patch that git apply and git am refuse
// wherever a change is not at a file's start or end.
QString contextLinesOption(const ZODivRepository& repository, quint64 contextLines)
{
    if (contextLines > 0)
        return QStringLiteral("-U%1").arg(contextLines);
    bool isNumber = false;
    const int configured = ZODivConfig::configWithRepository(repository)
                               .valueForKey(QStringLiteral("diff.context"), nullptr)
                               .value_or(QString())
                               .toInt(&isNumber);
    return isNumber && configured == 0 ? QStringLiteral("-U3") : QString();
}

} // namespace

std::optional<QByteArray> ZODivWorkingTreeManager::patchByComparingWorkingTreeWithIndexForFilePaths(
    const std::optional<QList<QByteArray>>& filePaths, const QVariantMap& options, bool omitsPrefixes,
    ErrorPtr* error) const
{
    return patchForFilePaths(false, filePaths, options, omitsPrefixes, error);
}

std::optional<QByteArray> ZODivWorkingTreeManager::patchByComparingIndexWithBaseForFilePaths(
    const std::optional<QList<QByteArray>>& filePaths, const QVariantMap& options, bool omitsPrefixes,
    ErrorPtr* error) const
{
    return patchForFilePaths(true, filePaths, options, omitsPrefixes, error);
}

std::optional<QByteArray> ZODivWorkingTreeManager::patchForFilePaths(
    bool comparesIndexWithBase, const std::optional<QList<QByteArray>>& filePaths, const QVariantMap& options,
    bool omitsPrefixes, ErrorPtr* error) const
{
    const QString contextLines = contextLinesOption(
        m_repository, options.value(QString::fromLatin1(ZODivDiffOptionContextLines)).toULongLong());
    const auto patchOfSlice = [&](const QList<QByteArray>& slice,
                                  bool hasPaths) -> std::optional<QByteArray> {
        // A patch for git apply: binary changes whole, no colour, no external or converting diff,
        // a submodule as the commits of its pointer whatever diff.submodule says (its log is no
        // patch, and its own files' diff would apply to the superproject's paths).
        // No index refresh: git 2.39 takes index.lock for it even in a background read.
        GitArguments arguments{QStringLiteral("-c"),
                               QStringLiteral("diff.autoRefreshIndex=false"),
                               QStringLiteral("--literal-pathspecs"),
                               QStringLiteral("diff"),
                               QStringLiteral("--binary"),
                               QStringLiteral("--no-color"),
                               QStringLiteral("--no-ext-diff"),
                               QStringLiteral("--no-textconv"),
                               QStringLiteral("--submodule=short"),
                               QStringLiteral("-M")};
        arguments.addIf(comparesIndexWithBase, QStringLiteral("--cached"));
        arguments.add(omitsPrefixes ? QStringLiteral("--no-prefix") : QStringLiteral("--src-prefix=a/"));
        arguments.addIf(!omitsPrefixes, QStringLiteral("--dst-prefix=b/"));
        arguments.addIf(!contextLines.isEmpty(), contextLines);
        arguments.addIf(options.value(QString::fromLatin1(ZODivDiffOptionIgnoreWhitespaceChanges)).toBool(),
                        QStringLiteral("--ignore-all-space"));
        if (hasPaths)
            arguments.addPathBytes(slice);
        return ZODivRepositoryCommand::outputOfBackgroundRead(
            m_repository, arguments, ZODivRepositoryCommand::Scope::WorkingTree, error);
    };
    if (!filePaths)
        return patchOfSlice({}, false);
    QByteArray patch;
    for (qsizetype start = 0; start < filePaths->size(); start += PathsPerCommand) {
        const std::optional<QByteArray> slice = patchOfSlice(filePaths->mid(start, PathsPerCommand), true);
        if (!slice)
            return std::nullopt;
        patch.append(*slice);
    }
    return patch;
}

std::optional<QString> ZODivWorkingTreeManager::formatPatchForRevision(
    const QString& revision, const QString& destinationFolderPath, unsigned startingNumber,
    bool omitsPrefixes, const std::shared_ptr<GitCancellationToken>& cancellationToken, ErrorPtr* error) const
{
    // format-patch leaves merges out of its walk: "-1" of a merge writes the patch of another commit
    // below it. A merge has no patch of its own, so it is refused.
    const std::optional<QString> hash =
        ZODivRepositoryCommand::commitHashForRevision(m_repository, revision, error);
    if (!hash)
        return std::nullopt;
    GitArguments parentsArguments{QStringLiteral("rev-list"), QStringLiteral("--parents"),
                                  QStringLiteral("--max-count=1")};
    parentsArguments.addRevision(*hash);
    const std::optional<QByteArray> parents = ZODivRepositoryCommand::outputOfRun(
        m_repository, parentsArguments, ZODivRepositoryCommand::Scope::GitDirectory, error);
    if (!parents)
        return std::nullopt;
    if (parents->trimmed().split(' ').size() > 2) {
        // A refusal of our own, not a name git refuses: its reason is what the user reads, with a
        // full hash shortened so that it fits an alert's line.
        const QString reason = QStringLiteral("“%1” is a merge commit, which has no patch of its own.")
                                   .arg(revision == *hash ? hash->left(10) : revision);
        setError(error, Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::Generic),
                                    {{QString::fromLatin1(ErrorFailureReasonKey), reason},
                                     {QString::fromLatin1(ZODivCommandErrorOutputErrorKey), reason},
                                     {QString::fromLatin1(ZODivRevisionErrorKey), revision}}));
        return std::nullopt;
    }
    // git writes straight into its folder: it gets a temporary one beside the destination (the same
    // file system), and the finished file is renamed into place, so that a failed or cancelled run
    // leaves nothing half-written and an existing file of that name stays whole until then.
    const QString folder = QDir(destinationFolderPath).absolutePath();
    QTemporaryDir temporaryFolder(QDir(folder).filePath(QStringLiteral(".format-patch-XXXXXX")));
    if (!temporaryFolder.isValid()) {
        setError(error, Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::Generic),
                                    {{QString::fromLatin1(ErrorFailureReasonKey),
                                      QStringLiteral("No file can be written in “%1”.").arg(folder)},
                                     {QString::fromLatin1(ErrorFilePathKey), folder}}));
        return std::nullopt;
    }
    // One file, whatever format.coverLetter says; git 2.39's format-patch follows diff.noprefix, so
    // the prefixes are named, as a patch that git am applies has them. Each run makes a series of
    // one: under format.numbered the third patch of three said "[PATCH 3/3]", the second "[PATCH 2/2]".
    GitArguments arguments{QStringLiteral("format-patch"),
                           QStringLiteral("-1"),
                           QStringLiteral("--no-cover-letter"),
                           QStringLiteral("--no-numbered"),
                           QStringLiteral("--no-color"),
                           QStringLiteral("--no-ext-diff"),
                           QStringLiteral("--binary"),
                           QStringLiteral("--start-number=%1").arg(startingNumber),
                           QStringLiteral("--output-directory=") + temporaryFolder.path()};
    arguments.add(omitsPrefixes ? QStringLiteral("--no-prefix") : QStringLiteral("--src-prefix=a/"));
    const QString contextLines = contextLinesOption(m_repository, 0);
    arguments.addIf(!omitsPrefixes, QStringLiteral("--dst-prefix=b/"))
        .addIf(!contextLines.isEmpty(), contextLines)
        .addRevision(*hash);
    std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
        m_repository, arguments, ZODivRepositoryCommand::Scope::GitDirectory, error);
    if (!request)
        return std::nullopt;
    request->cancellationToken = cancellationToken;
    const std::optional<QByteArray> output = GitRunner::outputOfRun(*request, error);
    if (!output)
        return std::nullopt;
    const QString writtenPath = QFile::decodeName(output->trimmed());
    if (writtenPath.isEmpty() || writtenPath.contains(QLatin1Char('\n')) ||
        QFileInfo(writtenPath).absolutePath() != QFileInfo(temporaryFolder.path()).absoluteFilePath()) {
        setError(error, Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::OutputParse),
                                    {{QString::fromLatin1(ErrorFailureReasonKey),
                                      QStringLiteral("git format-patch named no single file.")}}));
        return std::nullopt;
    }
    const QString path = QDir(folder).filePath(QFileInfo(writtenPath).fileName());
    if (std::rename(QFile::encodeName(writtenPath).constData(), QFile::encodeName(path).constData()) != 0) {
        setError(error, Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::Generic),
                                    {{QString::fromLatin1(ErrorFailureReasonKey),
                                      QStringLiteral("The patch could not be saved as “%1”: %2")
                                          .arg(path, QString::fromLocal8Bit(std::strerror(errno)))},
                                     {QString::fromLatin1(ErrorFilePathKey), path}}));
        return std::nullopt;
    }
    return path;
}
