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

    static VLGitCommitLoadsInFlight& sharedLoads();

    // Files the handler under the query; true when no load of it is under way, so that the caller
    // starts the one whose answer goes to every handler filed meanwhile.
    bool addHandler(const QString& query, CommitsHandler handler);
    // Gives the answer to every handler of the query and forgets the query.
    void finish(const QString& query, const QList<VLGitCommit>& commits, const ErrorPtr& error);

private:
    std::mutex m_mutex;
    QHash<QString, QList<CommitsHandler>> m_handlers;
};
