/*
 * Runs an asynchronous repository search as a blocking operation. execute sends the request and
 * sleeps on a condition variable until didReceiveResponse stores the outcome and wakes it. The
 * mutex guards the request and the results, which other threads may touch through cancel and
 * results.
 */
#include "VLSearchGitHubRepositoriesOperation.h"

#include "GitHubAPIClient.h"

VLSearchGitHubRepositoriesOperation::VLSearchGitHubRepositoriesOperation(QString searchString)
    : m_searchString(std::move(searchString))
{
}

std::shared_ptr<VLSearchGitHubRepositoriesOperation>
VLSearchGitHubRepositoriesOperation::operationWithSearchString(const QString& searchString)
{
    return std::make_shared<VLSearchGitHubRepositoriesOperation>(searchString);
}

bool VLSearchGitHubRepositoriesOperation::isSendableSearchString(const QString& searchString)
{
    // For example, "libgit2" may be sent, while "libgit2/libgit2" is held back for its slash.
    const QString trimmed = searchString.trimmed();
    // What a user types or pastes into a clone dialogue may be a private server's address or a
    // folder of theirs; neither goes to a third party.
    return !trimmed.isEmpty() && !trimmed.contains(QLatin1String("://")) &&
           !trimmed.contains(QLatin1Char('@')) && !trimmed.contains(QLatin1Char('/')) &&
           !trimmed.contains(QLatin1Char('\\')) && !trimmed.startsWith(QLatin1Char('~'));
}

std::optional<QList<GitHubAPIRepository>> VLSearchGitHubRepositoriesOperation::results() const
{
    const std::lock_guard lock(m_mutex);
    return m_results;
}

void VLSearchGitHubRepositoriesOperation::cancel()
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_request)
            m_request->cancel();
    }
    KDOperation::cancel();
}

void VLSearchGitHubRepositoriesOperation::execute()
{
    if (!isSendableSearchString(m_searchString)) {
        m_loaded = true;
        return;
    }
    GitHubAPICredentials credentials;
    credentials.serverURL = m_APIBaseURL;
    GitHubAPIClient client(credentials);
    client.setTimeout(m_timeout);
    // The callback does not keep the operation alive. The operation must be owned by a shared_ptr,
    // or this pointer is empty, the answer is dropped and the wait below never ends.
    const std::weak_ptr<KDOperation> weakSelf = weak_from_this();
    // Held while the request is sent, so an early answer on another thread waits until m_request
    // is set and the wait has released the mutex.
    std::unique_lock lock(m_mutex);
    m_request = client.searchRepositories(
        m_searchString.trimmed(), qint64(m_limit),
        [weakSelf](const HostingAPIResponse<QList<GitHubAPIRepository>>* response) {
            if (const auto self =
                    std::static_pointer_cast<VLSearchGitHubRepositoriesOperation>(weakSelf.lock()))
                self->didReceiveResponse(response);
        });
    // The client answers exactly once, within its timeout or soon after a cancel.
    m_answered.wait(lock, [this] { return m_loaded.load(); });
}

void VLSearchGitHubRepositoriesOperation::didReceiveResponse(
    const HostingAPIResponse<QList<GitHubAPIRepository>>* response)
{
    const std::lock_guard lock(m_mutex);
    // A null response or a cancelled operation leaves neither results nor an error, but still
    // counts as loaded.
    if (response && !isCancelled()) {
        if (response->hasError())
            setError(response->error);
        else
            m_results = response->result;
    }
    // Set under the mutex, so the waiting thread cannot miss the wake-up between its test and its
    // sleep.
    m_loaded = true;
    m_answered.notify_all();
}
