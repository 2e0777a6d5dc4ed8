/*
 * Turns a search string into a cancellable operation on a serial queue and brings its answer back
 * to the main thread. reload() replaces m_operation, the completion block posts to the main queue,
 * and operationDidComplete() passes the answer on only if that operation is still the current one.
 * m_alive guards the posted blocks against a finder that has been destroyed.
 */
#include "VLGitHubRepositoryFinder.h"

#include "Assert.h"
#include "MainQueue.h"
#include "OperationQueue.h"
#include "VLHelpers.h"
#include "VLSearchGitHubRepositoriesOperation.h"

namespace {

QUrl& APIBaseURL()
{
    static QUrl url(QString::fromLatin1(VLSearchGitHubRepositoriesOperation::DefaultAPIURL));
    return url;
}

} // namespace

VLGitHubRepositoryFinder::VLGitHubRepositoryFinder(quint64 limit)
    : m_limit(limit)
    , m_queue(OperationQueue::serialQueue(
          VLHelpers::makeQueueNameWithName(QStringLiteral("GitHubRepositoryFinder.BackgroundQueue"))))
{
}

VLGitHubRepositoryFinder::~VLGitHubRepositoryFinder()
{
    *m_alive = false;
    m_queue->cancelAllOperations();
}

void VLGitHubRepositoryFinder::setAPIBaseURL(const QUrl& url)
{
    APIBaseURL() = url;
}

void VLGitHubRepositoryFinder::reload()
{
    VL_ASSERT_MAIN_THREAD();
    cancel();
    // A blank string still cancels the old search, but the handler is not called.
    if (m_searchString.trimmed().isEmpty())
        return;
    auto operation = VLSearchGitHubRepositoriesOperation::operationWithSearchString(m_searchString);
    operation->setLimit(m_limit);
    operation->setAPIBaseURL(APIBaseURL());
    m_operation = operation;
    const std::weak_ptr<VLSearchGitHubRepositoriesOperation> weakOperation = operation;
    operation->setCompletionBlock([weakOperation, alive = std::weak_ptr<bool>(m_alive), this] {
        MainQueue::async([weakOperation, alive, this] {
            const auto operation = weakOperation.lock();
            // The finder may be gone when the posted block runs, so its members are reached only
            // after the flag is checked.
            if (const auto isAlive = alive.lock(); isAlive && *isAlive && operation)
                operationDidComplete(operation);
        });
    });
    m_queue->addOperation(operation);
}

void VLGitHubRepositoryFinder::cancel()
{
    if (m_operation)
        m_operation->cancel();
    m_operation.reset();
}

void VLGitHubRepositoryFinder::operationDidComplete(
    const std::shared_ptr<VLSearchGitHubRepositoriesOperation>& operation)
{
    // Only the last search's answer counts; a cancelled one reports nothing.
    if (operation != m_operation || operation->isCancelled())
        return;
    // Reset before the handler runs, so that a reload() from inside it keeps its new operation.
    m_operation.reset();
    if (m_resultsHandler)
        m_resultsHandler(operation->results().value_or(QList<GitHubAPIRepository>()), operation->error());
}
