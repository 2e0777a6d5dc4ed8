#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class VLGitRef;
class VLGitRepository;

// Suggestions for a field in which the user types a ref name: the repository's local branches,
// remote branches and tags (each kind only when asked for) whose names fuzzily match the typed
// text, branches in relevance order, tags by name. It reads the records in memory and runs no git.
// Main thread only.
class VLRefAutocompleteItemController {
public:
    struct Item {
        QString title;
        std::shared_ptr<VLGitRef> ref;
    };
    using CompletionHandler = std::function<void(const QList<Item>& items)>;

    void setRepository(std::shared_ptr<VLGitRepository> repository) { m_repository = std::move(repository); }
    void setSearchPattern(const QString& searchPattern) { m_searchPattern = searchPattern; }
    const QString& searchPattern() const { return m_searchPattern; }
    void setLoadsBranches(bool loads) { m_loadsBranches = loads; }
    void setLoadsRemoteBranches(bool loads) { m_loadsRemoteBranches = loads; }
    void setLoadsTags(bool loads) { m_loadsTags = loads; }
    // Names of branches and remote branches never offered; tags are not checked against them.
    void setDisallowedRefNames(const QStringList& names) { m_disallowedRefNames = names; }
    // Told after every rebuild, before the completion handler.
    void setDidFinishLoadingHandler(std::function<void()> handler) { m_didFinishLoading = std::move(handler); }

    const QList<Item>& items() const { return m_items; }
    // Every rebuild ends before the call returns.
    bool isLoading() const { return false; }

    void reload();
    void reloadWithCompletionHandler(const CompletionHandler& completionHandler);
    // No suggestions and an empty search.
    void reset();

private:
    bool isKept(const QString& refName) const;

    std::shared_ptr<VLGitRepository> m_repository;
    QString m_searchPattern;
    bool m_loadsBranches = false;
    bool m_loadsRemoteBranches = false;
    bool m_loadsTags = false;
    QStringList m_disallowedRefNames;
    std::function<void()> m_didFinishLoading;
    QList<Item> m_items;
};
