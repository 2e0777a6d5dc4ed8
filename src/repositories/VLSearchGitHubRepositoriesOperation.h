#pragma once

#include "GitHubAPIRepository.h"
#include "HostingAPIRequest.h"
#include "HostingAPIResponse.h"
#include "KDOperation.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

// Asks the public repository search of the hosting service through its API client, without an
// account, for a search string and keeps the repositories it answers. A string that holds an address ("://",
// "@") or a path is never sent: the operation then ends at once, as without a string. The request has a
// timeout; a cancel ends it within the client's polling interval, without results or error.
class VLSearchGitHubRepositoriesOperation : public KDOperation {
public:
    static constexpr char DefaultAPIURL[] = "https://api.github.com";
    static constexpr std::chrono::milliseconds DefaultTimeout{20000};

    explicit VLSearchGitHubRepositoriesOperation(QString searchString = {});
    static std::shared_ptr<VLSearchGitHubRepositoriesOperation>
    operationWithSearchString(const QString& searchString);

    static bool isSendableSearchString(const QString& searchString);

    const QString& searchString() const { return m_searchString; }
    // 0: the service's own page size.
    quint64 limit() const { return m_limit; }
    void setLimit(quint64 limit) { m_limit = limit; }
    void setAPIBaseURL(QUrl url) { m_APIBaseURL = std::move(url); }
    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

    // The repositories of the answer, in its order; none until a successful answer.
    std::optional<QList<GitHubAPIRepository>> results() const;
    // The request has ended, in any way.
    bool isLoaded() const { return m_loaded; }

    void cancel() override;

protected:
    void execute() override;

private:
    QString m_searchString;
    quint64 m_limit = 0;
    QUrl m_APIBaseURL{QString::fromLatin1(DefaultAPIURL)};
    std::chrono::milliseconds m_timeout = DefaultTimeout;
    void didReceiveResponse(const HostingAPIResponse<QList<GitHubAPIRepository>>* response);

    std::atomic<bool> m_loaded{false};
    mutable std::mutex m_mutex;
    std::condition_variable m_answered;
    std::shared_ptr<HostingAPIRequest> m_request;
    std::optional<QList<GitHubAPIRepository>> m_results;
};
