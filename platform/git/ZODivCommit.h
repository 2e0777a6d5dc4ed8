#pragma once

#include "ZODivActor.h"

#include <QByteArrayView>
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

// One commit as `git log` describes it. A cheap value handle over one immutable record: copies
// share it, so lists of many thousands of commits copy a pointer each. The record holds the hashes
// as bytes, the refs and the message as UTF-8, and points at its people, one value per person for
// every commit the same parse read. The records of one parse lie end to end in shared blocks, each
// block freed with the last commit in it. Texts are made when asked. Any thread may use a handle.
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
    // The same commit as bytes, the hashes in lower-case hexadecimal; how a parser builds one.
    struct RawFields {
        QByteArrayView commitHash;
        qsizetype shortCommitHashLength = 0;
        QByteArrayView treeHash;
        QList<QByteArrayView> parentCommitHashes;
        const ZODivActor* author = nullptr; // kept by the builder
        qint64 authorTime = 0;
        const ZODivActor* committer = nullptr;
        qint64 committerTime = 0;
        QByteArrayView refNames; // UTF-8, one full name a line
        QByteArrayView message;  // UTF-8
    };

    // Makes the commits of one parse into shared blocks and keeps their people. One thread at a
    // time; the commits it made go to any thread and outlive it.
    class Builder {
    public:
        Builder();
        ~Builder();
        Builder(const Builder&) = delete;
        Builder& operator=(const Builder&) = delete;

        // The person, kept as long as a commit of this builder lives.
        const ZODivActor* keepActor(ZODivActor actor);
        // The hashes must be valid object names; the people kept by this builder.
        ZODivCommit commit(const RawFields& fields);

    private:
        struct State;
        std::unique_ptr<State> m_state;
    };

    ZODivCommit(); // a null commit without a hash
    explicit ZODivCommit(const Fields& fields);
    ZODivCommit(const ZODivCommit& other);
    ZODivCommit& operator=(const ZODivCommit& other);
    ~ZODivCommit();

    bool isNull() const { return !m_record; }
    QString commitHash() const;
    QString shortCommitHash() const;
    QString treeHash() const;
    QStringList parentCommitHashes() const;
    qsizetype parentCount() const;
    bool isMerge() const { return parentCount() > 1; }
    // The hashes as bytes (20 for SHA-1, 32 for SHA-256); empty for a null commit.
    QByteArrayView commitHashBytes() const;
    QByteArrayView parentCommitHashBytes(qsizetype index) const;
    const ZODivActor& author() const;
    QDateTime authorDate() const;
    const ZODivActor& committer() const;
    QDateTime committerDate() const;
    qint64 committerTime() const;
    QStringList refNames() const;
    QString message() const;
    // The message as stored, UTF-8, without decoding it: for scanning many commits.
    QByteArrayView messageBytes() const;
    // The first paragraph on one line, as git forms it for "%s".
    QString subject() const;
    // What follows the first paragraph; none when the message has only a subject.
    std::optional<QString> body() const;
    // The heap the record takes, for measuring.
    qsizetype recordSize() const;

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
    // The hashes git lists one a record: the lines of `rev-list`, or the NUL-ended records of
    // `log -z --format=%H`.
    static QStringList commitHashesFromListOutput(const QByteArray& output);

private:
    struct Chunk;
    struct Record;
    explicit ZODivCommit(Record* record)
        : m_record(record)
    {
    }

    Record* m_record = nullptr;
};
