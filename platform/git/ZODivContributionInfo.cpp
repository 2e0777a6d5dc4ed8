/*
 * Counts commits per person from the output of one `git log` run. The repository calls pick a
 * format of two fields per commit (one role) or four (both roles), logOutput runs git, logFields
 * cuts the bytes at the NULs and checks that whole commits came, and countedPeople tallies and
 * sorts. The number of fields and the offsets used in parsing must match the format string, so a
 * change to one needs a change to the other. The parsing calls work on bytes alone and need no
 * repository.
 */
#include "ZODivContributionInfo.h"

#include "Error.h"
#include "GitArguments.h"
#include "GitOutputText.h"
#include "ZODivError.h"
#include "ZODivRepositoryCommand.h"

#include <QHash>
#include <algorithm>

namespace {

std::optional<QByteArray> logOutput(const ZODivRepository& repository, const QString& format, const QString& revision,
                                    const QStringList& filePaths, unsigned limit, ErrorPtr* error)
{
    // A file name with "*" or a leading ":" names that file, never a pattern or pathspec magic.
    // Names come in UTF-8 whatever "i18n.logOutputEncoding" asks for. "log.follow" would count the
    // people of a file's older names, whose commits its history does not list.
    GitArguments arguments{QStringLiteral("--literal-pathspecs"),
                           QStringLiteral("log"),
                           QStringLiteral("-z"),
                           QStringLiteral("--no-show-signature"),
                           QStringLiteral("--encoding=UTF-8"),
                           QStringLiteral("--no-follow"),
                           format};
    // A limit of 0 adds no option, so the walk is unbounded. The limit counts commits, not people.
    arguments.addIf(limit > 0, QStringLiteral("--max-count=%1").arg(limit));
    // "--all" is an option of git log; any other text is a revision and never read as an option.
    if (revision == QLatin1String(ZODivAllRefsRevision))
        arguments.add(revision);
    else
        arguments.addRevision(revision);
    arguments.addPaths(filePaths);
    return ZODivRepositoryCommand::outputOfRun(repository, arguments, ZODivRepositoryCommand::Scope::GitDirectory,
                                               error);
}

// The NUL-separated fields of the output, a whole number of commits of `fieldsPerCommit` each.
std::optional<QList<QByteArray>> logFields(const QByteArray& output, qsizetype fieldsPerCommit, ErrorPtr* error)
{
    // With -z each commit ends in a NUL, so the split leaves one empty piece at the end. Just that
    // one is dropped: a last commit with an empty e-mail, "Ann\0\0", splits into "Ann", "" and "",
    // and must keep its two fields. Empty output becomes an empty list, which is a valid result.
    QList<QByteArray> fields = output.split('\0');
    if (!fields.isEmpty() && fields.last().isEmpty())
        fields.removeLast();
    // A remainder means that the fields no longer line up with commits, and names would be counted
    // as e-mails. An empty list has remainder 0, so there is always a last field to report here.
    if (fields.size() % fieldsPerCommit != 0) {
        setError(error,
                 Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::OutputParse),
                             {{QString::fromLatin1(ZODivOutputParserNameErrorKey), QStringLiteral("log")},
                              {QString::fromLatin1(ZODivOutputParserLineErrorKey),
                               QString::fromUtf8(fields.last())}}));
        return std::nullopt;
    }
    return fields;
}

// The people named by the name and e-mail fields at `first` of each commit's fields.
QList<ZODivContributionInfo> countedPeople(const QList<QByteArray>& fields, qsizetype fieldsPerCommit,
                                           qsizetype first)
{
    QList<ZODivContributionInfo> infos;
    // Maps a person to a position in `infos`. The positions hold only while the list is appended
    // to, which is why sorting waits until the counting is done.
    QHash<QPair<QString, QString>, qsizetype> indexOfPerson;
    // With four fields per commit and `first` 2, this visits fields 2, 6, 10 and so on, reading
    // each together with the one after it.
    for (qsizetype i = first; i + 1 < fields.size(); i += fieldsPerCommit) {
        // A name written without an encoding header by an old client is most often Latin-1.
        const QString name = GitOutputText::decodedAsOne(fields[i]);
        const QString email = QString::fromUtf8(fields[i + 1]);
        // Both parts must be equal: one name with two e-mails gives two entries, and so does one
        // e-mail under two spellings of the name.
        const QPair<QString, QString> person(name, email);
        if (!indexOfPerson.contains(person)) {
            indexOfPerson.insert(person, infos.size());
            // Starts at 0 because the increment below also runs for a new person, whose first
            // commit then makes 1.
            infos.append({name, email, 0});
        }
        ++infos[indexOfPerson.value(person)].numberOfCommits;
    }
    // No two entries share both name and e-mail, so these three comparisons settle the order
    // completely, and equal counts come out the same way whatever order the history has.
    std::stable_sort(infos.begin(), infos.end(),
                     [](const ZODivContributionInfo& a, const ZODivContributionInfo& b) {
                         if (a.numberOfCommits != b.numberOfCommits)
                             return a.numberOfCommits > b.numberOfCommits;
                         if (a.name != b.name)
                             return a.name < b.name;
                         return a.email < b.email;
                     });
    return infos;
}

} // namespace

std::optional<QList<ZODivContributionInfo>>
ZODivContributionInfo::allContributionInfosForRepository(const ZODivRepository& repository,
                                                         const QString& revision, unsigned limit,
                                                         ZODivContributionOption options, ErrorPtr* error)
{
    // The empty path list leaves the walk unrestricted by path.
    return allContributionInfosForRepository(repository, revision, {}, limit, options, error);
}

std::optional<QList<ZODivContributionInfo>> ZODivContributionInfo::allContributionInfosForRepository(
    const ZODivRepository& repository, const QString& revision, const QStringList& filePaths, unsigned limit,
    ZODivContributionOption options, ErrorPtr* error)
{
    // Any option value other than Committers counts authors.
    const bool committers = options == ZODivContributionOption::Committers;
    const std::optional<QByteArray> output =
        logOutput(repository, committers ? QStringLiteral("--format=%cN%x00%cE") : QStringLiteral("--format=%aN%x00%aE"),
                  revision, filePaths, limit, error);
    if (!output)
        return std::nullopt;
    return contributionInfosFromLogOutput(*output, error);
}

std::optional<QList<ZODivContributionInfo>>
ZODivContributionInfo::contributionInfosFromLogOutput(const QByteArray& output, ErrorPtr* error)
{
    // Two fields per commit, name then e-mail, for either role. The fields "Ann", "a", "Bob", "b",
    // "Ann", "a" are three commits and give Ann 2, Bob 1.
    const auto fields = logFields(output, 2, error);
    if (!fields)
        return std::nullopt;
    return countedPeople(*fields, 2, 0);
}

std::optional<ZODivContributionInfo::AuthorsAndCommitters>
ZODivContributionInfo::allAuthorsAndCommittersForRepository(const ZODivRepository& repository, const QString& revision,
                                                            unsigned limit, ErrorPtr* error)
{
    const std::optional<QByteArray> output =
        logOutput(repository, QStringLiteral("--format=%aN%x00%aE%x00%cN%x00%cE"), revision, {}, limit, error);
    if (!output)
        return std::nullopt;
    return authorsAndCommittersFromLogOutput(*output, error);
}

std::optional<ZODivContributionInfo::AuthorsAndCommitters>
ZODivContributionInfo::authorsAndCommittersFromLogOutput(const QByteArray& output, ErrorPtr* error)
{
    const auto fields = logFields(output, 4, error);
    if (!fields)
        return std::nullopt;
    // Fields 0 and 1 of each commit are the author's, 2 and 3 the committer's. Both tallies read
    // the same fields, so the counts of each list add up to the same number of commits.
    return AuthorsAndCommitters{countedPeople(*fields, 4, 0), countedPeople(*fields, 4, 2)};
}
