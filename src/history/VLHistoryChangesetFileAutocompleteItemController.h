#pragma once

#include "VLAutocompleteItemController.h"
#include "VLGitChangesetEntry.h"

#include <memory>

class VLGitChangeset;

// File suggestions of the commit shown in the History's details, from its changeset in memory: the
// changed files whose name, former name, path or former path (the first that matches) holds the
// typed characters in order, best first, each offered under its new path and standing for its
// changeset entry. An empty pattern keeps the last rows. Main thread; the delegate is told from the
// main queue, after the caller returns.
class VLHistoryChangesetFileAutocompleteItemController : public VLAutocompleteItemController {
public:
    VLHistoryChangesetFileAutocompleteItemController();
    ~VLHistoryChangesetFileAutocompleteItemController() override;

    // Held weakly: a changeset the view let go suggests nothing.
    void setChangeset(const std::shared_ptr<const VLGitChangeset>& changeset) { m_changeset = changeset; }
    void setFilterName(const QString& filterName) { m_filterName = filterName; }

    void reload() override;
    // The handler is called once, from the main queue, with the rows.
    void reloadWithCompletionHandler(CompletionHandler completionHandler) override;
    void cancel() override { m_loading = false; }
    void reset() override;
    QList<VLAutocompleteItemPtr> items() const override { return m_items; }
    QString searchPattern() const override { return m_searchPattern; }
    void setSearchPattern(const QString& searchPattern) override { m_searchPattern = searchPattern; }
    bool isLoading() const override { return m_loading; }

    using EntryPointer = std::shared_ptr<const VLGitChangesetEntry>;
    // The entries that match, best first: the fuzzy score of the first matching text of name, old
    // name, path, old path, less that text's length.
    static QList<EntryPointer> rankedEntries(const QList<VLGitChangesetEntry>& entries, const QString& pattern);
    // Suggestion rows of the entries, under their paths, in order.
    static QList<VLAutocompleteItemPtr> itemsWithEntries(const QList<EntryPointer>& entries,
                                                         const QString& filterName);

private:
    void load();

    std::weak_ptr<const VLGitChangeset> m_changeset;
    QString m_filterName;
    QString m_searchPattern;
    QList<VLAutocompleteItemPtr> m_items;
    bool m_loading = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
