#pragma once

#include "VLGitChangesetDiffLoaderDelegate.h"
#include "VLGitCommit.h"
#include "VLHistoryCommitDetailItem.h"

#include <QHash>
#include <QStringList>
#include <memory>

class VLGitChangeset;
class VLGitChangesetDiffLoader;
class VLGitDiffOptions;
class VLGitRepository;
class VLHistoryCommitDetailItemControllerDelegate;
class VLLoadCommitChangesetItemsOperation;

// The rows of one commit's detail: header, actions, message, then a loading row or the changeset
// summary with one row per changed file, each expanding into its diff. A new changeset load cancels
// the one before; a load started for an earlier commit or filter never shows, whatever order
// results arrive in. A failed changeset or diff shows its reason in the loading row's place.
// Main thread.
class VLHistoryCommitDetailItemController : private VLGitChangesetDiffLoaderDelegate {
public:
    using Item = std::shared_ptr<VLHistoryCommitDetailItem>;

    explicit VLHistoryCommitDetailItemController(const std::shared_ptr<VLGitRepository>& repository);
    ~VLHistoryCommitDetailItemController() override;

    void setDelegate(VLHistoryCommitDetailItemControllerDelegate* delegate) { m_delegate = delegate; }
    void setAutomaticallyLoadsChangeset(bool loads) { m_automaticallyLoadsChangeset = loads; }
    const VLGitCommit& commit() const { return m_commit; }
    void setCommit(const VLGitCommit& commit) { m_commit = commit; }
    // Empty means the commit's own hash alone.
    void setRevisions(const QStringList& revisions) { m_revisions = revisions; }
    const QString& searchFilePattern() const { return m_searchFilePattern; }
    void setSearchFilePattern(const QString& pattern) { m_searchFilePattern = pattern; }
    void setDiffOptions(const std::shared_ptr<VLGitDiffOptions>& diffOptions) { m_diffOptions = diffOptions; }
    // Diffs of a changeset within the thresholds come with the changeset's own diff query.
    void setPreloadsDiffs(bool preloads) { m_preloadsDiffs = preloads; }
    void setNumberOfChangedFilesPreloadThreshold(quint64 threshold) { m_filesPreloadThreshold = threshold; }
    void setNumberOfChangedLinesPreloadThreshold(quint64 threshold) { m_linesPreloadThreshold = threshold; }

    const QList<Item>& items() const { return m_items; }
    // Until the changeset and every diff asked for have come (or failed).
    bool isLoading() const;

    // The same commit again renews only its header and loads its changeset again; another rebuilds
    // every row.
    void reload();
    // The same commit's header again, for refs or a signature that changed: the file rows, their
    // diffs and the loads under way stay as they are. Another commit reloads.
    void reloadHeader();
    void reloadChangeset();
    // The diffs asked for again with the options set now (other context lines): the file rows,
    // which of them are open, the selection and the scroll stay. A changeset not yet in loads again.
    void reloadDiffs();
    // Filters the loaded files anew by the pattern, without loading them again; a changeset still
    // loading takes the pattern when it comes.
    void applySearchFilePattern();
    // Drops every load in flight; their results never show.
    void cancel();
    void reset();
    void loadDiffForItem(const Item& item);
    // The file row's diff again, however large ("Show Diff" of an over-size one).
    void loadLargeDiffForItem(const Item& item);
    void loadDiffsForAllItems();
    std::shared_ptr<VLGitChangeset> changesetForRevision(const QString& revision) const;
    // The file rows that pass the filter, in row order.
    QList<Item> allChangesetEntryItems() const;
    Item changesetEntryItemForFilePath(const QString& filePath) const;
    Item headerItem() const { return firstItemOfType(VLHistoryCommitDetailItemType::Header); }
    Item actionsItem() const { return firstItemOfType(VLHistoryCommitDetailItemType::Actions); }
    Item messageItem() const { return firstItemOfType(VLHistoryCommitDetailItemType::Message); }
    Item changesetLoadingItem() const
    {
        return firstItemOfType(VLHistoryCommitDetailItemType::ChangesetLoading);
    }
    Item changesetHeaderItem() const
    {
        return firstItemOfType(VLHistoryCommitDetailItemType::ChangesetHeader);
    }
    qsizetype indexOfItem(const Item& item) const;
    // Keeps the event loop turning until nothing loads, at most for the time given; false on timeout.
    bool waitUntilAllItemsAreLoaded(int timeoutMilliseconds = 30000);

    // A diff header row, then a chunk header and a chunk content row per chunk; their values are
    // a `std::shared_ptr<const ZODivDiff>` and `std::shared_ptr<const ZODivDiffChunk>`.
    static QList<Item> makeItemsFromDiff(const ZODivDiff& diff);
    // Whether a file row's entry passes a filter: its path or old path contains the pattern,
    // ignoring case and accents.
    static bool filePathsMatchPattern(const QString& filePath, const std::optional<QString>& oldFilePath,
                                      const QString& pattern);

private:
    // The rows shown are the commit's own (refs and signature aside).
    bool showsCurrentCommit() const;
    void renewHeader();
    void changesetDiffLoaderDidLoadDiff(VLGitChangesetDiffLoader*, const ZODivDiff& diff,
                                        const QString& filePath, const QString& revision) override;
    void changesetDiffLoaderDidLoadDiffImageData(VLGitChangesetDiffLoader*,
                                                 const std::shared_ptr<const VLDiffImageData>& data,
                                                 const QString& filePath, const QString& revision) override;
    void changesetDiffLoaderDidFailLoadingDiff(VLGitChangesetDiffLoader*, const QString& filePath,
                                               const QString& revision, const ErrorPtr& error) override;

    void didFinishLoadingChangeset(const std::shared_ptr<VLLoadCommitChangesetItemsOperation>& operation,
                                   quint64 token);
    void cancelChangesetLoad();
    void applyChildItems(const QList<Item>& childItems, const Item& parent);
    bool passesFilter(const Item& item) const;
    // The header rows, then the loaded rows that pass the filter.
    // A merge's summary says which parents its files are compared with: they are not all it changed.
    void nameComparedParents();
    void applyLoadedChangesetItems();
    Item firstItemOfType(VLHistoryCommitDetailItemType type) const;
    VLGitChangesetDiffLoader& diffLoader();
    void loadDiffForItem(const Item& item, const std::shared_ptr<VLGitDiffOptions>& diffOptions);
    QStringList revisionsToLoad() const;

    std::shared_ptr<VLGitRepository> m_repository;
    VLHistoryCommitDetailItemControllerDelegate* m_delegate = nullptr;
    bool m_automaticallyLoadsChangeset = false;
    bool m_preloadsDiffs = false;
    quint64 m_filesPreloadThreshold = 10;
    quint64 m_linesPreloadThreshold = 5000;
    VLGitCommit m_commit;
    QStringList m_revisions;
    QString m_searchFilePattern;
    std::shared_ptr<VLGitDiffOptions> m_diffOptions;

    QList<Item> m_items;
    QList<Item> m_loadedDiffItems;
    // Rows whose whole diff was asked for ("Show Diff") and has not come: a load of the limited
    // diff still out answers over-size, and that answer must not stand for the whole one.
    QList<Item> m_largeDiffItems;
    QList<std::pair<QString, std::shared_ptr<VLGitChangeset>>> m_loadedChangesetsByRevision;
    QString m_currentCommitHash;
    // Each changeset load carries the token current when it started; any other result is stale.
    quint64 m_changesetToken = 0;
    bool m_isLoadingChangeset = false;
    // Every row of the last changeset loaded, the filter's or not, with its failures' rows.
    QList<Item> m_loadedChangesetItems;
    bool m_hasLoadedChangeset = false;
    std::weak_ptr<VLLoadCommitChangesetItemsOperation> m_changesetOperation;
    std::shared_ptr<VLGitChangesetDiffLoader> m_diffLoader;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
