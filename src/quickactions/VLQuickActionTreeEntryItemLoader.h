#pragma once

#include "VLBackgroundSession.h"
#include "VLGitTreeEntry.h"
#include "VLQuickActionObjectItemLoader.h"

class VLGitHistoryManager;

// Files of the tree of HEAD's commit (or of the scope's commit) whose name or path matches: the
// whole listing is loaded once, in the background, per repository, scope and HEAD commit, and each
// later keystroke only filters and ranks it. A name match ranks by its score (scaled to 1000) less
// the name's length, a path match by its score less the path's length less 300, never below 0.
// The first listing is filtered batch by batch as git lists it.
class VLQuickActionTreeEntryItemLoader : public VLQuickActionObjectItemLoader {
public:
    VLQuickActionTreeEntryItemLoader();

    Items items() const override { return m_treeItems; }
    bool hasExpensiveSearch() const override { return true; }
    void update() override;
    void reloadWithCompletionHandler(CompletionHandler completionHandler) override;
    void cancel() override;

    // The rows of the entries that match the text, ranked; each row carries the revision. The names
    // are the entries' file names, made once per listing. Runs on any thread.
    static Items makeItems(const QList<VLGitTreeEntry>& entries, const QStringList& fileNames,
                           const QString& searchString, const QString& revision,
                           const std::shared_ptr<VLQuickActionObject>& object, bool hasSubContent);

private:
    class ListingFilter;

    std::shared_ptr<VLQuickActionObject> treeEntryObject() const;
    bool rowsHaveSubContent(const std::shared_ptr<VLQuickActionObject>& object) const;
    // The scope's commit, else HEAD's; empty when there is none.
    QString listingCommitHash() const;
    std::shared_ptr<VLGitHistoryManager> historyManager();
    void loadTreeEntries();
    void loaderDidLoadEntries(const QList<VLGitTreeEntry>& entries, const QStringList& fileNames,
                              const std::shared_ptr<VLBackgroundTask>& task);
    void loaderDidLoadEntries(const QList<VLGitTreeEntry>& entries, const QStringList& fileNames);
    void keepListing(const QList<VLGitTreeEntry>& entries, const QStringList& fileNames);
    void filterLoadedEntries();

    Items m_treeItems;
    QList<VLGitTreeEntry> m_loadedEntries;
    QStringList m_loadedFileNames;
    QString m_loadedRevision;
    bool m_needsReload = true;
    VLBackgroundSession m_backgroundSession;
    // Filters the listing in flight as git lists it.
    std::shared_ptr<ListingFilter> m_listingFilter;
    std::shared_ptr<VLGitHistoryManager> m_historyManager;
    // What the listing was made for.
    std::weak_ptr<VLGitRepository> m_lastRepository;
    VLQuickActionObjectItemPtr m_lastItem;
    QString m_lastHeadCommitHash;
    CompletionHandler m_completionHandler;
};
