#pragma once

#include "VLGitCommit.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;

// The commit loads under way, by what they ask: the same query asked again before its answer came
// (a pull request's conversation and its Commits tab, both over its range) waits for that answer
// rather than running git a second time. Any thread.
class VLGitCommitLoadsInFlight {
public:
    using CommitsHandler = std::function<void(const QList<VLGitCommit>& commits, const ErrorPtr& error)>;
    using CommitHandler = std::function<void(const VLGitCommit& commit)>;

    static VLGitCommitLoadsInFlight& sharedLoads();

    // Files the handlers under the query; true when no load of it is under way, so that the caller
    // starts the one whose answer goes to every handler filed meanwhile. The commit handler gets
    // each commit the load reads, on the load's thread and in order, also those read before it was
    // filed, all before the commits handler is called.
    bool addHandler(const QString& query, CommitsHandler handler, CommitHandler commitHandler = {});
    // Called by the query's load, on its thread, with each commit as it is read.
    void addCommit(const QString& query, const VLGitCommit& commit);
    // Gives the answer to every handler of the query and forgets the query.
    void finish(const QString& query, const QList<VLGitCommit>& commits, const ErrorPtr& error);

private:
    struct Waiter {
        CommitsHandler handler;
        std::shared_ptr<const CommitHandler> commitHandler;
        // How many of the load's commits its commit handler has had.
        qsizetype deliveredCount = 0;
    };
    struct Load {
        // Only the load's thread adds to them.
        QList<VLGitCommit> commits;
        QList<Waiter> waiters;
    };
    // Hands each commit handler the commits it has not had; on the load's thread only.
    void deliverCommits(Load& load);

    std::mutex m_mutex;
    QHash<QString, std::shared_ptr<Load>> m_loads;
};
