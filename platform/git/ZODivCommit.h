#pragma once

#include "ZODivActor.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;
class GitCancellationToken;
class ZODivRepository;
struct ZODivLogOptions;

// One commit as `git log` describes it. A cheap value handle: copies share one immutable record,
// so lists of many thousands of commits copy pointers only. Any thread may use a handle.
class ZODivCommit {
public:
    struct Fields {
        QString commitHash;
        QString shortCommitHash;
        QString treeHash;
        QStringList parentCommitHashes; // the first parent first
        ZODivActor author;
        qint64 authorTime = 0; // seconds since the epoch
        ZODivActor committer;
        qint64 committerTime = 0;
        QStringList refNames; // full names ("HEAD", "refs/heads/main", "refs/tags/v1") in git's order
        QString message;      // without the final line break
    };

    ZODivCommit(); // a null commit without a hash
    explicit ZODivCommit(Fields fields);

    bool isNull() const { return !m_data; }
    const QString& commitHash() const;
    const QString& shortCommitHash() const;
    const QString& treeHash() const;
    const QStringList& parentCommitHashes() const;
    bool isMerge() const { return parentCommitHashes().size() > 1; }
    const ZODivActor& author() const;
    QDateTime authorDate() const;
    const ZODivActor& committer() const;
    QDateTime committerDate() const;
    const QStringList& refNames() const;
    const QString& message() const;
    // The first paragraph on one line, as git forms it for "%s".
    QString subject() const;
    // What follows the first paragraph; none when the message has only a subject.
    std::optional<QString> body() const;

    // Commits reachable from the revisions, newest first unless the options sort otherwise. The
    // texts "--all", "--branches", "--remotes" and "--tags" stand for those refs; every other
    // revision is taken as a revision only. Paths are relative to the top of the working tree and
    // taken literally; none: every commit. No revisions: HEAD.
    static std::optional<QList<ZODivCommit>> allCommitsForRevisions(const QStringList& revisions,
                                                                    const QStringList& filePaths,
                                                                    const ZODivRepository& repository,
                                                                    const ZODivLogOptions& options,
                                                                    ErrorPtr* error);
    // The same, handing each commit over as soon as git has printed it; a cancelled token ends the
    // run with Cancelled.
    static bool enumerateCommitsForRevisions(const QStringList& revisions, const QStringList& filePaths,
                                             const ZODivRepository& repository,
                                             const ZODivLogOptions& options,
                                             const std::shared_ptr<GitCancellationToken>& cancellationToken,
                                             const std::function<void(const ZODivCommit&)>& handler,
                                             ErrorPtr* error);
    // The full hashes of the same commits, in the same order.
    static std::optional<QStringList> allCommitHashesForRevisions(const QStringList& revisions,
                                                                  const QStringList& filePaths,
                                                                  const ZODivRepository& repository,
                                                                  const ZODivLogOptions& options,
                                                                  ErrorPtr* error);
    // How many commits the same query yields; limit and offset count like any other option.
    static std::optional<quint64> countAllCommitsForRevisions(const QStringList& revisions,
                                                              const QStringList& filePaths,
                                                              const ZODivRepository& repository,
                                                              const ZODivLogOptions& options,
                                                              ErrorPtr* error);

private:
    std::shared_ptr<const Fields> m_data;
};
