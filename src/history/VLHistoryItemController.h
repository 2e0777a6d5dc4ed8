#pragma once

#include "VLHistoryItemLoadingConfiguration.h"
#include "VLHistoryItemRows.h"

#include <QHash>
#include <functional>
#include <memory>
#include <optional>

class VLGitHistoryManager;
class VLGitRepository;
class VLHistoryItemControllerDelegate;
class VLHistoryItemLoader;

inline constexpr char VLUserDefaultsNumberOfCommitsInHistory[] = "VLUserDefaultsNumberOfCommitsInHistory";

// The rows of a history list: commits page by page from its loader, a heading before each date
// group when the list is sorted by date and grouped, the total count, and the error of the last
// load, which never takes away rows already shown. Main thread.
class VLHistoryItemController {
public:
    explicit VLHistoryItemController(std::shared_ptr<VLGitRepository> repository);
    ~VLHistoryItemController();

    void setDelegate(VLHistoryItemControllerDelegate* delegate) { m_delegate = delegate; }
    const VLHistoryItemLoadingConfiguration& configuration() const { return m_configuration; }
    // A new query: the next reload starts from the first page.
    void setConfiguration(const VLHistoryItemLoadingConfiguration& configuration);
    // The first page, and every later page; from "VLUserDefaultsNumberOfCommitsInHistory".
    qsizetype pageSize() const { return m_pageSize; }
    void setPageSize(qsizetype pageSize) { m_pageSize = std::max<qsizetype>(pageSize, 1); }
    // After the first page, takes the rest of the history in as fast as git lists it, whatever
    // the view asks for, the rows growing by what came meanwhile: the list keeps loading until
    // the history has ended. Not while signatures are verified, which costs a gpg run a page:
    // pages then come as asked. Off unless set.
    void setLoadsAhead(bool loadsAhead) { m_loadsAhead = loadsAhead; }
    // A new query in date order that git cannot sort before it has read the whole history (no
    // commit-graph file) first shows the rows of git's own walk, which streams from the start,
    // then settles into the sorted ones: the rows above the first that differs stay as they are.
    // Off unless set.
    void setShowsWalkFirst(bool showsWalkFirst) { m_showsWalkFirst = showsWalkFirst; }
    // The rows shown are the walk's; the next answer of the query settles them.
    bool showsWalkRows() const { return m_showsWalkRows; }

    // Loads the query again: the first page for a new query, else as many commits as are shown,
    // so that the list keeps its length when the repository changed. When the query verifies
    // signatures the rows come first unverified, then once more verified, so the list shows
    // before gpg has checked a commit; later pages come verified.
    void reloadItems();
    // The next page, when there is one and nothing loads.
    void loadMoreItems();

    // The commits with the headings among them, as a value a view may keep.
    const VLHistoryItemRows& rows() const { return m_rows; }
    // The commits loaded, in list order, without headings.
    const QList<VLHistoryCommitItem>& items() const { return m_rows.items; }
    // The headings, in list order; none unless the configuration groups.
    const QList<VLHistoryDateGroupItem>& dateGroupItems() const { return m_rows.dateGroupItems; }
    // Rows are the commits with the headings among them.
    qsizetype rowCount() const { return m_rows.rowCount(); }
    // The heading at the row, if it is one; otherwise the row is the commit at commitIndexOfRow.
    const VLHistoryDateGroupItem* dateGroupItemAtRow(qsizetype row) const
    {
        return m_rows.dateGroupItemAtRow(row);
    }
    qsizetype commitIndexOfRow(qsizetype row) const { return m_rows.commitIndexOfRow(row); }
    qsizetype rowOfCommitIndex(qsizetype commitIndex) const { return m_rows.rowOfCommitIndex(commitIndex); }
    // Row of the commit, if shown.
    std::optional<qsizetype> indexOfCommitHash(const QString& commitHash) const;
    bool hasAdditionalCommits() const;
    bool isLoading() const;
    // Of the last load; cleared by the next one that succeeds.
    const ErrorPtr& error() const { return m_error; }
    // Counted once per query, the whole history off the main thread; none while unknown.
    std::optional<quint64> totalNumberOfCommits() const { return m_totalNumberOfCommits; }
    // "1,234 commits"; empty while unknown.
    QString commitCountText() const;

private:
    using ItemsHandler = std::function<void(const QList<VLHistoryCommitItem>& items, const ErrorPtr& error)>;
    void loadItems(qsizetype count, bool verifiesGPGSignatures, bool showsWalkFirst = false);
    // A new query's first rows from git's streaming walk, shown until the sorted ones come.
    void didLoadWalkItems(const QList<VLHistoryCommitItem>& items);
    // The rows of the items given that would stand as they are shown now: those above the first
    // commit whose row differs.
    qsizetype rowsBeforeFirstChange(const QList<VLHistoryCommitItem>& items) const;
    void loadReadItems();
    void didLoadItems(const QList<VLHistoryCommitItem>& items, const ErrorPtr& error, bool isReload);
    void countCommits();
    // Headings for the commits from `first` on, continuing the groups before them.
    void groupItems(qsizetype first);

    const std::shared_ptr<VLGitRepository> m_repository;
    const std::unique_ptr<VLHistoryItemLoader> m_loader;
    std::shared_ptr<VLGitHistoryManager> m_historyManager;
    VLHistoryItemControllerDelegate* m_delegate = nullptr;
    VLHistoryItemLoadingConfiguration m_configuration;
    // The verified load of this reload has started.
    bool m_didLoadGPGSignatures = false;
    // The rows shown are the walk's, which the sorted ones settle.
    bool m_showsWalkRows = false;
    // A reload of this query has delivered.
    bool m_hasSortedRows = false;
    VLHistoryItemRows m_rows;
    // The committer times of the group of the last commit grouped, where the next page goes on.
    std::optional<VLHistoryDateGroupItem::GroupSpan> m_lastGroupSpan;
    qsizetype m_pageSize = 100;
    bool m_loadsAhead = false;
    bool m_showsWalkFirst = false;
    QString m_loadedConfigurationIdentifier;
    ErrorPtr m_error;
    std::optional<quint64> m_totalNumberOfCommits;
    // Drops the counts of earlier queries.
    std::shared_ptr<int> m_countToken;
};
