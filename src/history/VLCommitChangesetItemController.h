#pragma once

#include "Error.h"
#include "VLBackgroundSession.h"
#include "VLCommitChangesetItem.h"

#include <QList>
#include <QString>
#include <memory>
#include <utility>

class VLCommitChangesetItemControllerDelegate;
class VLGitChangeset;
class VLGitCommit;
class VLGitDiffOptions;
class VLGitHistoryManager;
class VLGitRepository;

// Loads the changed files of one revision as list items: one per changed file in changeset order,
// or a single empty item. Changesets are kept by the commit hash the revision resolved to (a branch
// or "HEAD" is resolved again at each reload, so a moved branch never serves its old changeset),
// the most recently used few only. Main thread only.
class VLCommitChangesetItemController : public std::enable_shared_from_this<VLCommitChangesetItemController> {
public:
    static constexpr qsizetype MaximumCachedChangesets = 16;

    explicit VLCommitChangesetItemController(const std::shared_ptr<VLGitRepository>& repository);
    ~VLCommitChangesetItemController();
    static std::shared_ptr<VLCommitChangesetItemController>
    controllerWithRepository(const std::shared_ptr<VLGitRepository>& repository);

    void setDelegate(VLCommitChangesetItemControllerDelegate* delegate) { m_delegate = delegate; }
    const QString& revision() const { return m_revision; }
    // Takes effect at the next reload.
    void setRevision(const QString& revision) { m_revision = revision; }
    // An exact file path; empty: every file. Takes effect at the next reload.
    void setFilePath(const QString& filePath) { m_filePath = filePath; }
    // Drops the kept changesets, which were made under the former options.
    void setDiffOptions(const std::shared_ptr<const VLGitDiffOptions>& diffOptions);

    // Empty while a load runs and after a failed one.
    const QList<VLCommitChangesetItem>& items() const { return m_items; }
    bool isLoading() const { return m_backgroundSession.hasActiveTasks(); }
    // The commit hash the revision resolved to at the last successful reload.
    const QString& commitHash() const { return m_commitHash; }
    // The changeset shown, null until one loaded.
    std::shared_ptr<VLGitChangeset> loadedChangeset() const;
    qsizetype cachedChangesetCount() const { return m_loadedChangesets.size(); }

    // Loads (or takes from the cache, before returning when the revision is a kept hash) the
    // changeset of the revision and replaces the items. Without a revision nothing happens.
    void reload();
    // Drops the load in flight.
    void cancel();

private:
    VLGitHistoryManager& historyManager();
    void loadChangesetForCommitHash(const QString& commitHash, const std::shared_ptr<VLBackgroundTask>& task);
    void didResolveCommit(const std::shared_ptr<VLBackgroundTask>& task, const VLGitCommit& commit,
                          const ErrorPtr& error);
    void didLoadChangeset(const std::shared_ptr<VLBackgroundTask>& task, const QString& commitHash,
                          const std::shared_ptr<VLGitChangeset>& changeset, const ErrorPtr& error);
    void showChangeset(const QString& commitHash, const std::shared_ptr<VLGitChangeset>& changeset);
    std::shared_ptr<VLGitChangeset> cachedChangesetForCommitHash(const QString& commitHash);
    QList<VLCommitChangesetItem> itemsWithChangeset(const VLGitChangeset& changeset) const;

    const std::shared_ptr<VLGitRepository> m_repository;
    VLCommitChangesetItemControllerDelegate* m_delegate = nullptr;
    QString m_revision;
    QString m_filePath;
    std::shared_ptr<const VLGitDiffOptions> m_diffOptions;
    QList<VLCommitChangesetItem> m_items;
    QString m_commitHash;
    std::shared_ptr<VLGitHistoryManager> m_historyManager;
    VLBackgroundSession m_backgroundSession;
    // Most recently used first.
    QList<std::pair<QString, std::shared_ptr<VLGitChangeset>>> m_loadedChangesets;
};
