#include "VLGitCommitLoadsInFlight.h"

VLGitCommitLoadsInFlight& VLGitCommitLoadsInFlight::sharedLoads()
{
    static VLGitCommitLoadsInFlight loads;
    return loads;
}

bool VLGitCommitLoadsInFlight::addHandler(const QString& query, CommitsHandler handler)
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_handlers.find(query);
    if (found != m_handlers.end()) {
        found->append(std::move(handler));
        return false;
    }
    m_handlers.insert(query, {std::move(handler)});
    return true;
}

void VLGitCommitLoadsInFlight::finish(const QString& query, const QList<VLGitCommit>& commits, const ErrorPtr& error)
{
    QList<CommitsHandler> handlers;
    {
        const std::lock_guard lock(m_mutex);
        handlers = m_handlers.take(query);
    }
    for (const CommitsHandler& handler : std::as_const(handlers))
        if (handler)
            handler(commits, error);
}
