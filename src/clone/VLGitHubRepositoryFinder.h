#pragma once

#include "Error.h"
#include "GitHubAPIRepository.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class OperationQueue;
class VLSearchGitHubRepositoriesOperation;

// Runs one public repository search at a time on its own queue: a new search cancels the one
// queued or running, whose answer is then never reported. The handler is called on the main
// thread with the results or the error of the last search started. Main thread.
class VLGitHubRepositoryFinder {
public:
    using ResultsHandler =
        std::function<void(const QList<GitHubAPIRepository>& results, const ErrorPtr& error)>;

    explicit VLGitHubRepositoryFinder(quint64 limit);
    ~VLGitHubRepositoryFinder();

    void setResultsHandler(ResultsHandler handler) { m_resultsHandler = std::move(handler); }
    void setSearchString(const QString& searchString) { m_searchString = searchString; }
    // The service's address for searches started from now on; its public one unless set (tests
    // set their own server's).
    static void setAPIBaseURL(const QUrl& url);
    // Cancels the last search, then starts one for the search string unless it is empty.
    void reload();
    void cancel();
    bool isLoading() const { return bool(m_operation); }

private:
    void operationDidComplete(const std::shared_ptr<VLSearchGitHubRepositoriesOperation>& operation);

    const quint64 m_limit;
    QString m_searchString;
    ResultsHandler m_resultsHandler;
    std::unique_ptr<OperationQueue> m_queue;
    std::shared_ptr<VLSearchGitHubRepositoriesOperation> m_operation;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
