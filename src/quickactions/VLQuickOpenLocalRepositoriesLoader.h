#pragma once

#include "VLQuickOpenItemLoader.h"

#include <optional>
#include <vector>

class VLGitRepository;
class VLGitRepositoryManager;

// The valid, not ignored repositories of the store whose title or folder name matches the pattern,
// or whose path holds it (same letter case): bookmarked ones first, then the ones opened last, then
// by title. The records are read by `reload`; the order is made once per reload and the filter
// once per pattern. A reload also checks the invalid records' folders again in the background: one
// that came back is listed once the check ends (nothing else looks at them while the repositories
// manager is not shown).
class VLQuickOpenLocalRepositoriesLoader : public VLQuickOpenItemLoader {
public:
    explicit VLQuickOpenLocalRepositoriesLoader(std::shared_ptr<ManagedObjectContext> context);
    ~VLQuickOpenLocalRepositoriesLoader() override;

    QList<VLQuickOpenItemPtr> items() override;
    void setSearchPattern(const QString& pattern) override;
    void reload() override;
    void cancel() override {}
    bool isLoading() const override { return false; }
    void startSearchWithTerms(const QString&) override {}

    const QList<std::shared_ptr<VLGitRepository>>& repositories() const { return m_repositories; }

private:
    void loadRepositories();
    void validateInvalidRepositories();

    QList<std::shared_ptr<VLGitRepository>> m_repositories;
    std::unique_ptr<VLGitRepositoryManager> m_repositoryManager;
    bool m_isValidating = false;
    // Guards the validation's answer: it never reaches a loader that is gone.
    std::shared_ptr<VLQuickOpenLocalRepositoriesLoader*> m_self =
        std::make_shared<VLQuickOpenLocalRepositoriesLoader*>(this);
    // Every listed repository in order, with the texts matched, made at the reload. The texts are
    // read from one buffer: a keystroke reads them all, and strings of their own, scattered over
    // the heap, cost it a cache miss each.
    struct Listed {
        VLQuickOpenItemPtr item;
        QString title;
        QString folderName;
        QString path;
    };
    std::vector<Listed> m_listed;
    QString m_texts;
    std::optional<QList<VLQuickOpenItemPtr>> m_items;
    // The filters of the pattern's starts as typed, each a start of the next, with the indexes of
    // `m_listed` each kept: a longer pattern only tries the rows of the longest start, and deleting
    // back to a start reuses its rows.
    struct Match {
        QString pattern;
        std::vector<qsizetype> rows;
    };
    std::vector<Match> m_matches;
};
