#include "ZODivCommit.h"

#include "Error.h"
#include "GitArguments.h"
#include "GitCancellationToken.h"
#include "GitRunner.h"
#include "ZODivCommitStreamParser.h"
#include "ZODivError.h"
#include "ZODivLogOptions.h"
#include "ZODivRepositoryCommand.h"

#include <algorithm>

namespace {
// Revisions that are options of git log: the refs of one kind each.
bool isRefKindOption(const QString& revision)
{
    return revision == QLatin1String("--all") || revision == QLatin1String("--branches") ||
           revision == QLatin1String("--remotes") || revision == QLatin1String("--tags");
}

QString gitDate(const QDateTime& date)
{
    return date.toUTC().toString(Qt::ISODate);
}

// git keeps only the last -G, so several content patterns become one alternation.
QString contentPattern(const QStringList& patterns, bool extended)
{
    if (patterns.size() == 1)
        return patterns.first();
    const QString open = extended ? QStringLiteral("(") : QStringLiteral("\\(");
    const QString close = extended ? QStringLiteral(")") : QStringLiteral("\\)");
    QStringList groups;
    for (const QString& pattern : patterns)
        groups.append(open + pattern + close);
    return groups.join(extended ? QStringLiteral("|") : QStringLiteral("\\|"));
}

// The one `git log` of every commit query; its settings in the user's configuration that would
// change what it prints or selects are overridden.
GitArguments logArguments(const QString& format, const QStringList& revisions, const QStringList& filePaths,
                          const ZODivLogOptions& options)
{
    GitArguments arguments{QStringLiteral("--literal-pathspecs"), QStringLiteral("log"), QStringLiteral("-z"),
                           QStringLiteral("--no-color"), QStringLiteral("--no-show-signature")};
    // git's own decorations named explicitly: "log.excludeDecoration" would hide refs (every tag,
    // say), and with any pattern set git decorates notes and prefetched refs as well. Replace refs
    // are left out too: git decorates a replaced commit with "replaced", which is no ref.
    if (options.omitsRefNames)
        arguments.add(QStringLiteral("--no-decorate"));
    else
        arguments.add(
            {QStringLiteral("--decorate=full"), QStringLiteral("--decorate-refs=HEAD"),
             QStringLiteral("--decorate-refs=refs/heads/"), QStringLiteral("--decorate-refs=refs/tags/"),
             QStringLiteral("--decorate-refs=refs/remotes/"), QStringLiteral("--decorate-refs=refs/stash")});
    // Without ref names the decorations field stays, empty, so that the parser reads the same fields.
    arguments.add(
        {QStringLiteral("--encoding=UTF-8"),
         options.omitsRefNames ? QString(format).replace(QStringLiteral("%D"), QString()) : format});
    // Both sort bits ask for parents after children in date order; date alone is git's own order.
    if (options.sortByTopoOrder)
        arguments.add(options.sortByDate ? QStringLiteral("--date-order") : QStringLiteral("--topo-order"));
    arguments.addIf(options.reverseOrder, QStringLiteral("--reverse"));
    arguments.addIf(options.firstParent, QStringLiteral("--first-parent"));
    arguments.addIf(options.listsGivenCommitsOnly, QStringLiteral("--no-walk"));
    if (options.rightSideWithoutCopies)
        arguments.add(QStringLiteral("--cherry-pick")).add(QStringLiteral("--right-only"));
    if (options.limit && *options.limit > 0)
        arguments.add(QStringLiteral("--max-count=%1").arg(*options.limit));
    if (options.offset && *options.offset > 0)
        arguments.add(QStringLiteral("--skip=%1").arg(*options.offset));
    // "log.follow" would follow renames of a single path unasked.
    arguments.add(options.followRenames ? QStringLiteral("--follow") : QStringLiteral("--no-follow"));
    // "log.mailmap=false" would match authors and committers as recorded, not as the rows read them.
    arguments.add(QStringLiteral("--use-mailmap"));
    // "grep.patternType" would otherwise choose how patterns are read.
    arguments.add(options.extendedRegexSyntax ? QStringLiteral("-E") : QStringLiteral("--basic-regexp"));
    // What people type to find a commit ("fix", "anna") finds it whatever the letter case.
    arguments.addIf(options.searchPatterns || options.searchAuthorPatterns ||
                        options.searchCommitterPatterns || options.searchContentPatterns,
                    QStringLiteral("--regexp-ignore-case"));
    // A second message filter narrows the list: git alone takes a commit matching any one pattern.
    arguments.addIf(options.searchPatterns && options.searchPatterns->size() > 1,
                    QStringLiteral("--all-match"));
    // Patterns are attached to their option, so that one that starts with "-" stays a pattern.
    for (const QString& pattern : options.searchPatterns.value_or(QStringList()))
        arguments.add(QStringLiteral("--grep=") + pattern);
    for (const QString& pattern : options.searchAuthorPatterns.value_or(QStringList()))
        arguments.add(QStringLiteral("--author=") + pattern);
    for (const QString& pattern : options.searchCommitterPatterns.value_or(QStringList()))
        arguments.add(QStringLiteral("--committer=") + pattern);
    if (options.searchContentPatterns && !options.searchContentPatterns->isEmpty())
        arguments.add(QStringLiteral("-G") +
                      contentPattern(*options.searchContentPatterns, options.extendedRegexSyntax));
    if (options.sinceDate && options.sinceDate->isValid())
        arguments.add(QStringLiteral("--since=") + gitDate(*options.sinceDate));
    if (options.untilDate && options.untilDate->isValid())
        arguments.add(QStringLiteral("--until=") + gitDate(*options.untilDate));
    for (const QString& revision : revisions) {
        if (isRefKindOption(revision))
            arguments.add(revision);
        else
            arguments.addRevision(revision);
    }
    arguments.addPaths(filePaths);
    return arguments;
}

bool runLog(const ZODivRepository& repository, const GitArguments& arguments,
            const std::shared_ptr<GitCancellationToken>& cancellationToken,
            std::function<void(const QByteArray&)> outputHandler, ErrorPtr* error)
{
    std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
        repository, arguments, ZODivRepositoryCommand::Scope::GitDirectory, error);
    if (!request)
        return false;
    request->isBackgroundRead = true;
    // Letter case is folded within the locale's character set: in "C" only ASCII letters match
    // their other case ("élan" missed "Élan"). An empty LANGUAGE keeps git's messages in English.
    request->environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    request->environment.insert(QStringLiteral("LANGUAGE"), QString());
    request->cancellationToken = cancellationToken;
    request->standardOutputHandler = std::move(outputHandler);
    return GitRunner::outputOfRun(*request, error).has_value();
}
} // namespace

std::optional<QList<ZODivCommit>> ZODivCommit::allCommitsForRevisions(const QStringList& revisions,
                                                                      const QStringList& filePaths,
                                                                      const ZODivRepository& repository,
                                                                      const ZODivLogOptions& options,
                                                                      ErrorPtr* error)
{
    QList<ZODivCommit> commits;
    if (!enumerateCommitsForRevisions(
            revisions, filePaths, repository, options, {},
            [&commits](const ZODivCommit& commit) { commits.append(commit); }, error))
        return std::nullopt;
    return commits;
}

bool ZODivCommit::enumerateCommitsForRevisions(const QStringList& revisions, const QStringList& filePaths,
                                               const ZODivRepository& repository,
                                               const ZODivLogOptions& options,
                                               const std::shared_ptr<GitCancellationToken>& cancellationToken,
                                               const std::function<void(const ZODivCommit&)>& handler,
                                               ErrorPtr* error)
{
    // Nothing reaches the handler once cancelled, even what git printed before it noticed.
    const auto isCancelled = [&cancellationToken] {
        return cancellationToken && cancellationToken->isCancelled();
    };
    ZODivCommitStreamParser parser([&handler, &isCancelled](const ZODivCommit& commit) {
        if (!isCancelled())
            handler(commit);
    });
    const GitArguments arguments =
        logArguments(ZODivCommitStreamParser::format(), revisions, filePaths, options);
    if (!runLog(
            repository, arguments, cancellationToken,
            [&parser, &isCancelled](const QByteArray& chunk) {
                if (!isCancelled())
                    parser.feed(chunk);
            },
            error))
        return false;
    if (isCancelled()) {
        setError(error, Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::Cancelled)));
        return false;
    }
    return parser.finish(error);
}

std::optional<QStringList> ZODivCommit::allCommitHashesForRevisions(const QStringList& revisions,
                                                                    const QStringList& filePaths,
                                                                    const ZODivRepository& repository,
                                                                    const ZODivLogOptions& options,
                                                                    ErrorPtr* error)
{
    const GitArguments arguments = logArguments(QStringLiteral("--format=%H"), revisions, filePaths, options);
    QByteArray output;
    if (!runLog(
            repository, arguments, {}, [&output](const QByteArray& chunk) { output.append(chunk); }, error))
        return std::nullopt;
    return commitHashesFromListOutput(output);
}

QStringList ZODivCommit::commitHashesFromListOutput(const QByteArray& output)
{
    QStringList hashes;
    qsizetype start = 0;
    for (qsizetype end = 0; end <= output.size(); ++end) {
        if (end < output.size() && output[end] != '\n' && output[end] != '\0')
            continue;
        if (end > start)
            hashes.append(QString::fromLatin1(output.sliced(start, end - start)));
        start = end + 1;
    }
    return hashes;
}

std::optional<quint64> ZODivCommit::countAllCommitsForRevisions(const QStringList& revisions,
                                                                const QStringList& filePaths,
                                                                const ZODivRepository& repository,
                                                                const ZODivLogOptions& options,
                                                                ErrorPtr* error)
{
    // The same query as the commits, so that every option counts alike; only the NULs are kept.
    quint64 count = 0;
    const GitArguments arguments = logArguments(QStringLiteral("--format=%H"), revisions, filePaths, options);
    if (!runLog(
            repository, arguments, {},
            [&count](const QByteArray& chunk) {
                count += quint64(std::count(chunk.begin(), chunk.end(), '\0'));
            },
            error))
        return std::nullopt;
    return count;
}
