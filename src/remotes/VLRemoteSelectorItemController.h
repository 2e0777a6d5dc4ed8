#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class VLGitRemote;
class VLGitRepository;

// The rows of the remote selector: the repository's remotes linked to a hosting-service
// repository, in relevance order (origin first), kept while their name fuzzily matches what the
// user typed. It reads the records in memory and runs no git. Main thread only.
class VLRemoteSelectorItemController {
public:
    struct RemoteItem {
        std::shared_ptr<VLGitRemote> remote;
    };

    void setRepository(std::shared_ptr<VLGitRepository> repository) { m_repository = std::move(repository); }
    const std::shared_ptr<VLGitRepository>& repository() const { return m_repository; }
    // Empty for no filter.
    void setSearchPattern(const QString& searchPattern) { m_searchPattern = searchPattern; }
    const QString& searchPattern() const { return m_searchPattern; }
    // Told after every rebuild.
    void setDidFinishLoadingHandler(std::function<void()> handler) { m_didFinishLoading = std::move(handler); }

    const QList<RemoteItem>& items() const { return m_items; }
    void reload();

private:
    std::shared_ptr<VLGitRepository> m_repository;
    QString m_searchPattern;
    std::function<void()> m_didFinishLoading;
    QList<RemoteItem> m_items;
};
