#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;
class ZODivRepository;

enum class ZODivContributionOption : unsigned {
    Authors = 0,
    Committers = 1,
};

// The revision that stands for every ref.
inline constexpr char ZODivAllRefsRevision[] = "--all";

// How many commits one person (by name and e-mail, after the mailmap) authored or committed.
struct ZODivContributionInfo {
    QString name;
    QString email;
    unsigned numberOfCommits = 0;

    // Over the commits reachable from the revision (ZODivAllRefsRevision: from every ref), at most
    // `limit` of them, newest first (0: no limit). Most commits first, then by name and e-mail.
    static std::optional<QList<ZODivContributionInfo>>
    allContributionInfosForRepository(const ZODivRepository& repository, const QString& revision,
                                      unsigned limit, ZODivContributionOption options, ErrorPtr* error);
    // The same over only the commits that touch one of the paths (relative to the top of the
    // working tree, taken literally); no paths: every commit.
    static std::optional<QList<ZODivContributionInfo>>
    allContributionInfosForRepository(const ZODivRepository& repository, const QString& revision,
                                      const QStringList& filePaths, unsigned limit,
                                      ZODivContributionOption options, ErrorPtr* error);
    // Output of `git log -z --format=%aN%x00%aE` (or the committer's fields).
    static std::optional<QList<ZODivContributionInfo>>
    contributionInfosFromLogOutput(const QByteArray& output, ErrorPtr* error);

    struct AuthorsAndCommitters {
        QList<ZODivContributionInfo> authors;
        QList<ZODivContributionInfo> committers;
    };
    // Both counts of the same commits, from one walk of the history: what the two calls above give
    // for Authors and for Committers.
    static std::optional<AuthorsAndCommitters> allAuthorsAndCommittersForRepository(const ZODivRepository& repository,
                                                                                    const QString& revision,
                                                                                    unsigned limit, ErrorPtr* error);
    // Output of `git log -z --format=%aN%x00%aE%x00%cN%x00%cE`.
    static std::optional<AuthorsAndCommitters> authorsAndCommittersFromLogOutput(const QByteArray& output,
                                                                                 ErrorPtr* error);
};
